#pragma once

#include "core/session/session_selection.h"
#include "ui/scaffold/page.h"

#include <QWidget>

#include <optional>

// The page at "/learn/session/new": the choices that fit the mode, then on
// start the exercises picked, the new session stored and the page replaced by
// its first question.
class SessionNewScreen : public ui::Page {
    Q_OBJECT
public:
    // `mode` is the route's "mode" value; none counts as "practice".
    SessionNewScreen(Providers& providers, const std::optional<QString>& mode, QWidget* parent = nullptr);

    static QString title(const QString& mode);
    // The theme's label in the drop-down: two long themes go by a short name.
    static QString themeLabel(const QString& theme);

protected:
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;

private:
    QWidget* sentenceForm(const QString& sentence);
    QWidget* practiceForm();
    QWidget* countForm();
    QWidget* themeChoice();
    QWidget* levelChoice();
    QWidget* countChoice();
    QWidget* startButton(const QString& text);
    void start();

    SessionChoices _choices;
    std::shared_ptr<const ContentGraph> _graph;
};

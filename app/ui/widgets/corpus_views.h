#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

namespace ui {

class Text;

// Shown in place of a screen's content while the corpus loads: an
// indeterminate progress ring, centred.
class CorpusLoadingView : public Themed<QWidget> {
    Q_OBJECT
public:
    explicit CorpusLoadingView(QWidget* parent = nullptr);
};

// Shown after a failed corpus load: "Erreur : " and the error, centred, with
// no button.
class CorpusErrorView : public Themed<QWidget> {
    Q_OBJECT
public:
    explicit CorpusErrorView(const QString& error, QWidget* parent = nullptr);

    QString text() const;

private:
    Text* _text;
};

} // namespace ui

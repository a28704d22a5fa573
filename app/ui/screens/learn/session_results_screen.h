#pragma once

#include "data/models/session.h"
#include "ui/scaffold/page.h"

#include <QWidget>

#include <optional>

class ReaderAppBar;

// The page at "/learn/results/:sessionId": right answers out of answered, the
// share in percent and the minutes taken, then the ways on: review the errors,
// a new session, back to the learn hub.
class SessionResultsScreen : public ui::Page {
    Q_OBJECT
public:
    SessionResultsScreen(Providers& providers, const QString& sessionId, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showSession(const std::optional<PracticeSession>& session);
    QWidget* buildSummary(const PracticeSession& session);

    QString _sessionId;
    ReaderAppBar* _bar;
};

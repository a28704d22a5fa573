#pragma once

#include "repositories/certification_repository.h"
#include "ui/scaffold/page.h"

#include <QMap>

#include <optional>

class ExamQuestionView;
class QTimer;
namespace ui {
class AsyncAction;
}

// The timed final exam at "/learn/certification/exam": starts an attempt
// once the page shows, one question at a time under a countdown to the
// back-end's deadline, submits once (by the user or when time is up) and
// shows the result. Leaving forgets the answers and submits nothing.
class CertificationExamScreen : public ui::Page {
    Q_OBJECT
public:
    enum class Phase { loading, inProgress, submitting, result, error };

    explicit CertificationExamScreen(Providers& providers, QWidget* parent = nullptr);

    Phase phase() const { return _phase; }

private:
    void start();
    void tick();
    void submit();
    qint64 millisecondsLeft() const;
    void choose(int option);
    void showQuestion(int index);
    void showError(std::exception_ptr error);
    // Shows a view of the exam in place of the last one.
    void showView(QWidget* view);
    void setPhase(Phase phase);

    Phase _phase = Phase::loading;
    std::optional<ExamSession> _session;
    QMap<QString, int> _answers;
    int _index = 0;
    qint64 _remainingSeconds = 0;
    QTimer* _countdown;
    ui::AsyncAction* _exchange;
    ExamQuestionView* _question = nullptr;
};

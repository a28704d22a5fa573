#pragma once

#include "core/content/content_graph.h"
#include "core/exercise/answer_value.h"
#include "core/exercise/exercise_engine.h"
#include "data/models/session.h"
#include "ui/scaffold/page.h"

#include <memory>
#include <optional>

class Providers;
class QVBoxLayout;

namespace ui {
class Button;
}
class AnswerInput;

// One question of a stored session, at "/learn/session/:sessionId/question/:n":
// the prompt and the input of its type, "Valider ma réponse" (grades the
// answer and records its mastery, in every mode), the correction in sessions
// that correct after each question, then the next question or the results.
// Enter presses that button; Escape, like the close icon, leaves for "/learn".
class SessionQuestionScreen : public ui::Page {
    Q_OBJECT
public:
    SessionQuestionScreen(Providers& providers, const QString& sessionId, int n, QWidget* parent = nullptr);

protected:
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;

private:
    // The session or the position does not exist.
    void showMissing();
    QWidget* buildPage(const PracticeSession& session, const Exercise& exercise);
    void setAnswer(const AnswerValue& answer);
    void validate();
    void next();
    void close();
    // Enter validates, then moves on, wherever the focus stands in the answer.
    void enterPressed();

    QString _sessionId;
    int _n;
    std::shared_ptr<const ContentGraph> _graph;
    std::optional<Exercise> _exercise;
    bool _correctAfterEach = true;
    AnswerValue _answer;
    std::optional<EvalResult> _result;
    AnswerInput* _input = nullptr;
    QVBoxLayout* _correctionSlot = nullptr;
    ui::Button* _action = nullptr;
};

#pragma once

#include "repositories/certification_repository.h"
#include "ui/kit/themed.h"

#include <QWidget>

#include <optional>

class CountdownText;
class QButtonGroup;
namespace ui {
class Button;
} // namespace ui

// One exam question, in the practice question page's reading column:
// "Question i sur n" and the countdown, the progress bar,
// the prompt, one radio row per option, then "Précédent" (past the first
// question) and "Question suivante" or, on the last, "Terminer et soumettre",
// enabled once the question is answered.
class ExamQuestionView : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    ExamQuestionView(const ExamQuestion& question, int index, int count, std::optional<int> answer,
                     qint64 remainingSeconds, QWidget* parent = nullptr);

    void setRemaining(qint64 remainingSeconds);
    void setAnswer(int option);

signals:
    void optionChosen(int option);
    void previousRequested();
    // "Question suivante", or "Terminer et soumettre" on the last question.
    void nextRequested();

private:
    CountdownText* _countdown;
    QButtonGroup* _options;
    ui::Button* _next;
};

#pragma once

#include "core/exercise/answer_value.h"

#include <QWidget>

// The input of one exercise type. It starts with no answer and reports every
// change as a whole new answer value; disabled, it shows its state and
// ignores the user. Data that breaks its type's keys shows what can be read.
class AnswerInput : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void answerChanged(const AnswerValue& answer);
};

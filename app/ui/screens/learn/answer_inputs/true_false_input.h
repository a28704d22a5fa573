#pragma once

#include "answer_input.h"

namespace ui {
class Button;
}

// "Vrai" and "Faux" side by side, each half the width; the chosen one has the
// primary-container background. The answer is true or false.
class TrueFalseInput : public AnswerInput {
    Q_OBJECT
public:
    explicit TrueFalseInput(QWidget* parent = nullptr);

private:
    void choose(bool value);

    ui::Button* _true;
    ui::Button* _false;
};

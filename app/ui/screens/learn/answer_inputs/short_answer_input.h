#pragma once

#include "answer_input.h"

namespace ui {
class TextField;
}

// A one-line field with the hint "Votre réponse"; the answer is the text as typed.
class ShortAnswerInput : public AnswerInput {
    Q_OBJECT
public:
    explicit ShortAnswerInput(QWidget* parent = nullptr);

    ui::TextField* field() const { return _field; }

private:
    ui::TextField* _field;
};

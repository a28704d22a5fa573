#pragma once

#include "answer_input.h"

namespace ui {
class TextField;
}

// A one-line numeric field, hinted "Votre réponse" and the unit in brackets;
// the answer is the typed number (a point before the decimals), or none
// while the text is not a number, such as "12,5".
class CalculationInput : public AnswerInput {
    Q_OBJECT
public:
    explicit CalculationInput(const QString& unit, QWidget* parent = nullptr);

    ui::TextField* field() const { return _field; }

private:
    ui::TextField* _field;
};

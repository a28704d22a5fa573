#pragma once

#include "answer_input.h"

#include <QStringList>

class QButtonGroup;

// One radio row per option; the answer is the chosen row's index
// (qcmSingle, findTheRule). Arrows move the choice, as in any radio group.
class SingleChoiceInput : public AnswerInput {
    Q_OBJECT
public:
    explicit SingleChoiceInput(const QStringList& labels, QWidget* parent = nullptr);

protected:
    // The answer a chosen row gives.
    virtual AnswerValue valueOf(int row) const { return row; }
};

#pragma once

#include "answer_input.h"

#include "core/exercise/exercise_data.h"

// One row per pair: its left text, an arrow and a drop-down of every right
// text in code-unit order, with the hint "Choisir". The answer maps each
// left text to the right text chosen for it.
class AssociationInput : public AnswerInput {
    Q_OBJECT
public:
    explicit AssociationInput(const QList<AssociationPair>& pairs, QWidget* parent = nullptr);

private:
    AnswerValue _chosen = AnswerValue::object();
};

#pragma once

#include "single_choice_input.h"

#include "core/exercise/exercise_data.h"

// One radio row per account, "number — title"; the answer is the chosen
// account's number.
class SelectAccountInput : public SingleChoiceInput {
    Q_OBJECT
public:
    explicit SelectAccountInput(const QList<AccountOption>& options, QWidget* parent = nullptr);

protected:
    AnswerValue valueOf(int row) const override;

private:
    QList<AccountOption> _options;
};

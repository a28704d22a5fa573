/*
 * Turns account options into "number — title" labels for the single-choice rows and makes a chosen
 * row's answer that account's number as a string.
 */
#include "select_account_input.h"

namespace {

QStringList labelsOf(const QList<AccountOption>& options)
{
    QStringList labels;
    for (const AccountOption& option : options)
        labels << option.number + QStringLiteral(" — ") + option.title;
    return labels;
}

} // namespace

SelectAccountInput::SelectAccountInput(const QList<AccountOption>& options, QWidget* parent)
    : SingleChoiceInput(labelsOf(options), parent)
    , _options(options)
{
}

AnswerValue SelectAccountInput::valueOf(int row) const
{
    // Row indexes map straight onto _options because labelsOf builds the labels in the same order.
    return _options[row].number.toStdString();
}

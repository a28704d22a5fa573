/*
 * Shows one check row per option and answers with the indices of the ticked rows, in the order
 * they were ticked.
 */
#include "multiple_choice_input.h"

#include "core/theme/spacing.h"
#include "ui/kit/choice_row.h"

#include <QVBoxLayout>

MultipleChoiceInput::MultipleChoiceInput(const QStringList& options, QWidget* parent)
    : AnswerInput(parent)
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(Spacing::xs);
    for (qsizetype i = 0; i < options.size(); ++i) {
        auto* row = new ui::CheckRow(options[i]);
        row->setObjectName(QStringLiteral("answerOption%1").arg(i));
        // Each row captures its own index, so a toggle reports which row changed.
        connect(row, &QAbstractButton::toggled, this, [this, i](bool ticked) { toggle(int(i), ticked); });
        rows->addWidget(row);
    }
}

void MultipleChoiceInput::toggle(int row, bool ticked)
{
    // Ticking row 2 and then row 0 gives [2, 0]; unticking removes only that index.
    if (ticked)
        _chosen.append(row);
    else
        _chosen.removeOne(row);
    // A whole new array is built and emitted on each change, even when nothing is left ticked.
    AnswerValue answer = AnswerValue::array();
    for (const int index : _chosen)
        answer.push_back(index);
    emit answerChanged(answer);
}

/*
 * Lays out one radio row per label in a button group whose ids are the row indexes. A click passes
 * its index through valueOf, which subclasses override to map a row to a different answer.
 */
#include "single_choice_input.h"

#include "core/theme/spacing.h"
#include "ui/kit/choice_row.h"

#include <QButtonGroup>
#include <QVBoxLayout>

SingleChoiceInput::SingleChoiceInput(const QStringList& labels, QWidget* parent)
    : AnswerInput(parent)
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(Spacing::xs);
    auto* group = new QButtonGroup(this);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto* row = new ui::RadioRow(labels[i]);
        row->setObjectName(QStringLiteral("answerOption%1").arg(i));
        // This id is the row index that idClicked later hands to valueOf; a QButtonGroup is
        // exclusive by default, so only one row stays checked.
        group->addButton(row, int(i));
        rows->addWidget(row);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int row) { emit answerChanged(valueOf(row)); });
}

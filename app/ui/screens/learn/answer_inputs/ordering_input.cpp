/*
 * Builds an ordering answer from two chip groups: the chosen sequence above and the items not yet
 * chosen below. Both groups are redrawn from `_chosen` after every press. A press on a remaining
 * chip appends its item index through choose, and a press on a chosen chip drops that position
 * through remove. Each then calls rebuild, which recreates every chip, moves focus to a chip of
 * the named group and emits the index list. Only user presses emit: the constructor's rebuild
 * passes no focus name, so the first draw neither takes focus nor reports an answer.
 */
#include "ordering_input.h"

#include "ui/kit/chip.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/text.h"

#include <QVBoxLayout>

namespace {

constexpr int chipSpacing = 8;
constexpr int groupGap = 12;

QWidget* chipGroup()
{
    auto* group = new QWidget;
    new ui::FlowLayout(group, chipSpacing);
    return group;
}

void clearGroup(QWidget* group)
{
    // The pressed chip is still emitting: each goes once its signal returns.
    while (QLayoutItem* item = group->layout()->takeAt(0)) {
        QWidget* chip = item->widget();
        // Clearing the name keeps the dying chips out of the findChild lookup that rebuild makes
        // right after, since they remain children until deleteLater runs.
        chip->setObjectName({});
        chip->hide();
        chip->deleteLater();
        delete item;
    }
}

} // namespace

OrderingInput::OrderingInput(const QStringList& items, QWidget* parent)
    : AnswerInput(parent)
    , _items(items)
    , _chosenChips(chipGroup())
    , _remainingChips(chipGroup())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(chipSpacing);
    column->addWidget(new ui::Text(QStringLiteral("Ordre choisi :"), TextStyle::LabelLarge));
    column->addWidget(_chosenChips);
    column->addSpacing(groupGap - chipSpacing);
    column->addWidget(new ui::Text(QStringLiteral("Éléments restants :"), TextStyle::LabelLarge));
    column->addWidget(_remainingChips);
    rebuild();
}

void OrderingInput::choose(int item)
{
    _chosen.append(item);
    rebuild(QStringLiteral("orderRemaining"));
}

void OrderingInput::remove(int position)
{
    _chosen.removeAt(position);
    rebuild(QStringLiteral("orderChosen"));
}

void OrderingInput::rebuild(const QString& focusName)
{
    // Read before clearing, because hiding the focused chip moves focus away and the old chip
    // would no longer count as focused.
    const bool hadFocus = isAncestorOf(focusWidget());
    clearGroup(_chosenChips);
    clearGroup(_remainingChips);
    for (qsizetype position = 0; position < _chosen.size(); ++position) {
        // Example: items A, B, C after choose(2) then choose(0) give chips "1. C" and "2. A", with
        // only B left in the remaining group.
        const QString label = QStringLiteral("%1. %2").arg(position + 1).arg(_items.value(_chosen[position]));
        auto* chip = new ui::Chip(label);
        chip->setObjectName(QStringLiteral("orderChosen"));
        chip->setIconName(QStringLiteral("close"));
        chip->setAccessibleName(QStringLiteral("Retirer ") + label);
        // position is copied into the lambda; every rebuild recreates all chips, so each chip's
        // index matches the list it was drawn from.
        connect(chip, &QAbstractButton::clicked, this, [this, position] { remove(int(position)); });
        _chosenChips->layout()->addWidget(chip);
    }
    for (qsizetype item = 0; item < _items.size(); ++item) {
        if (_chosen.contains(int(item)))
            continue;
        auto* chip = new ui::Chip(_items[item]);
        chip->setObjectName(QStringLiteral("orderRemaining"));
        // The whole item, however the chip wraps it.
        chip->setAccessibleName(_items[item]);
        connect(chip, &QAbstractButton::clicked, this, [this, item] { choose(int(item)); });
        _remainingChips->layout()->addWidget(chip);
    }
    if (hadFocus && !focusName.isEmpty()) {
        // Keeps the keyboard in the input: the same group first, else the other.
        QWidget* next = findChild<QWidget*>(focusName);
        // Example: choosing the last remaining item leaves no orderRemaining chip, so focus lands
        // on a chosen chip instead.
        if (!next)
            next = findChild<QWidget*>(focusName == QStringLiteral("orderChosen")
                                           ? QStringLiteral("orderRemaining")
                                           : QStringLiteral("orderChosen"));
        if (next)
            next->setFocus(Qt::TabFocusReason);
    }
    AnswerValue answer = AnswerValue::array();
    for (const int item : _chosen)
        answer.push_back(item);
    // Emitted only after choose or remove; in the example above the answer is [2, 0].
    if (!focusName.isEmpty())
        emit answerChanged(answer);
}

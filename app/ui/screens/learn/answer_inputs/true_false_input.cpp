/*
 * Shows two outlined buttons of equal width. On a press, the chosen one gets a container colour
 * and a check icon, the other loses both, and the boolean is emitted as the answer.
 */
#include "true_false_input.h"

#include "ui/kit/button.h"

#include <QHBoxLayout>

namespace {

constexpr int halvesGap = 12;

} // namespace

TrueFalseInput::TrueFalseInput(QWidget* parent)
    : AnswerInput(parent)
    , _true(new ui::Button(QStringLiteral("Vrai"), ui::Button::Variant::Outlined))
    , _false(new ui::Button(QStringLiteral("Faux"), ui::Button::Variant::Outlined))
{
    auto* halves = new QHBoxLayout(this);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(halvesGap);
    _true->setObjectName(QStringLiteral("answerTrue"));
    _false->setObjectName(QStringLiteral("answerFalse"));
    for (ui::Button* half : {_true, _false}) {
        half->setExpanding(true);
        // Equal stretch factors give each half the same share of the width.
        halves->addWidget(half, 1);
    }
    connect(_true, &QAbstractButton::clicked, this, [this] { choose(true); });
    connect(_false, &QAbstractButton::clicked, this, [this] { choose(false); });
}

void TrueFalseInput::choose(bool value)
{
    for (ui::Button* half : {_true, _false}) {
        // Example: for value false, _true gives (true == false) and is not chosen, while _false
        // gives (false == false) and is chosen.
        const bool chosen = (half == _true) == value;
        half->setContainerColorRole(chosen ? std::optional(ColorRole::PrimaryContainer) : std::nullopt);
        // Once validated both halves are greyed alike: the check still tells the answer given.
        half->setIconName(chosen ? QStringLiteral("check") : QString());
    }
    emit answerChanged(value);
}

/*
 * Builds a number field whose hint names the unit, and turns each edit into an answer.
 */
#include "calculation_input.h"

#include "core/exercise/typed_number.h"
#include "ui/kit/text_field.h"

#include <QLineEdit>
#include <QVBoxLayout>

CalculationInput::CalculationInput(const QString& unit, QWidget* parent)
    : AnswerInput(parent)
    , _field(new ui::TextField)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _field->setObjectName(QStringLiteral("answerNumber"));
    QString hint = QStringLiteral("Votre réponse");
    // An empty unit leaves the hint "Votre réponse"; "kg" gives "Votre réponse (kg)".
    if (!unit.isEmpty())
        hint += QStringLiteral(" (") + unit + QStringLiteral(")");
    _field->setHint(hint);
    _field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(_field);
    connect(_field, &ui::TextField::textChanged, this, [this](const QString& text) {
        // Every edit emits; text that reads as no number emits an empty value, which clears a
        // number given before.
        const std::optional<double> number = readTypedNumber(text);
        emit answerChanged(number ? AnswerValue(*number) : AnswerValue());
    });
}

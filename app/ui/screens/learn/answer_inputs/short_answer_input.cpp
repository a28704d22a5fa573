#include "short_answer_input.h"

#include "ui/kit/text_field.h"

#include <QVBoxLayout>

// Wraps one text field named "answerText" and reports its whole text as the answer on every
// change, so each keystroke emits a fresh answer string.
ShortAnswerInput::ShortAnswerInput(QWidget* parent)
    : AnswerInput(parent)
    , _field(new ui::TextField)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _field->setObjectName(QStringLiteral("answerText"));
    _field->setHint(QStringLiteral("Votre réponse"));
    column->addWidget(_field);
    connect(_field, &ui::TextField::textChanged, this,
            [this](const QString& text) { emit answerChanged(text.toStdString()); });
}

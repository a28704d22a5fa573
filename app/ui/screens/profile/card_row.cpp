/*
 * Builds a card holding one horizontal row: an optional leading widget, a column with the title
 * and an optional subtitle, and an optional trailing widget. The subtitle is muted with the
 * OnSurfaceVariant colour role.
 */
#include "card_row.h"

#include "core/theme/spacing.h"
#include "ui/kit/card.h"
#include "ui/kit/text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ui::Card* cardRow(QWidget* leading, ui::Text* title, ui::Text* subtitle, QWidget* trailing)
{
    auto* card = new ui::Card;
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::md);
    if (leading)
        row->addWidget(leading);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::xxs);
    // Names and e-mail addresses, typed as the user likes.
    title->setBreaksLongWords(true);
    texts->addWidget(title);
    if (subtitle) {
        subtitle->setBreaksLongWords(true);
        subtitle->setColorRole(ColorRole::OnSurfaceVariant);
        texts->addWidget(subtitle);
    }
    // The text column gets stretch 1, so leading and trailing keep their natural width and the
    // texts take the rest of the row.
    row->addLayout(texts, 1);
    if (trailing)
        row->addWidget(trailing);
    card->column()->addLayout(row);
    return card;
}

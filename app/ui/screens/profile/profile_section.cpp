/*
 * Builds a heading above a card of ItemLink rows; addLink appends a row to the card and wires its
 * click to the given action.
 */
#include "profile_section.h"

#include "core/theme/spacing.h"
#include "item_link.h"
#include "ui/kit/card.h"
#include "ui/kit/text.h"

#include <QVBoxLayout>

ProfileSection::ProfileSection(const QString& heading, QWidget* parent)
    : QWidget(parent)
    , _card(new ui::Card)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, Spacing::md, 0, 0);
    column->setSpacing(Spacing::xs);
    auto* title = new ui::Text(heading, TextStyle::LabelLarge);
    title->setHeading(true);
    column->addWidget(title);
    // With no padding or spacing, the rows fill the card edge to edge and touch each other.
    _card->setPadding(0);
    _card->column()->setSpacing(0);
    column->addWidget(_card);
}

ItemLink* ProfileSection::addLink(const QString& title, std::function<void()> action)
{
    auto* link = new ItemLink(title);
    // The section is the context object, so the connection is dropped with the section.
    connect(link, &QAbstractButton::clicked, this, std::move(action));
    _card->add(link);
    return link;
}

/*
 * Stacks a ListRow header over a padded text and shows or hides that text. A tap on the header
 * only emits headerActivated, and setExpanded does the opening.
 */
#include "expansion_row.h"

#include "core/theme/spacing.h"
#include "list_row.h"
#include "text.h"

#include <QVBoxLayout>

namespace ui {

namespace {
constexpr int bodyPadding = Spacing::sm;
}

ExpansionRow::ExpansionRow(const QString& title, const QString& body, QWidget* parent)
    : Themed<QWidget>(parent)
    , _header(new ListRow(title))
    , _body(new Text(body, TextStyle::BodyMedium))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_header);
    // The body sits in its own padded widget, so hiding it also takes away the padding.
    auto* room = new QWidget;
    auto* roomLayout = new QVBoxLayout(room);
    roomLayout->setContentsMargins(bodyPadding, bodyPadding, bodyPadding, bodyPadding);
    roomLayout->addWidget(_body);
    _body->setWordWrap(true);
    column->addWidget(room);
    connect(_header, &QAbstractButton::clicked, this, &ExpansionRow::headerActivated);
    // Rows start closed, with the down arrow set.
    setExpanded(false);
}

void ExpansionRow::setExpanded(bool expanded)
{
    _expanded = expanded;
    // This hides the padded holder rather than the body alone, so a closed row takes no space at
    // all.
    _body->parentWidget()->setVisible(expanded);
    _header->setTrailingIcon(expanded ? QStringLiteral("keyboard_arrow_up")
                                      : QStringLiteral("keyboard_arrow_down"));
}

} // namespace ui

/*
 * Builds the placeholder column once, in the constructor: an icon circle, the title, then the
 * message and the action only when they are given, each preceded by its own spacing. All of it
 * sits in a scroll area that fills the widget. The accessors return the widgets created here;
 * nothing is rebuilt afterwards.
 */
#include "empty_state.h"

#include "core/theme/spacing.h"
#include "ui/kit/icon_circle.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text.h"

#include <QVBoxLayout>

namespace ui {

EmptyState::EmptyState(const QString& icon, const QString& title, const QString& message, QWidget* action,
                       QWidget* parent)
    : Themed<QWidget>(parent)
    , _title(new Text(title, TextStyle::TitleMedium))
    , _action(action)
{
    setObjectName(QStringLiteral("EmptyState"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::xl, Spacing::xxl, Spacing::xl, Spacing::xxl);
    column->setSpacing(0);
    column->addWidget(new IconCircle(icon, ColorRole::SurfaceContainerHighest, ColorRole::OnSurfaceVariant),
                      0, Qt::AlignHCenter);
    column->addSpacing(Spacing::md);
    _title->setAlignment(Qt::AlignHCenter);
    _title->setWordWrap(true);
    column->addWidget(_title);
    // An empty message adds neither the text nor its xs gap, so any action then sits md below the
    // title.
    if (!message.isEmpty()) {
        _message = new Text(message, TextStyle::BodyMedium);
        _message->setAlignment(Qt::AlignHCenter);
        _message->setWordWrap(true);
        column->addSpacing(Spacing::xs);
        column->addWidget(_message);
    }
    if (action) {
        column->addSpacing(Spacing::md);
        // Adding the action to the layout reparents it into `content`, which the scroll area then
        // holds.
        column->addWidget(action, 0, Qt::AlignHCenter);
    }
    // Extra room stays below; a place too short for the content scrolls it
    // rather than squeezing the circle and the wrapped lines.
    column->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    // Zero outer margins leave the column's own xl/xxl margins as the only padding.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ScrollArea(content));
}

} // namespace ui

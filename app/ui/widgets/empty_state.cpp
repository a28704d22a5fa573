#include "empty_state.h"

#include "core/theme/spacing.h"
#include "ui/kit/icon_circle.h"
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
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::xl, Spacing::xxl, Spacing::xl, Spacing::xxl);
    column->setSpacing(0);
    column->addWidget(new IconCircle(icon, ColorRole::SurfaceContainerHighest, ColorRole::OnSurfaceVariant),
                      0, Qt::AlignHCenter);
    column->addSpacing(Spacing::md);
    _title->setAlignment(Qt::AlignHCenter);
    _title->setWordWrap(true);
    column->addWidget(_title);
    if (!message.isEmpty()) {
        _message = new Text(message, TextStyle::BodyMedium);
        _message->setAlignment(Qt::AlignHCenter);
        _message->setWordWrap(true);
        column->addSpacing(Spacing::xs);
        column->addWidget(_message);
    }
    if (action) {
        column->addSpacing(Spacing::md);
        column->addWidget(action, 0, Qt::AlignHCenter);
    }
    // At least as tall as the content at any width; extra room stays below.
    column->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

} // namespace ui

#include "menu.h"

#include "icon.h"
#include "paint.h"

namespace ui {

Menu::Menu(QWidget* parent)
    : Themed<QMenu>(parent)
{
    themeChanged();
}

QAction* Menu::addItem(const QString& text, const QString& iconName)
{
    QAction* action = addAction(text);
    if (!iconName.isEmpty()) {
        action->setProperty("iconName", iconName);
        action->setIcon(QIcon(
            Icon::pixmap(iconName, false, theme().colorScheme.onSurfaceVariant(), 24, devicePixelRatioF())));
    }
    return action;
}

void Menu::showEvent(QShowEvent* e)
{
    themeChanged();
    Themed<QMenu>::showEvent(e);
}

void Menu::themeChanged()
{
    const AppTheme& t = theme();
    QPalette p = paletteFor(t);
    p.setColor(QPalette::Window, t.colorScheme.surface);
    p.setColor(QPalette::Base, t.colorScheme.surface);
    p.setColor(QPalette::Highlight, paint::withAlpha(t.colorScheme.onSurface, paint::hoverOpacity));
    p.setColor(QPalette::HighlightedText, t.colorScheme.onSurface);
    setPalette(p);
    setFont(t.font(TextStyle::LabelLarge));
    for (QAction* action : actions()) {
        const QString name = action->property("iconName").toString();
        if (!name.isEmpty())
            action->setIcon(
                QIcon(Icon::pixmap(name, false, t.colorScheme.onSurfaceVariant(), 24, devicePixelRatioF())));
    }
}

} // namespace ui

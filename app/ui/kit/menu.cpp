/*
 * Themes Qt menus. styleMenu gives a QMenu the app's palette and font, a frameless translucent
 * window, and a style sheet with rounded corners, item padding, and hover and disabled colours.
 * styleStockMenus installs one application-wide event filter that runs styleMenu on every plain
 * QMenu as it is polished. It skips Menu, which styles itself on creation, on every show and on
 * theme change. Menu also redraws its item icons from the icon name stored on each action.
 * popupBelow places the menu under its anchor and keeps it inside the anchor's window.
 */
#include "menu.h"

#include "core/theme/spacing.h"
#include "icon.h"
#include "paint.h"

#include <QApplication>
#include <QEvent>

namespace ui {

namespace {
constexpr int menuRadius = 12;
constexpr int itemVertical = 10;
constexpr int itemHorizontal = Spacing::md;

class MenuStyler : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Polish comes before a widget is first shown. Menu instances are skipped, since they
        // restyle themselves.
        if (event->type() == QEvent::Polish)
            if (auto* menu = qobject_cast<QMenu*>(watched); menu && !qobject_cast<Menu*>(menu))
                styleMenu(menu);
        // The filter only observes; returning false lets every event go on.
        return false;
    }
};
} // namespace

void styleMenu(QMenu* menu)
{
    const AppTheme& t = currentTheme(menu);
    const AppColorScheme& s = t.colorScheme;
    QPalette p = paletteFor(t);
    p.setColor(QPalette::Window, s.surface);
    p.setColor(QPalette::Base, s.surface);
    // Highlight uses the hover colour, matching the selected item in the style sheet.
    p.setColor(QPalette::Highlight, paint::withAlpha(s.onSurface, paint::hoverOpacity));
    p.setColor(QPalette::HighlightedText, s.onSurface);
    menu->setPalette(p);
    menu->setFont(t.font(TextStyle::LabelLarge));
    // Rounded corners show the window beneath them. Window flags are set once,
    // before the menu shows: changing them later would hide it.
    if (!menu->testAttribute(Qt::WA_TranslucentBackground) && !menu->isVisible()) {
        menu->setWindowFlag(Qt::FramelessWindowHint);
        menu->setWindowFlag(Qt::NoDropShadowWindowHint);
        menu->setAttribute(Qt::WA_TranslucentBackground);
    }
    // Each arg fills the lowest remaining placeholder in turn. %2 appears twice, so the border and
    // the separators share the divider colour.
    menu->setStyleSheet(
        QStringLiteral("QMenu { background: %1; border: 1px solid %2; border-radius: %3px; padding: 6px 0; }"
                       "QMenu::item { color: %4; padding: %5px %6px; background: transparent; }"
                       "QMenu::item:selected { background: %7; }"
                       "QMenu::item:disabled { color: %8; }"
                       "QMenu::separator { height: 1px; background: %2; margin: 6px 0; }")
            .arg(paint::cssColor(s.surface), paint::cssColor(t.color(t.components.divider.color)))
            .arg(menuRadius)
            .arg(paint::cssColor(s.onSurface))
            .arg(itemVertical)
            .arg(itemHorizontal)
            .arg(paint::cssColor(paint::withAlpha(s.onSurface, paint::hoverOpacity)),
                 paint::cssColor(paint::withAlpha(s.onSurface, paint::disabledContentOpacity))));
}

void styleStockMenus()
{
    // The static local creates and installs the filter only on the first call, with qApp as its
    // parent; later calls do nothing.
    static MenuStyler* styler = [] {
        auto* filter = new MenuStyler(qApp);
        qApp->installEventFilter(filter);
        return filter;
    }();
    Q_UNUSED(styler);
}

Menu::Menu(QWidget* parent)
    : Themed<QMenu>(parent)
{
    themeChanged();
}

QAction* Menu::addItem(const QString& text, const QString& iconName)
{
    QAction* action = addAction(text);
    if (!iconName.isEmpty()) {
        // The stored name lets themeChanged draw the icon again in a new colour.
        action->setProperty("iconName", iconName);
        action->setIcon(QIcon(
            Icon::pixmap(iconName, false, theme().colorScheme.onSurfaceVariant(), 24, devicePixelRatioF())));
    }
    return action;
}

void Menu::popupBelow(QWidget* anchor)
{
    const QSize size = sizeHint();
    const QRect window(anchor->window()->mapToGlobal(QPoint()), anchor->window()->size());
    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height()));
    // A menu that would cross the window's right edge is right-aligned to the anchor's right edge
    // instead, then clamped to the window's left. For example, with an anchor at x 900 and 40
    // wide, a 200-wide menu and a right edge of 1000, x becomes 940 − 200 = 740.
    if (at.x() + size.width() > window.right())
        at.setX(anchor->mapToGlobal(QPoint(anchor->width(), 0)).x() - size.width());
    at.setX(std::max(window.left(), at.x()));
    // A menu that would cross the bottom opens above the anchor instead, but no higher than the
    // window's top.
    if (at.y() + size.height() > window.bottom())
        at.setY(std::max(window.top(), anchor->mapToGlobal(QPoint()).y() - size.height()));
    popup(at);
}

void Menu::showEvent(QShowEvent* e)
{
    // Restyling on each show picks up a theme change made while the menu was hidden; the window
    // flags are set only while it is still invisible.
    themeChanged();
    Themed<QMenu>::showEvent(e);
}

void Menu::themeChanged()
{
    styleMenu(this);
    const QColor iconColor = theme().colorScheme.onSurfaceVariant();
    for (QAction* action : actions()) {
        const QString name = action->property("iconName").toString();
        // Only actions added through addItem carry the name; other actions keep their icons.
        if (!name.isEmpty())
            action->setIcon(QIcon(Icon::pixmap(name, false, iconColor, 24, devicePixelRatioF())));
    }
}

} // namespace ui

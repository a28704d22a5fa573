/*
 * Scroll bars styled only through a style sheet rebuilt from the theme's colours;
 * useThemedScrollBars puts a pair into any scrolling view.
 */
#include "scroll_bar.h"

#include "paint.h"

#include <QAbstractScrollArea>

namespace ui {

namespace {
constexpr int thickness = 10;
constexpr int thumbInset = 2;
constexpr int minimumThumb = 32;

} // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : Themed<QScrollBar>(orientation, parent)
{
    // Builds the style sheet at once, so the bar shows styled from its first paint.
    themeChanged();
}

void ScrollBar::themeChanged()
{
    const bool vertical = orientation() == Qt::Vertical;
    // Orientation picks the properties: a vertical bar sets its width to 10 px and the handle's
    // min-height to 32 px.
    const QString across = vertical ? QStringLiteral("width") : QStringLiteral("height");
    const QString along = vertical ? QStringLiteral("min-height") : QStringLiteral("min-width");
    setStyleSheet(
        QStringLiteral("QScrollBar { background: transparent; %1: %2px; margin: 0; border: none; }"
                       "QScrollBar::handle { background: %3; border-radius: %4px; %5: %6px;"
                       " margin: %7px; }"
                       "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %8; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(across)
            .arg(thickness)
            .arg(paint::cssColor(color(ColorRole::MutedText)))
            .arg(thickness / 2 - thumbInset)
            .arg(along)
            .arg(minimumThumb)
            .arg(thumbInset)
            .arg(paint::cssColor(color(ColorRole::OnSurface))));
}

void useThemedScrollBars(QAbstractScrollArea* area)
{
    // The bars are made without a parent; the scroll area takes ownership when they are set.
    area->setVerticalScrollBar(new ScrollBar(Qt::Vertical));
    area->setHorizontalScrollBar(new ScrollBar(Qt::Horizontal));
}

} // namespace ui

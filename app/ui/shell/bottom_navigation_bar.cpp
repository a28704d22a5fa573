/*
 * Builds one NavigationDestination per entry of shellDestinations, in that order, so each button's
 * position is its destination index. Clicks are re-emitted as destinationSelected with that index.
 * The owner then sets the highlight through setSelectedIndex.
 */
#include "bottom_navigation_bar.h"

#include "core/theme/spacing.h"
#include "navigation_destination.h"
#include "shell_destinations.h"

#include <QHBoxLayout>
#include <QPainter>

BottomNavigationBar::BottomNavigationBar(QWidget* parent)
    : Themed<QWidget>(parent)
{
    setObjectName(QStringLiteral("bottomNavigationBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::xs, 0, Spacing::xs, 0);
    layout->setSpacing(Spacing::xs);
    for (std::size_t i = 0; i < shellDestinations.size(); ++i) {
        const ShellDestination& d = shellDestinations[i];
        auto* destination =
            new NavigationDestination(QString::fromUtf16(d.label), QString::fromUtf16(d.icon));
        destination->setForm(NavigationDestination::Form::BottomBar);
        // Expanding width shares the bar's width among the destinations. Fixed height keeps each
        // at its hinted height.
        destination->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Not in a button group: Tab would then stop on one destination only.
        connect(destination, &QAbstractButton::clicked, this,
                [this, i] { emit destinationSelected(int(i)); });
        _destinations.append(destination);
        layout->addWidget(destination);
    }
}

void BottomNavigationBar::setSelectedIndex(int index)
{
    // An index matching no button unchecks them all, and selectedIndex then returns -1.
    NavigationDestination::select(_destinations, index);
}

int BottomNavigationBar::selectedIndex() const
{
    return NavigationDestination::selected(_destinations);
}

void BottomNavigationBar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), color(theme().components.navigationBar.background));
}

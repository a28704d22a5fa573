#include "bottom_navigation_bar.h"

#include "navigation_destination.h"
#include "shell_destinations.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>

BottomNavigationBar::BottomNavigationBar(QWidget* parent)
    : Themed<QWidget>(parent)
    , _group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("bottomNavigationBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(8);
    _group->setExclusive(true);
    for (std::size_t i = 0; i < shellDestinations.size(); ++i) {
        const ShellDestination& d = shellDestinations[i];
        auto* destination =
            new NavigationDestination(QString::fromUtf16(d.label), QString::fromUtf16(d.icon));
        destination->setForm(NavigationDestination::Form::BottomBar);
        destination->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        _group->addButton(destination, int(i));
        _destinations.append(destination);
        layout->addWidget(destination);
    }
    connect(_group, &QButtonGroup::idClicked, this, &BottomNavigationBar::destinationSelected);
}

void BottomNavigationBar::setSelectedIndex(int index)
{
    if (QAbstractButton* button = _group->button(index))
        button->setChecked(true);
}

int BottomNavigationBar::selectedIndex() const
{
    return _group->checkedId();
}

void BottomNavigationBar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), color(theme().components.navigationBar.background));
}

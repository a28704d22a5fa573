#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

class NavigationDestination;

// The bottom bar of narrow windows: the three destinations, no profile entry.
class BottomNavigationBar : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    explicit BottomNavigationBar(QWidget* parent = nullptr);

    void setSelectedIndex(int index);
    int selectedIndex() const;

signals:
    void destinationSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<NavigationDestination*> _destinations;
};

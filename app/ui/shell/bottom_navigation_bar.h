#pragma once

#include "core/theme/app_theme.h"

#include <QWidget>

class NavigationDestination;
class QButtonGroup;

// The bottom bar of narrow windows: the three destinations, no profile entry.
class BottomNavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit BottomNavigationBar(QWidget* parent = nullptr);

    void setSelectedIndex(int index);
    int selectedIndex() const;
    void setTheme(const AppTheme& theme);

signals:
    void destinationSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppTheme _theme = AppTheme::light();
    QButtonGroup* _group;
    QVector<NavigationDestination*> _destinations;
};

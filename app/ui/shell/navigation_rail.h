#pragma once

#include "core/theme/app_theme.h"

#include <QWidget>

class NavigationDestination;
class QButtonGroup;
class QLabel;
class QToolButton;

// The side rail of wide windows: a header (the product name when extended,
// else a book icon; not a link), the three destinations, and 24 below them
// the profile button.
class NavigationRail : public QWidget {
    Q_OBJECT
public:
    explicit NavigationRail(QWidget* parent = nullptr);

    void setExtended(bool extended);
    bool isExtended() const { return _extended; }
    void setSelectedIndex(int index);
    int selectedIndex() const;
    void setTheme(const AppTheme& theme);

    static constexpr int minWidth = 88;
    static constexpr int minExtendedWidth = 240;

signals:
    void destinationSelected(int index);
    void profileRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    bool _extended = false;
    AppTheme _theme = AppTheme::light();
    QLabel* _title;
    QLabel* _logo;
    QButtonGroup* _group;
    QVector<NavigationDestination*> _destinations;
    QToolButton* _profile;
};

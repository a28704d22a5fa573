#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

class NavigationDestination;

namespace ui {
class IconButton;
class IconView;
class Text;
} // namespace ui

// The side rail of wide windows: a header (the product name when extended,
// else a book icon; not a link), the three destinations, and 24 below them
// the profile button.
class NavigationRail : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    explicit NavigationRail(QWidget* parent = nullptr);

    void setExtended(bool extended);
    bool isExtended() const { return _extended; }
    void setSelectedIndex(int index);
    int selectedIndex() const;

    // As wide as its widest label (or the title, when extended) at the current
    // text size, and never under the rail's minimum width.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int minWidth = 88;
    static constexpr int minExtendedWidth = 240;

signals:
    void destinationSelected(int index);
    void profileRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void themeChanged() override { refresh(); }

private:
    void refresh();
    int contentWidth() const;

    bool _extended = false;
    ui::Text* _title;
    ui::IconView* _logo;
    QVector<NavigationDestination*> _destinations;
    ui::IconButton* _profile;
};

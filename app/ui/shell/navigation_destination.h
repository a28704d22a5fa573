#pragma once

#include "ui/kit/themed.h"

#include <QAbstractButton>

// One destination of the rail or the bottom bar: icon (filled when selected)
// inside a pill indicator, and its label under it or beside it.
class NavigationDestination : public ui::Themed<QAbstractButton> {
    Q_OBJECT
public:
    enum class Form { Rail, ExtendedRail, BottomBar };

    NavigationDestination(const QString& label, const QString& icon, QWidget* parent = nullptr);

    void setForm(Form form);

    // Highlights the destination at `index` of a bar, and only it.
    static void select(const QVector<NavigationDestination*>& bar, int index);
    // The highlighted destination's index in a bar, or -1.
    static int selected(const QVector<NavigationDestination*>& bar);
    QSize sizeHint() const override;

    static constexpr int indicatorHeight = 32;

protected:
    //  Rail:          [ (icon) ]        Extended rail:  [ (icon)  label ]
    //                   label           Bottom bar:     as the rail, wider pill
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Arrow keys move the focus along the bar without going anywhere; Enter
    // or Space then goes.
    void keyPressEvent(QKeyEvent* event) override;
    // A press does not select: the bar highlights from the path it then goes to.
    void nextCheckState() override {}
    void themeChanged() override { updateGeometry(); }

private:
    struct Colors {
        QColor icon;
        QColor label;
        TextStyle labelStyle;
    };
    Colors colors() const;
    int indicatorWidth() const;
    double iconSize() const;
    bool hovered() const;

    QString _icon;
    Form _form = Form::Rail;
};

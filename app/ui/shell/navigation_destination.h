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
    QSize sizeHint() const override;

    static constexpr int indicatorHeight = 32;

protected:
    //  Rail:          [ (icon) ]        Extended rail:  [ (icon)  label ]
    //                   label           Bottom bar:     as the rail, wider pill
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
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
    bool _keyboardFocus = false;
};

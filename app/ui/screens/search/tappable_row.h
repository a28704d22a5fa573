#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

class QHBoxLayout;

// A row of a short list made of widgets (a text, a star, a close button):
// a click on the row outside its buttons, Enter or Space emits activated.
// Hovered and pressed, it shows the state layer of the list rows.
class TappableRow : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    explicit TappableRow(const QString& accessibleName, QWidget* parent = nullptr);

    // Where the row's widgets go, 16 at the sides, 48 high at least.
    QHBoxLayout* row() const { return _row; }

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QHBoxLayout* _row;
    bool _pressed = false;
};

#pragma once

#include "themed.h"

#include <QStringList>
#include <QWidget>

namespace ui {

// A row of segments with one selected (or none, when the state says so); the
// selected one shows a check mark on the secondary container. It is one stop
// of the keyboard, named for assistive technologies by the selected segment
// (by all of them while none is).
class SegmentedControl : public Themed<QWidget> {
    Q_OBJECT
public:
    explicit SegmentedControl(const QStringList& labels = {}, QWidget* parent = nullptr);

    void setLabels(const QStringList& labels);
    QStringList labels() const { return _labels; }
    int selectedIndex() const { return _selected; }
    // Changes the selection without emitting (the state drives it); -1 marks none.
    void setSelectedIndex(int index);
    // The segment under a point, or -1.
    int segmentAt(const QPoint& point) const;
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user chose a segment (also the selected one again: nothing is emitted then).
    void segmentChosen(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void themeChanged() override { updateGeometry(); }

private:
    void choose(int index);
    void nameAfterSelection();

    QStringList _labels;
    int _selected = 0;
    int _pressed = -1;
    int _hovered = -1;
};

} // namespace ui

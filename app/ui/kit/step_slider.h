#pragma once

#include "themed.h"

#include <QWidget>

namespace ui {

// A slider over the whole positions 0…divisions, with a tick mark at each.
// Dragging emits every new position it reaches; a tap jumps to the nearest.
class StepSlider : public Themed<QWidget> {
    Q_OBJECT
public:
    explicit StepSlider(int divisions = 5, QWidget* parent = nullptr);

    int divisions() const { return _divisions; }
    int value() const { return _value; }
    // Moves the thumb without emitting (the state drives it).
    void setValue(int value);
    // The position a point of the track stands for (nearest, halves up).
    int valueAt(double x) const;
    // The centre of the thumb at a position, in widget coordinates.
    QPointF positionOf(int value) const;

    QSize sizeHint() const override { return {240, 48}; }
    QSize minimumSizeHint() const override { return {96, 48}; }

signals:
    // The user moved the slider to a new position.
    void valueChosen(int value);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void choose(int value);
    QRectF trackRect() const;

    int _divisions;
    int _value = 0;
    bool _dragging = false;
};

// A 4-pixel bar: determinate (0…1) or, without a value, indeterminate.
class LinearProgress : public Themed<QWidget> {
    Q_OBJECT
public:
    explicit LinearProgress(QWidget* parent = nullptr);

    void setValue(std::optional<double> value);
    std::optional<double> value() const { return _value; }
    QSize sizeHint() const override { return {240, 4}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void syncAnimation();

    std::optional<double> _value;
    class QVariantAnimation* _animation;
    double _phase = 0.3;
};

// A spinning ring (40 × 40), indeterminate; still when animations are off.
class CircularProgress : public Themed<QWidget> {
    Q_OBJECT
public:
    explicit CircularProgress(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    class QVariantAnimation* _animation;
    double _phase = 0;
};

} // namespace ui

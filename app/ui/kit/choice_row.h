#pragma once

#include "themed.h"

#include <QAbstractButton>

namespace ui {

// A compact row with a radio mark and a label (wrapped when the row is narrower
// than the label), without inset of its own.
// Rows sharing a parent are exclusive; use a QButtonGroup across parents.
class RadioRow : public Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit RadioRow(const QString& text = {}, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void themeChanged() override { updateGeometry(); }
};

// A compact row with a check box and a label.
class CheckRow : public Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit CheckRow(const QString& text = {}, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void themeChanged() override { updateGeometry(); }
};

} // namespace ui

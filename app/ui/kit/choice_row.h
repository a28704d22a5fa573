#pragma once

#include "themed.h"

#include <QAbstractButton>

namespace ui {

// A compact checkable row: a mark and a label that wraps, without inset of its
// own; the whole row takes the click.
class ChoiceRow : public Themed<QAbstractButton> {
    Q_OBJECT
public:
    QSize sizeHint() const override;
    // As narrow as its longest word, as low as its text on one line.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    explicit ChoiceRow(const QString& text, QWidget* parent);

    // Draws the mark centred in `area`, in `color`, the colour of the row's state.
    virtual void paintMark(QPainter& p, const QRectF& area, const QColor& color) const = 0;
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void themeChanged() override { updateGeometry(); }
};

// A row with a radio mark. Rows sharing a parent are exclusive; use a
// QButtonGroup across parents.
class RadioRow : public ChoiceRow {
    Q_OBJECT
public:
    explicit RadioRow(const QString& text = {}, QWidget* parent = nullptr);

protected:
    void paintMark(QPainter& p, const QRectF& area, const QColor& color) const override;
};

// A row with a check box.
class CheckRow : public ChoiceRow {
    Q_OBJECT
public:
    explicit CheckRow(const QString& text = {}, QWidget* parent = nullptr);

protected:
    void paintMark(QPainter& p, const QRectF& area, const QColor& color) const override;
};

} // namespace ui

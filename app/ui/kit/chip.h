#pragma once

#include "themed.h"

#include <QAbstractButton>

namespace ui {

// A pill with a label, in the fill colour with a border. A plain chip reacts
// to clicks; a choice chip is checkable and shows a check mark when selected.
// Given less than its one-line width, the label wraps and the chip grows in
// height (a long item at large text), never wider than its line.
class Chip : public Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit Chip(const QString& text = {}, QWidget* parent = nullptr);

    void setIconName(const QString& name);

    // A plain chip (enabled, unselected, no icon) where a list paints its rows
    // instead of holding widgets: its size and its drawing in `rect`.
    static QSize plainSize(const AppTheme& theme, const QString& text);
    static void paintPlain(QPainter& painter, const QRectF& rect, const AppTheme& theme, const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void themeChanged() override { updateGeometry(); }

private:
    // The room before the label: the check mark or the icon, and its gap.
    double markWidth() const;

    QString _iconName;
};

// A checkable chip; put a row of them in an exclusive QButtonGroup for a
// single choice (tapping the selected one keeps it selected). Tab then stops
// on the selected chip only.
class ChoiceChip : public Chip {
    Q_OBJECT
public:
    explicit ChoiceChip(const QString& text = {}, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void becomeTabStop();
};

} // namespace ui

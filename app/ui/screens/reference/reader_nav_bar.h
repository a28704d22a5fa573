#pragma once

#include "ui/kit/themed.h"

#include <QAbstractButton>
#include <QWidget>

// A previous or next button of a reading page's bottom bar: an outlined pill
// with its label cut with "…" when too long, and a chevron pointing the way
// it goes, before or after the label.
class ReaderNavButton : public ui::Themed<QAbstractButton> {
    Q_OBJECT
public:
    enum class Chevron { Before, After };

    ReaderNavButton(const QString& label, bool isNext, Chevron chevron, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void themeChanged() override { updateGeometry(); }

private:
    bool _isNext;
    Chevron _chevron;
};

// The bottom bar of a reading page: two halves of equal width, previous on
// the left and next on the right; a missing button leaves its half empty.
class ReaderNavBar : public QWidget {
    Q_OBJECT
public:
    ReaderNavBar(QAbstractButton* previous, QAbstractButton* next, QWidget* parent = nullptr);
};

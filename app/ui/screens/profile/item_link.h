#pragma once

#include "ui/kit/themed.h"

#include <QAbstractButton>

// One row of a profile section: its title and a chevron at the end; a tap,
// Space or Return runs it.
//
//  |16| title |8| chevron 20 |16|   12 above and below, at least 48 tall
class ItemLink : public ui::Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit ItemLink(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void themeChanged() override { updateGeometry(); }
};

#pragma once

#include <QLayout>
#include <QList>

namespace ui {

// Stacks its items top to bottom inside its contents margins, each as tall as
// it asks to be at the width it gets, with the spacing between them and never
// any height shared out. An item whose maximum width is under the column's is
// centred.
//
// Unlike QBoxLayout it caps no height and no total at QLAYOUTSIZE_MAX
// (524,287 px), so that a column can hold a long reference text whole: only
// the widget size limit (16,777,215 px) applies.
class ColumnLayout : public QLayout {
public:
    explicit ColumnLayout(QWidget* parent = nullptr);
    ~ColumnLayout() override;

    // Empty space of `height`, at the place it is added.
    void addSpacing(int height);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(_items.size()); }
    QLayoutItem* itemAt(int index) const override { return _items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items when `apply`; returns the height they take, margins included.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> _items;
};

} // namespace ui

#pragma once

#include <QLayout>
#include <QList>

namespace learn {

// Lays its widgets out in lines from the start, moving to a new line when
// the next one does not fit, so that a row of chips wraps at large text.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(int spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (or only measures) and gives the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> _items;
    int _gap;
};

} // namespace learn

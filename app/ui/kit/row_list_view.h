#pragma once

#include "themed.h"

#include <QListView>

namespace ui {

// A vertical list of rows painted by a delegate whose heights follow the
// width (texts wrap) and the text size, so both lay the rows out again.
// Reached by the keyboard it stands on its first row in view at once, so that
// the focus shows where Up, Down and Enter act.
class RowListView : public Themed<QListView> {
    Q_OBJECT
public:
    explicit RowListView(QWidget* parent = nullptr);

    // The width a delegate lays a row out for: the view's, which rows stretch to.
    static double rowWidth(const QStyleOptionViewItem& option);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void themeChanged() override;
    // Runs after the rows were laid out again for a new width or text size.
    virtual void rowsRelaidOut() {}

private:
    int _layoutWidth = -1;
};

} // namespace ui

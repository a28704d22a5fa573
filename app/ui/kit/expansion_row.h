#pragma once

#include "themed.h"

#include <QWidget>

namespace ui {

class ListRow;
class Text;

// A row that opens to show a text below it: the title with an arrow at its
// end, and when open the text with 12 of space around it. A tap on the title
// only asks to toggle (headerActivated): the owner decides what opens, so it
// can keep one row open at a time.
class ExpansionRow : public Themed<QWidget> {
    Q_OBJECT
public:
    ExpansionRow(const QString& title, const QString& body, QWidget* parent = nullptr);

    ListRow* header() const { return _header; }
    Text* body() const { return _body; }
    bool isExpanded() const { return _expanded; }
    void setExpanded(bool expanded);

signals:
    void headerActivated();

private:
    ListRow* _header;
    Text* _body;
    bool _expanded = false;
};

} // namespace ui

#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

namespace ui {

class Card;
class ScrollArea;
class Text;

// The frame of the sign-in screens: a page of its own (no app bar), centred,
// at most 420 wide at 100 % text (wider in proportion to larger text, so that
// labels and fields keep their room), scrolling when it does not fit, 24 on every side: an icon
// in a primary circle, the title, a card holding the form and an optional
// footer.
class AuthLayout : public Themed<QWidget> {
    Q_OBJECT
public:
    // `child` and `footer` are reparented into the frame.
    AuthLayout(const QString& icon, const QString& title, QWidget* child, QWidget* footer = nullptr,
               QWidget* parent = nullptr);

    Text* titleText() const { return _title; }
    Card* card() const { return _card; }
    QWidget* column() const { return _column; }

    static constexpr int maxWidth = 420;

protected:
    void paintEvent(QPaintEvent*) override;
    void themeChanged() override;

private:
    Text* _title;
    Card* _card;
    QWidget* _column;
};

} // namespace ui

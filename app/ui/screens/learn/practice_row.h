#pragma once

#include "ui/kit/themed.h"

#include <QAbstractButton>

class QHBoxLayout;

namespace ui {
class Text;
}

namespace learn {

// One entry of the learn hub: an icon, a title that wraps and a chevron
// pointing right; the whole row is the tap target.
class PracticeRow : public ui::Themed<QAbstractButton> {
    Q_OBJECT
public:
    PracticeRow(const QString& iconName, const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;

protected:
    // The title's new height (a new text size) reaches the list the row is in.
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QHBoxLayout* _row;
    ui::Text* _title;
};

} // namespace learn

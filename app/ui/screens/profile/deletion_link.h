#pragma once

#include "ui/kit/themed.h"

#include <QAbstractButton>

#include <functional>

// "Demander la suppression de mon compte": a discreet underlined link, muted
// and small, in a tappable area with rounded corners. Without an action (while
// a deletion action runs) a tap does nothing and the link looks the same.
class DeletionLink : public ui::Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit DeletionLink(QWidget* parent = nullptr);

    void setAction(std::function<void()> action);
    bool hasAction() const { return bool(_action); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void themeChanged() override { updateGeometry(); }

private:
    QFont linkFont() const;

    std::function<void()> _action;
};

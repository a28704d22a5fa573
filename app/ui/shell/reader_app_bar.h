#pragma once

#include "ui/kit/themed.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace ui {
class ElidedText;
class IconButton;
} // namespace ui

// The plain app bar of the reading pages: a back arrow, the title, and the
// page's actions at the end, on the theme's app-bar colours and height.
class ReaderAppBar : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    ReaderAppBar(const QString& title, const QList<QWidget*>& actions, QWidget* parent = nullptr);

    ui::IconButton* backButton() const { return _back; }
    QString title() const;
    void setTitle(const QString& title);
    QSize sizeHint() const override;

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void themeChanged() override;

private:
    QHBoxLayout* _layout;
    ui::IconButton* _back;
    ui::ElidedText* _title;
};

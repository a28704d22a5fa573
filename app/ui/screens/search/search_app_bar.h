#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

class QLineEdit;

namespace ui {
class IconButton;
} // namespace ui

// The bar of the search page: a back arrow and the borderless search field,
// with a close button at its end while the field holds any text. The field
// asks for digits while its text begins with one.
class SearchAppBar : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    explicit SearchAppBar(QWidget* parent = nullptr);

    QLineEdit* field() const { return _field; }
    ui::IconButton* backButton() const { return _back; }
    ui::IconButton* clearButton() const { return _clear; }
    QSize sizeHint() const override;

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void themeChanged() override;

private:
    void followText(const QString& text);

    ui::IconButton* _back;
    QLineEdit* _field;
    ui::IconButton* _clear;
};

#pragma once

#include "themed.h"

#include <QAbstractButton>

namespace ui {

class Text;

// An on/off switch: a 52 × 32 track with a round thumb.
class Switch : public Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {52, 32}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A row with a title, an optional second line and a switch at its end; a
// click anywhere on the row toggles it.
class SwitchRow : public Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit SwitchRow(const QString& title, const QString& subtitle = {}, QWidget* parent = nullptr);

    Switch* switchButton() const { return _switch; }
    QString title() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    // A title that changes height (new text size) resizes the row in its list.
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;
    void themeChanged() override;

private:
    void layoutChildren();

    Text* _title;
    Text* _subtitle;
    Switch* _switch;
};

} // namespace ui

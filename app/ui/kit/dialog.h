#pragma once

#include "button.h"
#include "core/theme/color_role.h"
#include "themed.h"

#include <QDialog>
#include <QPointer>

class QHBoxLayout;
class QVBoxLayout;

namespace ui {

class ScrollArea;
class Text;

// A modal dialog drawn inside the window: a scrim, then a card (corners of
// 28, 280 to 560 wide at 100 % text) with a title, a message, optional content and a row
// of text-button actions at the end. Escape or a tap on the scrim rejects it.
// Use exec(), or open() and the finished signal.
class Dialog : public Themed<QDialog> {
    Q_OBJECT
public:
    explicit Dialog(QWidget* context, const QString& title = {});

    void setTitle(const QString& title);
    void setMessage(const QString& message);
    // A widget under the message (a text field…); the dialog owns it.
    void setContent(QWidget* content);
    // A text button that closes the dialog with `result` (QDialog codes or
    // your own); `role` colours its label (Error for a destructive action).
    Button* addAction(const QString& text, int result, ColorRole role = ColorRole::Primary);

    QRect cardRect() const;
    void done(int result) override;
    Text* titleText() const { return _title; }
    Text* messageText() const { return _message; }

    static constexpr double minWidth = 280;
    static constexpr double maxWidth = 560;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void showEvent(QShowEvent*) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void themeChanged() override { relayout(); }

private:
    void relayout();

    QWidget* _host;
    QWidget* _card;
    QVBoxLayout* _column;
    Text* _title;
    Text* _message;
    QWidget* _body;
    QVBoxLayout* _bodyColumn;
    ScrollArea* _scroll;
    QWidget* _content = nullptr;
    QHBoxLayout* _actions;
    bool _pressOnScrim = false;
    // Where the keyboard focus goes back to once the dialog is closed.
    QPointer<QWidget> _previousFocus;
};

} // namespace ui

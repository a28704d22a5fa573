#pragma once

#include "themed.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QVariantAnimation;

namespace ui {

class ScrollArea;

// A modal bottom sheet shown over the window: a scrim, then a sheet at the
// bottom (at most 640 wide, top corners of 24) holding the content under an
// optional drag handle. A tap on the scrim, a drag down past half its height
// or Escape dismisses it; it then emits closed() and deletes itself.
class BottomSheet : public Themed<QWidget> {
    Q_OBJECT
public:
    struct Options {
        // False: at most 9/16 of the window's height; true: as tall as the
        // content needs, up to the whole window.
        bool scrollControlled = false;
        bool dragHandle = true;
        // Slides in and out, unless animations are off.
        bool animated = true;
        // When set, the content is at most this share of the window's height
        // (it scrolls when longer).
        std::optional<double> maxContentHeightFactor;
    };

    // Shows `content` in a new sheet over the window of `context`; the sheet
    // takes the theme found at `context`.
    static BottomSheet* show(QWidget* context, QWidget* content);
    static BottomSheet* show(QWidget* context, QWidget* content, Options options);

    QWidget* content() const { return _content; }
    // The sheet's rectangle in the overlay (the overlay covers the window).
    QRect sheetRect() const;
    bool isClosing() const { return _closing; }
    // Closes the sheet (slides out when animated).
    void dismiss();

    static constexpr double maxWidth = 640;
    static constexpr double handleArea = 48;

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void themeChanged() override { relayout(); }

private:
    BottomSheet(QWidget* host, QWidget* content, Options options);
    void relayout();
    double sheetHeight() const;
    void animateOffset(double to, int durationMs, bool thenClose);
    void finishClose();

    Options _options;
    QWidget* _host;
    QWidget* _content;
    ScrollArea* _scroll;
    // Where the keyboard focus goes back to once the sheet is gone.
    QPointer<QWidget> _previousFocus;
    QVariantAnimation* _animation;
    double _offset = 0;
    bool _closing = false;
    bool _finished = false;
    bool _pressOnScrim = false;
    bool _dragging = false;
    double _dragStartY = 0;
    double _dragStartOffset = 0;
    qint64 _lastMoveTime = 0;
    double _lastMoveY = 0;
    double _velocity = 0;
};

} // namespace ui

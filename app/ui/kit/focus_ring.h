#pragma once

#include "themed.h"

#include <QWidget>

namespace ui {

// A widget whose keyboard focus sits on one part of it (a tab of a tab bar)
// tells the ring where that part is, in its own coordinates.
class FocusFrameProvider {
public:
    virtual ~FocusFrameProvider() = default;
    virtual QRect focusFrame() const = 0;
};

// The one keyboard-focus indication of a window: a ring in the primary colour
// around whatever has focus, shown while the user works with the keyboard and
// hidden from a mouse press until the next key press. It lies over the whole
// window and lets every mouse event through. Components therefore draw no
// focus state of their own. A widget may set the property "focusRadius" to the
// radius of its corners (negative: a pill or a circle); the default is 8.
class FocusRing : public Themed<QWidget> {
    Q_OBJECT
public:
    // The window's ring, made on the first call.
    static FocusRing* install(QWidget* window);

    // Where the ring stands, in the window's coordinates; empty when hidden.
    QRect ringRect() const { return _ring; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    explicit FocusRing(QWidget* window);
    void follow();
    void followLater();

    QRect _ring;
    double _radius = 8;
    bool _keyboard = false;
    bool _followQueued = false;
};

} // namespace ui

#pragma once

#include "themed.h"

#include <QMargins>
#include <QWidget>

#include <chrono>
#include <optional>

class QLayout;
class QTimer;
class QVariantAnimation;

namespace ui {

class Text;

// A message bar across the bottom of the window, in the inverse surface
// colours, shown for a while (4 s by default); it slides in and out unless
// animations are off, and the window's content moves up to make room for it. Bars shown while another is up
// wait for it to go, in order.
class SnackBar : public Themed<QWidget> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultDuration{4000};

    static SnackBar* show(QWidget* context, const QString& text,
                          std::chrono::milliseconds duration = defaultDuration);
    // The bar showing now over the window of `context`, or null.
    static SnackBar* current(QWidget* context);

    QString text() const;
    // Runs while the bar is up; its timeout dismisses the bar.
    QTimer* timer() const { return _timer; }
    void dismiss();

    QSize sizeHint() const override;

signals:
    void dismissed();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void themeChanged() override { relayout(); }

private:
    SnackBar(QWidget* host, const QString& text, std::chrono::milliseconds duration);
    void appear();
    void relayout();
    QLayout* contentLayout() const;
    void makeRoom(int height);
    void slideTo(double shown);
    void finish();

    QWidget* _host;
    Text* _text;
    QTimer* _timer;
    QVariantAnimation* _slide;
    // 0: below the window, 1: fully up.
    double _shown = 1.0;
    bool _dismissed = false;
    bool _finished = false;
    // The content layout's margins before the bar made room.
    std::optional<QMargins> _hostMargins;

    friend class SnackBarQueue;
};

} // namespace ui

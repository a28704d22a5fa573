/*
 * Message bars along the bottom of a window, one at a time per window. show() makes a hidden bar
 * as a child of the window and hands it to that window's SnackBarQueue, which calls appear() on
 * the oldest waiting bar whenever none is current. appear() starts the slide-in and the timer. A
 * timeout or dismiss() slides the bar out; then finish() restores the content margins, emits
 * dismissed and deletes the bar, and that signal makes the queue show the next bar. While the bar
 * is up, relayout() sets its position and pushes the content layout's bottom margin by the bar's
 * visible height.
 */
#include "snack_bar.h"

#include "core/theme/spacing.h"
#include "paint.h"
#include "text.h"
#include "ui/motion.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

namespace ui {

namespace {
constexpr int horizontalPadding = Spacing::md;
constexpr int verticalPadding = 14;
constexpr int minHeight = 48;
constexpr int slideMs = 250;
} // namespace

// The bars of one window, in the order they were asked for.
class SnackBarQueue : public QObject {
public:
    explicit SnackBarQueue(QWidget* host)
        : QObject(host)
    {
        setObjectName(QStringLiteral("SnackBarQueue"));
    }

    static SnackBarQueue* of(QWidget* host)
    {
        // There is one queue per window, found among the window's children, made on first use and
        // owned by the window.
        if (SnackBarQueue* queue = find(host))
            return queue;
        return new SnackBarQueue(host);
    }

    static SnackBarQueue* find(QWidget* host)
    {
        for (QObject* child : host->children())
            if (auto* queue = dynamic_cast<SnackBarQueue*>(child))
                return queue;
        return nullptr;
    }

    void enqueue(SnackBar* bar)
    {
        _waiting.append(bar);
        // Handles a bar dismissed either while current or while still waiting: dismiss() on a
        // hidden bar finishes at once, so the bar leaves the waiting list without ever appearing.
        connect(bar, &SnackBar::dismissed, this, [this, bar] {
            if (_current == bar)
                _current = nullptr;
            _waiting.removeAll(bar);
            next();
        });
        next();
    }

    SnackBar* current() const { return _current; }

private:
    void next()
    {
        // Only one bar is up at a time; the others wait for its dismissed signal.
        if (_current)
            return;
        // Entries whose bar was already deleted have gone null and are skipped.
        while (!_waiting.isEmpty() && !_waiting.first())
            _waiting.removeFirst();
        if (_waiting.isEmpty())
            return;
        _current = _waiting.takeFirst();
        _current->appear();
    }

    QList<QPointer<SnackBar>> _waiting;
    QPointer<SnackBar> _current;
};

SnackBar* SnackBar::show(QWidget* context, const QString& text, std::chrono::milliseconds duration)
{
    // Bars belong to the top-level window, so every widget in that window shares one queue.
    QWidget* host = context->window();
    auto* bar = new SnackBar(host, text, duration);
    SnackBarQueue::of(host)->enqueue(bar);
    return bar;
}

SnackBar* SnackBar::current(QWidget* context)
{
    QWidget* host = context->window();
    SnackBarQueue* queue = SnackBarQueue::find(host);
    // Uses find() rather than of(), so asking does not create a queue.
    return queue ? queue->current() : nullptr;
}

SnackBar::SnackBar(QWidget* host, const QString& text, std::chrono::milliseconds duration)
    : Themed<QWidget>(host)
    , _host(host)
    , _text(new Text(text, TextStyle::BodyMedium, this))
    , _timer(new QTimer(this))
    , _slide(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("SnackBar"));
    _text->setWordWrap(true);
    _text->setColorRole(ColorRole::OnInverseSurface);
    _timer->setSingleShot(true);
    _timer->setInterval(duration);
    // A single-shot timer: its one timeout dismisses the bar.
    connect(_timer, &QTimer::timeout, this, &SnackBar::dismiss);
    _slide->setDuration(slideMs);
    _slide->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step stores the fraction shown and lays out again, so the bar and the
    // content's margin move together.
    connect(_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _shown = v.toDouble();
        relayout();
    });
    // finished fires after the slide-in too; only after a dismissal does it end the bar.
    connect(_slide, &QVariantAnimation::finished, this, [this] {
        if (_dismissed)
            finish();
    });
    // Stays hidden until the queue calls appear().
    hide();
}

QString SnackBar::text() const
{
    return _text->text();
}

void SnackBar::appear()
{
    // Follows the window's resizes only while shown; finish() removes the filter.
    _host->installEventFilter(this);
    // With animations on, the bar starts below the window's edge; with them off, it is fully up at
    // once.
    _shown = motion::animationsEnabled() ? 0.0 : 1.0;
    relayout();
    QWidget::show();
    raise();
    slideTo(1.0);
    // The duration counts from the moment the bar appears, not from show().
    _timer->start();
}

void SnackBar::dismiss()
{
    // A second dismissal does nothing.
    if (_dismissed)
        return;
    _dismissed = true;
    _timer->stop();
    // A bar still waiting (hidden), or with animations off, finishes without sliding.
    if (isVisible() && motion::animationsEnabled())
        slideTo(0.0);
    else
        finish();
}

void SnackBar::slideTo(double shown)
{
    // Stopping first lets a slide-out begin from wherever a running slide-in has reached.
    _slide->stop();
    if (!motion::animationsEnabled()) {
        _shown = shown;
        relayout();
        return;
    }
    _slide->setStartValue(_shown);
    _slide->setEndValue(shown);
    _slide->start();
}

void SnackBar::finish()
{
    // Runs once; later calls return at once.
    if (_finished)
        return;
    _finished = true;
    _host->removeEventFilter(this);
    // Margins are restored only if makeRoom() saved them.
    if (QLayout* layout = contentLayout(); layout && _hostMargins)
        layout->setContentsMargins(*_hostMargins);
    hide();
    // Emitted before deleteLater(), so receivers, such as the queue showing the next bar, still
    // get a live bar.
    emit dismissed();
    deleteLater();
}

QSize SnackBar::sizeHint() const
{
    const int width = _host->width();
    // The bar's height follows the text wrapped at the window's width less padding, with 48 px at
    // the least.
    const int textHeight = _text->heightForWidth(width - 2 * horizontalPadding);
    return {width, std::max(minHeight, textHeight + 2 * verticalPadding)};
}

void SnackBar::relayout()
{
    const QSize size = sizeHint();
    // Slides up from below the window's bottom edge.
    const int shownHeight = static_cast<int>(size.height() * _shown);
    // A 48 px bar at _shown 0.5 shows 24 px: its top sits 24 px above the window's bottom, and the
    // rest lies below the window's edge.
    const int top = _host->height() - shownHeight;
    setGeometry(0, top, size.width(), size.height());
    // The content's bottom margin grows with the visible height only.
    makeRoom(shownHeight);
    _text->setGeometry(horizontalPadding, verticalPadding, size.width() - 2 * horizontalPadding,
                       size.height() - 2 * verticalPadding);
}

// The layout of the window's content (a main window's central widget).
QLayout* SnackBar::contentLayout() const
{
    // For a main window this is its central widget's layout; otherwise the window's own layout.
    auto* main = qobject_cast<QMainWindow*>(_host);
    QWidget* content = main ? main->centralWidget() : _host;
    return content ? content->layout() : nullptr;
}

// The window's content moves up over the bar's height, so that the bar covers
// nothing: not the button at the bottom of a page, nor the control that has
// the keyboard.
void SnackBar::makeRoom(int height)
{
    QLayout* layout = contentLayout();
    // Once finished, a late relayout cannot add the room back after the margins were restored.
    if (!layout || _finished)
        return;
    // The original margins are saved once, so each call adds to them rather than piling up: a
    // bottom of 16 with a 48 px bar gives 64, and a later 40 gives 56.
    if (!_hostMargins)
        _hostMargins = layout->contentsMargins();
    QMargins margins = *_hostMargins;
    margins.setBottom(margins.bottom() + height);
    // Sets the margins only when they change, which spares the layout a pass.
    if (layout->contentsMargins() != margins)
        layout->setContentsMargins(margins);
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event)
{
    // A resized window gives the bar a new width and top.
    if (watched == _host && event->type() == QEvent::Resize)
        relayout();
    return Themed<QWidget>::eventFilter(watched, event);
}

void SnackBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background fills the whole bar; the text child paints over it.
    p.fillRect(rect(), theme().colorScheme.inverseSurface());
}

} // namespace ui

/*
 * Dialog is a modal shown inside a window: a child widget that covers its host window, paints a
 * scrim, and centres a rounded card over it. The card holds a title, a scroll area around the
 * message and any content, and a row of actions. Each change to these calls relayout, which sizes
 * the card from its text and the host and shortens the scroll area when the host is too low. Host
 * resizes are watched so the card follows while the dialog is visible. A click that both starts
 * and ends on the scrim rejects the dialog. done returns focus to the widget that held it when the
 * dialog was shown.
 */
#include "dialog.h"

#include "core/theme/spacing.h"
#include "focus_trap.h"
#include "paint.h"
#include "scroll_area.h"
#include "text.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace ui {

namespace {
constexpr double radius = 28;
constexpr int padding = Spacing::xl;
// The least distance kept between the card and each edge of the host.
constexpr double margin = 40;
constexpr double scrimOpacity = 0.32;
} // namespace

Dialog::Dialog(QWidget* context, const QString& title)
    : Themed<QDialog>(context->window())
    , _host(context->window())
    , _card(new QWidget(this))
    , _column(new QVBoxLayout(_card))
    , _title(new Text(title, TextStyle::HeadlineSmall))
    , _message(new Text({}, TextStyle::BodyMedium))
    , _body(new QWidget)
    , _bodyColumn(new QVBoxLayout(_body))
    , _scroll(new ScrollArea(_body))
    , _actions(new QHBoxLayout)
{
    // A child of the window, not a window of its own, so that it can draw
    // the scrim and catch taps outside the card.
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("Dialog"));
    // The dialog's parent is the window, not the context, so the context's theme scope is carried
    // over explicitly.
    if (const ThemeScope* scope = ThemeScope::find(context))
        ThemeScope::setTheme(this, scope->theme());
    _column->setContentsMargins(padding, padding, padding, padding);
    _column->setSpacing(Spacing::md);
    _title->setWordWrap(true);
    _message->setWordWrap(true);
    _message->setColorRole(ColorRole::OnSurfaceVariant);
    _actions->setSpacing(Spacing::xs);
    _actions->addStretch(1);
    // The message and the content scroll when the window is too low for them.
    _bodyColumn->setContentsMargins(0, 0, 0, 0);
    _bodyColumn->setSpacing(Spacing::md);
    _bodyColumn->addWidget(_message);
    _column->addWidget(_title);
    _column->addWidget(_scroll);
    _column->addLayout(_actions);
    // Only once they have a parent: shown before, they would be windows.
    _title->setVisible(!title.isEmpty());
    _message->setVisible(false);
    _scroll->setVisible(false);
    // Lets relayout follow the host's size through eventFilter.
    _host->installEventFilter(this);
}

void Dialog::setTitle(const QString& title)
{
    _title->setText(title);
    _title->setVisible(!title.isEmpty());
    relayout();
}

void Dialog::setMessage(const QString& message)
{
    _message->setText(message);
    _message->setVisible(!message.isEmpty());
    // The scroll area is shown while there is a message or content to scroll.
    _scroll->setVisible(!message.isEmpty() || _content);
    relayout();
}

void Dialog::setContent(QWidget* content)
{
    // The previous content is deleted, so a widget passed in is owned by the dialog until it is
    // replaced.
    delete _content;
    _content = content;
    if (content)
        _bodyColumn->addWidget(content);
    _scroll->setVisible(!_message->isHidden() || _content);
    relayout();
}

Button* Dialog::addAction(const QString& text, int result, ColorRole role)
{
    auto* button = new Button(text, Button::Variant::Text);
    // Primary leaves the text variant's own label colour in place.
    if (role != ColorRole::Primary)
        button->setContentColorRole(role);
    // Every action closes the dialog with its own result code.
    connect(button, &QAbstractButton::clicked, this, [this, result] { done(result); });
    _actions->addWidget(button);
    relayout();
    return button;
}

void Dialog::done(int result)
{
    Themed<QDialog>::done(result);
    // Focus goes back to the widget that held it before the dialog was shown, if one was recorded.
    if (_previousFocus)
        _previousFocus->setFocus(Qt::OtherFocusReason);
}

QRect Dialog::cardRect() const
{
    return _card->geometry();
}

void Dialog::relayout()
{
    // Covers the whole host so the scrim fills it and taps anywhere reach the dialog.
    setGeometry(_host->rect());
    // Room beside the margins, but never below the minimum width, even on a very narrow host.
    const double room = std::max(minWidth, _host->width() - 2 * margin);
    // As wide as the longest unbroken line needs, within 280…560 at 100 %
    // text, the upper bound growing with the text.
    double natural = _card->sizeHint().width();
    for (Text* text : {_title, _message}) {
        if (text->isHidden())
            continue;
        const QFontMetricsF metrics(text->font());
        for (const QString& line : text->text().split(QLatin1Char('\n')))
            natural = std::max(natural, std::ceil(metrics.horizontalAdvance(line)) + 2 * padding + 16);
    }
    // A natural width under the minimum is raised to it; the upper bound is the smaller of the
    // scaled maximum and the room.
    const double width = std::clamp(natural, minWidth, std::min(maxWidth * theme().textScale, room));
    const int w = static_cast<int>(width);
    const auto cardHeight = [&] {
        // The column's height at the card width, or its plain size hint when it has no
        // height-for-width.
        return _column->hasHeightForWidth() ? _column->totalHeightForWidth(w) : _card->sizeHint().height();
    };
    // The body whole; what the window lacks comes off it, and it scrolls.
    const int height = static_cast<int>(_host->height() - 2 * margin);
    const int body = _bodyColumn->totalHeightForWidth(w - 2 * padding);
    // The body is set to its full height first so the card can be measured; if the card is too
    // tall, the scroll area loses the excess. With 520 of room, a card of 700 and a body of 400,
    // the scroll area becomes 220.
    _scroll->setFixedHeight(body);
    if (const int excess = cardHeight() - height; excess > 0)
        _scroll->setFixedHeight(std::max(0, body - excess));
    // The card is never taller than the room, and stays centred in the host.
    const int h = std::min(cardHeight(), height);
    _card->setGeometry((_host->width() - w) / 2, (_host->height() - h) / 2, w, h);
    update();
}

void Dialog::showEvent(QShowEvent* e)
{
    // Only focus from outside the dialog is remembered, so showing it again does not record its
    // own widgets.
    if (QWidget* focus = QApplication::focusWidget(); focus && !isAncestorOf(focus))
        _previousFocus = focus;
    relayout();
    // Brought above the host's other children so the scrim covers them.
    raise();
    Themed<QDialog>::showEvent(e);
    // With nothing inside focused, the dialog takes focus itself.
    if (!focusWidget())
        setFocus(Qt::PopupFocusReason);
}

// Scrim over the window, then the card in the surface colour, corners of 28.
void Dialog::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), paint::withAlpha(t.colorScheme.scrim(), scrimOpacity));
    p.fillPath(paint::roundedRect(QRectF(_card->geometry()), radius), t.colorScheme.surface);
}

void Dialog::mousePressEvent(QMouseEvent* e)
{
    // The press is recorded so that a drag from the card out onto the scrim does not close the
    // dialog.
    _pressOnScrim = !_card->geometry().contains(e->position().toPoint());
}

void Dialog::mouseReleaseEvent(QMouseEvent* e)
{
    // Only a press and a release both outside the card reject the dialog.
    if (_pressOnScrim && !_card->geometry().contains(e->position().toPoint()))
        reject();
    _pressOnScrim = false;
}

bool Dialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only while visible; showEvent lays the dialog out again on show anyway.
    if (watched == _host && event->type() == QEvent::Resize && isVisible())
        relayout();
    return Themed<QDialog>::eventFilter(watched, event);
}

bool Dialog::focusNextPrevChild(bool next)
{
    return moveFocusWithin(this, next);
}

} // namespace ui

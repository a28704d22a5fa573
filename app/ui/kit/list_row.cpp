/*
 * Builds a settings row as a button whose content is child widgets: a leading icon view, a column
 * holding the title and subtitle, a value text and a trailing icon, all in one horizontal layout.
 * Each optional part stays hidden until its setter gets a non-empty text or name, and it is hidden
 * again on empty. The children let the mouse through, so the row itself gets hover and presses.
 * The row paints only a state layer behind them. Its height is the layout's height for a given
 * width, never below 56.
 */
#include "list_row.h"

#include "core/theme/spacing.h"
#include "icon.h"
#include "paint.h"
#include "text.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace ui {

namespace {
constexpr int sidePadding = Spacing::md;
constexpr int verticalPadding = Spacing::xs;
constexpr int gap = Spacing::md;
constexpr int rowMinimumHeight = 56;
} // namespace

ListRow::ListRow(const QString& title, const QString& subtitle, QWidget* parent)
    : Themed<QAbstractButton>(parent)
    , _leading(new IconView(QString(), this))
    , _title(new Text(title, TextStyle::BodyLarge, this))
    , _subtitle(new Text(subtitle, TextStyle::BodyMedium, this))
    , _value(new Text(QString(), TextStyle::BodyMedium, this))
    , _trailing(new IconView(QString(), this))
{
    // The button's own text holds the title passed here; no setter changes it later.
    setText(title);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A parent layout measures the row by its inner layout, past heightForWidth():
    // the least row height holds there only as the widget's minimum.
    setMinimumHeight(rowMinimumHeight);
    _title->setWordWrap(true);
    _subtitle->setWordWrap(true);
    _subtitle->setColorRole(ColorRole::OnSurfaceVariant);
    _value->setColorRole(ColorRole::OnSurfaceVariant);
    // A hidden empty subtitle takes no line in the text column, so a title-only row stays one line
    // tall.
    _subtitle->setVisible(!subtitle.isEmpty());
    _leading->hide();
    _value->hide();
    _trailing->hide();

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    _row = new QHBoxLayout(this);
    _row->setContentsMargins(sidePadding, verticalPadding, sidePadding, verticalPadding);
    _row->setSpacing(gap);
    _row->addWidget(_leading);
    _row->addLayout(texts, 1);
    _row->addWidget(_value);
    _row->addWidget(_trailing);
    // Every direct child (the texts and icon views, which the layouts reparent to the row) ignores
    // the mouse, so hover and clicks over them reach the row.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // This applies the focus policy and cursor that match the default _tappable value of true.
    setTappable(true);
}

QString ListRow::title() const
{
    return _title->text();
}

QString ListRow::subtitle() const
{
    return _subtitle->text();
}

void ListRow::setSubtitle(const QString& subtitle)
{
    _subtitle->setText(subtitle);
    _subtitle->setVisible(!subtitle.isEmpty());
}

void ListRow::setLeadingIcon(const QString& name, ColorRole role, bool filled)
{
    _leading->setName(name);
    _leading->setColorRole(role);
    _leading->setFilled(filled);
    _leading->setVisible(!name.isEmpty());
}

void ListRow::setValue(const QString& value)
{
    _value->setText(value);
    _value->setVisible(!value.isEmpty());
}

QString ListRow::value() const
{
    return _value->text();
}

void ListRow::setTrailingIcon(const QString& name, double size)
{
    _trailing->setName(name);
    _trailing->setIconSize(size);
    _trailing->setVisible(!name.isEmpty());
}

void ListRow::setTappable(bool tappable)
{
    _tappable = tappable;
    // A row that is not tappable leaves the Tab order, and hitButton rejects its presses.
    setFocusPolicy(tappable ? Qt::TabFocus : Qt::NoFocus);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

int ListRow::heightForWidth(int width) const
{
    // totalHeightForWidth includes the layout's vertical margins and wrapped text. Short content
    // falls back to 56.
    return std::max(rowMinimumHeight, layout()->totalHeightForWidth(width));
}

QSize ListRow::sizeHint() const
{
    return {360, heightForWidth(360)};
}

QSize ListRow::minimumSizeHint() const
{
    // As low as its texts on one line: measured at the narrowest width, a
    // column of rows would claim room it never fills.
    constexpr int unbounded = 1 << 16;
    // At 65536 wide no text wraps, so this is the row's height with every text on one line.
    return {160, heightForWidth(unbounded)};
}

void ListRow::keyPressEvent(QKeyEvent* event)
{
    // Return acts like Space, as on the other rows of the kit.
    if (_tappable && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // click() goes through the same clicked path as a mouse click.
        click();
        return;
    }
    Themed<QAbstractButton>::keyPressEvent(event);
}

void ListRow::paintEvent(QPaintEvent*)
{
    // Rows that are not tappable or are disabled draw no state layer; the children paint
    // themselves.
    if (!_tappable || !isEnabled())
        return;
    QPainter p(this);
    paint::stateLayer(p, rect(), theme().colorScheme.onSurface, underMouse(), isDown());
}

} // namespace ui

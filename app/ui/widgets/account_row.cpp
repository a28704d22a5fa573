/*
 * Lays out and paints rows of the accounts tree from one geometry function that is shared by the
 * AccountRow widget and AccountRowDelegate, so that both get the same rectangles from the same
 * theme, account, flags and rect. The widget keeps its account and callbacks and places a real
 * IconButton for the document action. The delegate reads the same values from model roles, paints
 * the document button itself and hit-tests it for clicks, tooltips and hover. A tap toggles an
 * expandable row and otherwise opens it, and a row without that action shows no hover. Geometry is
 * recomputed on every paint, size query and event rather than stored.
 */
#include "account_row.h"

#include "core/theme/spacing.h"
#include "ui/kit/elision.h"
#include "ui/kit/icon.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/paint.h"
#include "ui/kit/text_lines.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace ui {

namespace AccountRowPaint {

namespace {
// One step of indent for every row, plus one more per level of depth.
constexpr double indentStep = Spacing::md;
constexpr double vertical = Spacing::sm;

// Class headers (depth 0) are bold and every deeper row has normal weight; the number and the
// title share this weight.
QFont weighted(QFont font, const Account& account)
{
    font.setWeight(account.depth == 0 ? QFont::Bold : QFont::Normal);
    return font;
}

} // namespace

QFont numberFont(const AppTheme& theme, const Account& account)
{
    return weighted(theme.font(TextStyle::BodyMedium), account);
}

QFont titleFont(const AppTheme& theme, const Account& account)
{
    return weighted(theme.font(TextStyle::BodyMedium), account);
}

QString titleText(const Account& account)
{
    // Geometry wraps this shown text, so a header's height follows its upper-cased form.
    return account.depth == 0 ? account.title.toUpper() : account.title;
}

// An expandable row shows a down arrow when open and a right chevron when closed. A leaf shows a
// chevron only when it is a real account; otherwise it shows none, and geometry then gives its
// width back to the title.
QString chevronIcon(const Account& account, bool expanded, bool expandable)
{
    if (expandable)
        return expanded ? QStringLiteral("keyboard_arrow_down") : QStringLiteral("chevron_right");
    return account.isReal ? QStringLiteral("chevron_right") : QString();
}

QString openTooltip(const Account& account)
{
    // Shared by the widget's IconButton and the delegate's tooltip, so both show the same text.
    return QStringLiteral("Lire le compte ") + account.reference;
}

Geometry geometry(const AppTheme& theme, const Account& account, bool expanded, bool expandable, bool hasOpen,
                  const QRect& rect)
{
    Geometry g;
    // For example, at depth 2 the number starts at rect.left() + 3 · indentStep.
    const double left = rect.left() + indentStep + indentStep * account.depth;
    // A fixed margin of 16 at the right edge; the trailing items are then taken off from the
    // right.
    double right = rect.left() + rect.width() - 16;
    const double lineHeight = theme.lineHeight(TextStyle::BodyMedium);
    const bool hasChevron = !chevronIcon(account, expanded, expandable).isEmpty();
    if (hasChevron)
        right -= chevronSize;
    // Only expandable rows that have an open action get a separate document button. A leaf with an
    // open action is opened by tapping the whole row instead.
    const bool button = expandable && hasOpen;
    // With both a chevron and a button, `right` moves left by 20 + 48 + gap.
    if (button)
        right -= buttonSize + (hasChevron ? gap : 0);
    // Measured in the class headers' bold, so that every row's title starts at the same place.
    QFont bold = theme.font(TextStyle::BodyMedium);
    bold.setWeight(QFont::Bold);
    const double numberWidth = numberColumnWidth(bold, account.reference);
    const double titleLeft = left + numberWidth;
    // Clamped to at least 1 so that wrapping never gets a zero or negative width on a very narrow
    // rect.
    const double titleWidth = std::max(1.0, right - gap - titleLeft);
    g.titleLines = wrapLines(titleText(account), titleFont(theme, account), titleWidth, 2);
    // At least one line's height, even with no title lines, so the row never collapses to its
    // padding.
    const double textHeight = lineHeight * std::max<qsizetype>(1, g.titleLines.size());
    // The row's height is the tallest of the text, the button and the chevron, plus `vertical`
    // above and below, rounded up. For example, one short line next to a button gives content 48
    // and height ceil(48 + 2·vertical).
    const double content = std::max({textHeight, button ? buttonSize : 0.0, hasChevron ? chevronSize : 0.0});
    g.height = static_cast<int>(std::ceil(content + 2 * vertical));
    const double top = rect.top() + (g.height - content) / 2;
    // The text block is centred on its own, so a one-line title sits level with the centre of a
    // taller button.
    const double textTop = rect.top() + (g.height - textHeight) / 2;
    g.number = QRectF(left, textTop, numberWidth, lineHeight);
    g.title = QRectF(titleLeft, textTop, titleWidth, textHeight);
    // The button is placed at the reduced right edge and the chevron after it, so the chevron ends
    // at 16 from the rect's right edge: right + 48 + gap + 20 equals rect.left() + width − 16.
    double x = right;
    if (button) {
        g.openButton = QRectF(x, rect.top() + (g.height - buttonSize) / 2, buttonSize, buttonSize);
        x += buttonSize + (hasChevron ? gap : 0);
    }
    if (hasChevron)
        g.chevron = QRectF(x, rect.top() + (g.height - chevronSize) / 2, chevronSize, chevronSize);
    Q_UNUSED(top);
    return g;
}

void paint(QPainter& p, const AppTheme& theme, const Account& account, bool expanded, bool expandable,
           bool hasOpen, const QRect& rect, bool hovered)
{
    const Geometry g = geometry(theme, account, expanded, expandable, hasOpen, rect);
    // Backgrounds fill only the computed row height, starting from the rect's top.
    const QRect row(rect.topLeft(), QSize(rect.width(), g.height));
    if (account.depth == 0)
        p.fillRect(row, theme.color(ColorRole::SurfaceContainerHighest));
    // The hover overlay is drawn over the header background, so both show on a hovered header.
    if (hovered)
        p.fillRect(row, paint::withAlpha(theme.color(ColorRole::OnSurface), paint::hoverOpacity));
    const QColor text = theme.color(ColorRole::OnSurface);
    const double lineHeight = theme.lineHeight(TextStyle::BodyMedium);
    p.setPen(text);
    p.setFont(numberFont(theme, account));
    p.drawText(g.number, Qt::AlignLeft | Qt::AlignVCenter, account.reference);
    p.setFont(titleFont(theme, account));
    // Each wrapped line gets its own lineHeight band, which adds up to the textHeight that
    // geometry centred.
    for (int i = 0; i < g.titleLines.size(); ++i)
        p.drawText(QRectF(g.title.left(), g.title.top() + i * lineHeight, g.title.width(), lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, g.titleLines[i]);
    const QString chevron = chevronIcon(account, expanded, expandable);
    if (!chevron.isEmpty())
        Icon::paint(p, g.chevron, chevron, false, theme.color(ColorRole::OnSurfaceVariant));
}

void paintOpenButton(QPainter& p, const AppTheme& theme, const QRectF& rect, bool hovered)
{
    const QColor content = theme.color(ColorRole::OnSurfaceVariant);
    if (hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(paint::withAlpha(content, paint::hoverOpacity));
        // The hover disc is inset 4 on every side; the icon is drawn at the theme's icon size,
        // centred, whatever the rect's size.
        p.drawEllipse(rect.adjusted(4, 4, -4, -4));
    }
    const double icon = theme.iconSize();
    Icon::paint(p, QRectF(rect.center().x() - icon / 2, rect.center().y() - icon / 2, icon, icon),
                QStringLiteral("description"), false, content);
}

} // namespace AccountRowPaint

AccountRow::AccountRow(const Account& account, bool expanded, std::function<void()> onToggle,
                       std::function<void()> onOpen, bool expandable, QWidget* parent)
    : Themed<QWidget>(parent)
    , _account(account)
    , _expanded(expanded)
    , _onToggle(std::move(onToggle))
    , _onOpen(std::move(onOpen))
    , _expandable(expandable)
{
    setObjectName(QStringLiteral("AccountRow"));
    // The title keeps to two lines.
    setAllowsElision(this);
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(account.reference + QStringLiteral(" ") + account.title);
    // A real button exists only in this case, and geometry learns about it through `_openButton !=
    // nullptr`, so its layout agrees with the button.
    if (_expandable && _onOpen) {
        _openButton =
            new IconButton(QStringLiteral("description"), AccountRowPaint::openTooltip(account), this);
        _openButton->setObjectName(QStringLiteral("accountRowOpen"));
        connect(_openButton, &QAbstractButton::clicked, this, [this] {
            if (_onOpen)
                _onOpen();
        });
    }
    // The pointing cursor and Tab focus are given only when the row has the action that a tap
    // would run: toggle for an expandable row, open for any other.
    if (_expandable ? bool(_onToggle) : bool(_onOpen)) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
}

void AccountRow::setExpanded(bool expanded)
{
    // Only a repaint is needed: the expanded state changes which chevron is drawn but not its
    // size, so the height is unchanged.
    _expanded = expanded;
    update();
}

QString AccountRow::trailingIcon() const
{
    return AccountRowPaint::chevronIcon(_account, _expanded, _expandable);
}

AccountRowPaint::Geometry AccountRow::geometry() const
{
    return AccountRowPaint::geometry(theme(), _account, _expanded, _expandable, _openButton != nullptr,
                                     rect());
}

int AccountRow::heightForWidth(int width) const
{
    // Geometry only reads the rect's top and width to find the height, so an empty rect at the
    // origin is enough.
    return AccountRowPaint::geometry(theme(), _account, _expanded, _expandable, _openButton != nullptr,
                                     QRect(0, 0, width, 0))
        .height;
}

QSize AccountRow::sizeHint() const
{
    // A floor of 360 gives a usable hint before the widget has been laid out at its real width.
    const int width = std::max(this->width(), 360);
    return {width, heightForWidth(width)};
}

void AccountRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The row is not highlighted while the pointer is on the document button, and never when it
    // has no action.
    const bool reacts = _expandable ? bool(_onToggle) : bool(_onOpen);
    AccountRowPaint::paint(p, theme(), _account, _expanded, _expandable, _openButton != nullptr, rect(),
                           reacts && underMouse() && !(_openButton && _openButton->underMouse()));
}

void AccountRow::activate()
{
    if (_expandable) {
        if (_onToggle)
            _onToggle();
    } else if (_onOpen) {
        _onOpen();
    }
}

void AccountRow::mouseReleaseEvent(QMouseEvent* e)
{
    // Activation happens on release only while the pointer is still inside the row, so dragging
    // off before releasing cancels the tap.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        activate();
}

void AccountRow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        activate();
        return;
    }
    // Other keys, such as Tab, go on to the base class.
    Themed<QWidget>::keyPressEvent(e);
}

void AccountRow::placeButton()
{
    if (_openButton)
        _openButton->setGeometry(geometry().openButton.toRect());
}

void AccountRow::resizeEvent(QResizeEvent*)
{
    // The button's position depends on the width, so it follows every resize.
    placeButton();
}

void AccountRow::themeChanged()
{
    // A new theme can change fonts and line height, so the height is asked for again, the button
    // is moved and the row is repainted.
    updateGeometry();
    placeButton();
    update();
}

namespace {
struct RowData {
    Account account;
    bool expanded;
    bool expandable;
    bool hasOpen;
    bool hasToggle;
};

RowData rowData(const QModelIndex& index)
{
    RowData d;
    d.account = index.data(AccountRowDelegate::AccountRole).value<Account>();
    d.expanded = index.data(AccountRowDelegate::ExpandedRole).toBool();
    d.expandable = index.data(AccountRowDelegate::ExpandableRole).toBool();
    d.hasOpen = index.data(AccountRowDelegate::HasOpenRole).toBool();
    const QVariant toggle = index.data(AccountRowDelegate::HasToggleRole);
    // When the model does not give HasToggleRole, the row can toggle exactly when it is
    // expandable.
    d.hasToggle = toggle.isValid() ? toggle.toBool() : d.expandable;
    return d;
}
} // namespace

void AccountRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const RowData d = rowData(index);
    // The theme is resolved from the view, so a ThemeScope above the view also restyles its rows.
    const AppTheme& theme = currentTheme(option.widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const AccountRowPaint::Geometry g =
        AccountRowPaint::geometry(theme, d.account, d.expanded, d.expandable, d.hasOpen, option.rect);
    // The option only says that the row is hovered, not where, so the cursor is mapped into the
    // view widget to test it against the button. Without a widget, the cursor stays at (0, 0).
    QPoint cursor;
    if (option.widget)
        cursor = option.widget->mapFromGlobal(QCursor::pos());
    const bool overButton = !g.openButton.isEmpty() && g.openButton.contains(cursor);
    const bool reacts = d.expandable ? d.hasToggle : d.hasOpen;
    AccountRowPaint::paint(*painter, theme, d.account, d.expanded, d.expandable, d.hasOpen, option.rect,
                           hovered && reacts && !overButton);
    // The delegate has no real widget per item, so it draws the button itself, highlighted only
    // while the pointer is over it.
    if (!g.openButton.isEmpty())
        AccountRowPaint::paintOpenButton(*painter, theme, g.openButton, hovered && overButton);
    painter->restore();
}

QSize AccountRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const RowData d = rowData(index);
    const AppTheme& theme = currentTheme(option.widget);
    int width = option.rect.width();
    if (auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        width = view->viewport()->width();
    // A floor of 200 keeps the title wrap measured at a sensible width before the view is laid
    // out.
    width = std::max(width, 200);
    const auto g = AccountRowPaint::geometry(theme, d.account, d.expanded, d.expandable, d.hasOpen,
                                             QRect(0, 0, width, 0));
    // The view stretches rows to its width; asking for it all would only
    // bring a horizontal scroll bar.
    return {200, g.height};
}

void AccountRowDelegate::tap(const QModelIndex& index)
{
    const RowData d = rowData(index);
    if (d.expandable) {
        if (d.hasToggle)
            emit toggleRequested(index);
    } else if (d.hasOpen) {
        emit openRequested(index);
    }
}

bool AccountRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    // Only releases are handled; presses and other events still get the view's default handling.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() != Qt::LeftButton || !option.rect.contains(e->position().toPoint()))
        return false;
    const RowData d = rowData(index);
    const auto g = AccountRowPaint::geometry(currentTheme(option.widget), d.account, d.expanded, d.expandable,
                                             d.hasOpen, option.rect);
    // A click on the document button opens the account even on a row that a tap would toggle;
    // anywhere else the click is a tap.
    if (!g.openButton.isEmpty() && g.openButton.contains(e->position()))
        emit openRequested(index);
    else
        tap(index);
    // Returning true consumes the release, so the view does not handle it again.
    return true;
}

bool AccountRowDelegate::keyPressed(const QKeyEvent& key, const QModelIndex& index)
{
    const RowData d = rowData(index);
    switch (key.key()) {
    case Qt::Key_Right:
    case Qt::Key_Left:
        // Only a node of the full tree opens and closes in place.
        if (!d.expandable || !d.hasToggle)
            return false;
        // Right toggles only a closed node and Left only an open one: expanded false with Right
        // gives false == false. The other key is still consumed, so the view does not act on it.
        if (d.expanded == (key.key() == Qt::Key_Left))
            emit toggleRequested(index);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On a row that has an open action, Enter opens it even when a tap would toggle; any other
        // row falls back to the tap.
        if (d.hasOpen)
            emit openRequested(index);
        else
            tap(index);
        return true;
    case Qt::Key_Space:
        tap(index);
        return true;
    default:
        return false;
    }
}

bool AccountRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip) {
        const RowData d = rowData(index);
        const auto g = AccountRowPaint::geometry(currentTheme(view), d.account, d.expanded, d.expandable,
                                                 d.hasOpen, option.rect);
        // The document tooltip applies only over the button's area; elsewhere the base class shows
        // the model's own tooltip, if it has one.
        if (!g.openButton.isEmpty() && g.openButton.contains(event->pos())) {
            QToolTip::showText(event->globalPos(), AccountRowPaint::openTooltip(d.account), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace ui

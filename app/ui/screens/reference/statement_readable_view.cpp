/*
 * Shows a financial statement as a flat list that can be read and folded. StatementRowsModel turns
 * sections into rows: one header per section, then, while the section is open, its lines and its
 * optional subtotal, and a source row at the end. StatementRowDelegate measures and paints each
 * row with layoutRow, the one place where the sizes are computed. It caches the width of the code
 * column for each font. StatementReadableView wires model and delegate together and toggles a
 * section when its header is clicked, or chosen with Return, Enter or Space.
 */
#include "statement_readable_view.h"

#include "core/theme/spacing.h"
#include "ui/kit/chip.h"
#include "ui/kit/icon.h"
#include "ui/kit/paint.h"
#include "ui/kit/text_lines.h"
#include "ui/theme/theme_scope.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

using Kind = StatementRowsModel::Kind;

// A section's subtotal is set in italics.
QFont subtotalFont(const AppTheme& t)
{
    // Subtotal rows use this italic font for wrapping and drawing, but BodyMedium's line height
    // for their height.
    QFont font = t.font(TextStyle::BodyMedium);
    font.setItalic(true);
    return font;
}

constexpr double viewMargin = Spacing::md;
constexpr double rowSide = Spacing::md;
constexpr double headerPadding = Spacing::sm;
constexpr double linePadding = Spacing::xxs;
constexpr double sectionEnd = Spacing::xs;
constexpr double partGap = Spacing::sm;
// The smallest width of the code column; wider codes widen it for the whole statement.
constexpr double codeWidth = 40;
constexpr double sourceGap = Spacing::md;
constexpr double cardPadding = Spacing::md;
constexpr double sourceTitleGap = Spacing::xxs;

// Where the parts of one row go, for a view of `width`. `box` is the row
// inside the view's margins and the end-of-section gap: what a header's
// hover layer covers, or the source card.
struct RowLayout {
    // Geometry of one row in row-local coordinates. `height` adds to `box` the first row's top
    // margin, the source gap, the end-of-section gap and the last row's bottom margin. `codeWidth`
    // and `chip` are set only for lines, and `sourceLines` only for the source row.
    Kind kind = Kind::Header;
    QRectF box;
    double height = 0;
    double codeWidth = 0;
    QSize chip;
    double textLeft = 0;
    double textWidth = 0;
    QStringList lines;
    QStringList sourceLines;
};

// sizeHint and paint both call this, so the size that is measured and the layout that is painted
// always agree. paint shifts `box` by the row's top-left corner.
RowLayout layoutRow(const AppTheme& t, const QModelIndex& index, double width, double codeColumn)
{
    RowLayout l;
    l.kind = Kind(index.data(StatementRowsModel::KindRole).toInt());
    const bool first = index.row() == 0;
    const bool last = index.row() == index.model()->rowCount() - 1;
    // Widths are clamped to at least 1 so that a very narrow view never passes a zero or negative
    // width to wrapLines.
    const double boxWidth = std::max(1.0, width - 2 * viewMargin);
    const double icon = t.iconSize();
    const QString text = index.data().toString();
    double content = 0;
    double padding = linePadding;
    switch (l.kind) {
    case Kind::Header:
        padding = headerPadding;
        l.textLeft = rowSide;
        // The chevron and its gap are taken from the title's width, so a long title wraps before
        // it reaches the icon.
        l.textWidth = boxWidth - 2 * rowSide - partGap - icon;
        l.lines = ui::wrapLines(text, t.font(TextStyle::TitleMedium), std::max(1.0, l.textWidth));
        // A header is never shorter than the icon, so the chevron fits next to one short line.
        content = std::max(l.lines.size() * t.lineHeight(TextStyle::TitleMedium), icon);
        break;
    case Kind::Line: {
        l.codeWidth = codeColumn;
        if (index.data(StatementRowsModel::ContraRole).toBool())
            l.chip = ui::Chip::plainSize(t, QStringLiteral("déductif"));
        l.textLeft = rowSide + l.codeWidth + partGap;
        // With width 400 and no chip, boxWidth is 368, textLeft is 16 + 40 + 12 = 68, and
        // textWidth is 368 − 68 − 16 = 284. A "déductif" chip takes its width plus 12 more.
        l.textWidth = boxWidth - l.textLeft - rowSide - (l.chip.isEmpty() ? 0 : l.chip.width() + partGap);
        l.lines = ui::wrapLines(text, t.font(TextStyle::BodyMedium), std::max(1.0, l.textWidth));
        // The row is as tall as the tallest of the code line, the wrapped label and the chip.
        content = std::max({t.lineHeight(TextStyle::LabelLarge),
                            l.lines.size() * t.lineHeight(TextStyle::BodyMedium), double(l.chip.height())});
        break;
    }
    case Kind::Subtotal:
        l.textLeft = rowSide;
        l.textWidth = boxWidth - 2 * rowSide;
        l.lines = ui::wrapLines(text, subtotalFont(t), std::max(1.0, l.textWidth));
        content = l.lines.size() * t.lineHeight(TextStyle::BodyMedium);
        break;
    case Kind::Source:
        padding = cardPadding;
        l.textLeft = cardPadding + icon + Spacing::md;
        l.textWidth = boxWidth - l.textLeft - cardPadding;
        l.sourceLines = ui::wrapLines(text, t.font(TextStyle::BodyMedium), std::max(1.0, l.textWidth));
        // The card holds the "Source" title line, a small gap, then the wrapped reference; the
        // icon sets the smallest height.
        content = std::max(icon, t.lineHeight(TextStyle::BodyLarge) + sourceTitleGap +
                                     l.sourceLines.size() * t.lineHeight(TextStyle::BodyMedium));
        break;
    }
    // Only the first row carries the view's top margin, and only the source row adds the gap above
    // its card.
    const double top = (first ? viewMargin : 0) + (l.kind == Kind::Source ? sourceGap : 0);
    // The height is rounded up so that it stays whole when sizeHint turns it into an int.
    l.box = QRectF(viewMargin, top, boxWidth, std::ceil(content + 2 * padding));
    const double end = index.data(StatementRowsModel::LastOfSectionRole).toBool() ? sectionEnd : 0;
    // For example, a middle line row with content 20 that ends its open section gets a box of
    // ceil(20 + 8) = 28 and a height of 28 + 8 = 36.
    l.height = l.box.bottom() + end + (last ? viewMargin : 0);
    return l;
}

} // namespace

StatementRowsModel::StatementRowsModel(const FinancialStatement& statement, QObject* parent)
    : QAbstractListModel(parent)
    , _statement(statement)
    , _open(statement.sections.size(), true)
{
    buildRows();
}

// The rows a section shows while it is open: its lines in order, then the subtotal when there is
// one. Non-line rows use −1 as their line.
QList<StatementRowsModel::Row> StatementRowsModel::sectionRows(int section) const
{
    QList<Row> rows;
    const StatementSection& s = _statement.sections[section];
    for (int line = 0; line < s.lines.size(); ++line)
        rows.append({Kind::Line, section, line});
    if (s.subtotal)
        rows.append({Kind::Subtotal, section, -1});
    return rows;
}

// A closed section contributes only its header. The source row has section −1 and exists only when
// sourceRef is not empty.
void StatementRowsModel::buildRows()
{
    _rows.clear();
    for (int section = 0; section < _statement.sections.size(); ++section) {
        _rows.append({Kind::Header, section, -1});
        if (_open[section])
            _rows.append(sectionRows(section));
    }
    if (!_statement.sourceRef.isEmpty())
        _rows.append({Kind::Source, -1, -1});
}

// A linear scan; it returns −1 for a section with no header, such as −1 or any number out of
// range.
int StatementRowsModel::headerRow(int section) const
{
    for (int row = 0; row < _rows.size(); ++row)
        if (_rows[row].kind == Kind::Header && _rows[row].section == section)
            return row;
    return -1;
}

int StatementRowsModel::sectionOf(int row) const
{
    // This gives −1 both for a row out of range and for the source row.
    return row >= 0 && row < _rows.size() ? _rows[row].section : -1;
}

// Only the section's own rows come and go, so the rest of the list keeps its layout.
void StatementRowsModel::toggle(int section)
{
    const int header = headerRow(section);
    if (header < 0)
        return;
    const QList<Row> content = sectionRows(section);
    const QModelIndex headerIndex = index(header);
    // A section with no lines and no subtotal only flips its flag; no rows move, but the header
    // still repaints its chevron and its open or closed text.
    if (content.isEmpty()) {
        _open[section] = !_open[section];
        emit dataChanged(headerIndex, headerIndex);
        return;
    }
    // An open section's rows follow its header directly. For example, with the header at row 3,
    // two lines and a subtotal, rows 4 to 6 come and go.
    const int first = header + 1;
    const int lastRow = header + int(content.size());
    if (_open[section]) {
        // Qt requires the begin call before `_rows` changes and the end call after it, or attached
        // views read rows that are out of step.
        beginRemoveRows({}, first, lastRow);
        _open[section] = false;
        _rows.remove(first, content.size());
        endRemoveRows();
    } else {
        beginInsertRows({}, first, lastRow);
        _open[section] = true;
        // The rows are inserted one by one at first + i, keeping the order sectionRows gave them.
        for (qsizetype i = 0; i < content.size(); ++i)
            _rows.insert(first + i, content[i]);
        endInsertRows();
    }
    // The header row number never changes during a toggle, so `headerIndex` is still valid for
    // repainting the chevron and the accessible text.
    emit dataChanged(headerIndex, headerIndex);
}

int StatementRowsModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant StatementRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const Row& row = _rows[index.row()];
    // `section` is null only for the source row, and `line` is set only for line rows, the only
    // kind that dereferences it.
    const StatementSection* section = row.section >= 0 ? &_statement.sections[row.section] : nullptr;
    const StatementLine* line = row.kind == Kind::Line ? &section->lines[row.line] : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        switch (row.kind) {
        case Kind::Header:
            return section->title;
        case Kind::Line:
            return line->label;
        case Kind::Subtotal:
            // The dereference holds because buildRows and sectionRows make a subtotal row only
            // when the section has a subtotal.
            return *section->subtotal;
        case Kind::Source:
            return _statement.sourceRef;
        }
        return {};
    case Qt::AccessibleTextRole:
        switch (row.kind) {
        case Kind::Header:
            return section->title +
                   (_open[row.section] ? QStringLiteral(", ouverte") : QStringLiteral(", fermée"));
        case Kind::Line:
            return line->code + u' ' + line->label +
                   (line->isContra ? QStringLiteral(", déductif") : QString());
        case Kind::Subtotal:
            return *section->subtotal;
        case Kind::Source:
            return QStringLiteral("Source : ") + _statement.sourceRef;
        }
        return {};
    case KindRole:
        // The kind travels as an int; readers cast it back with Kind(...).
        return int(row.kind);
    case CodeRole:
        return line ? line->code : QString();
    case ContraRole:
        return line && line->isContra;
    case OpenRole:
        return row.section >= 0 && _open[row.section];
    case LastOfSectionRole: {
        // The open section's last row, or its header when it has no rows.
        if (row.section < 0 || !_open[row.section])
            return false;
        const int next = index.row() + 1;
        // For example, with a header at 3, lines at 4 and 5, a subtotal at 6 and the next header
        // at 7, only row 6 answers true.
        return next >= _rows.size() || _rows[next].section != row.section;
    }
    default:
        return {};
    }
}

// Codes come from every section, open or closed, so folding a section never changes the width of
// the code column.
QStringList StatementRowsModel::lineCodes() const
{
    QStringList codes;
    for (const StatementSection& section : _statement.sections)
        for (const StatementLine& line : section.lines)
            codes << line.code;
    return codes;
}

double StatementRowDelegate::codeColumnWidth(const AppTheme& t, const QModelIndex& index) const
{
    const QFont font = t.font(TextStyle::LabelLarge);
    // The measured width is reused until the LabelLarge font's key changes, for example after a
    // theme change.
    if (font.key() == _codeFont)
        return _codeColumn;
    const QFontMetricsF metrics(font);
    double widest = codeWidth;
    if (auto* model = qobject_cast<const StatementRowsModel*>(index.model()))
        for (const QString& code : model->lineCodes())
            // Wide enough for the glyphs' ink, which may pass the advance ("VA").
            widest = std::max({widest, metrics.horizontalAdvance(code), metrics.boundingRect(code).right()});
    _codeFont = font.key();
    // The width is rounded up so that whole pixels always cover the widest code.
    _codeColumn = std::ceil(widest);
    return _codeColumn;
}

QSize StatementRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The width used for measuring is never below 200, matching the width that is returned.
    const AppTheme& t = ui::currentTheme(option.widget);
    // Rows stretch to the view's width; asking for it all would only bring a horizontal scroll bar.
    return QSize(200, int(std::ceil(layoutRow(t, index, std::max(200.0, ui::RowListView::rowWidth(option)),
                                              codeColumnWidth(t, index))
                                        .height)));
}

//  header:   |16| title (wrapping) |12| chevron |16|        12 above and below
//  line:     |16| code ≥ 40, the widest of the statement |12| label (wrapping) [|12| déductif] |16|
//            4 above and below
//  subtotal: |16| subtotal, muted (wrapping) |16|
//  source:   16 gap, then a card: |16| icon |16| "Source" / reference, muted |16|
// The whole list stands in a margin of 16; an open section ends with 8.
void StatementRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const AppTheme& t = ui::currentTheme(option.widget);
    // The layout is computed again from the row's real width rather than kept from sizeHint.
    const RowLayout l = layoutRow(t, index, option.rect.width(), codeColumnWidth(t, index));
    const QRectF box = l.box.translated(option.rect.topLeft());
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (l.kind) {
    case Kind::Header: {
        const bool hovered = option.state & QStyle::State_MouseOver;
        // Pressed counts only while the pointer is still over the header, so dragging off it drops
        // the pressed layer.
        const bool pressed = (option.state & QStyle::State_Sunken) && hovered;
        const double layer = ui::paint::stateOpacity(hovered, pressed);
        // A zero opacity paints no layer at all.
        if (layer > 0)
            p.fillRect(box, ui::paint::withAlpha(t.color(ColorRole::OnSurface), layer));
        const double lineHeight = t.lineHeight(TextStyle::TitleMedium);
        // The wrapped title block is centred vertically in the box, like the chevron.
        const double top = box.center().y() - l.lines.size() * lineHeight / 2;
        p.setFont(t.font(TextStyle::TitleMedium));
        p.setPen(t.color(ColorRole::OnSurface));
        ui::drawLines(p, l.lines, box.left() + l.textLeft, top, l.textWidth, lineHeight);
        const double icon = t.iconSize();
        const bool open = index.data(StatementRowsModel::OpenRole).toBool();
        // The chevron points up while the section is open and down while it is closed, and sits
        // rowSide from the right edge.
        ui::Icon::paint(p, QRectF(box.right() - rowSide - icon, box.center().y() - icon / 2, icon, icon),
                        open ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
                        false, t.color(ColorRole::OnSurfaceVariant));
        break;
    }
    case Kind::Line: {
        // The code and the first label line share the same top, and the code takes one LabelLarge
        // line in the code column.
        const double top = box.top() + linePadding;
        p.setFont(t.font(TextStyle::LabelLarge));
        p.setPen(t.color(ColorRole::Primary));
        p.drawText(QRectF(box.left() + rowSide, top, l.codeWidth, t.lineHeight(TextStyle::LabelLarge)),
                   Qt::AlignLeft | Qt::AlignVCenter, index.data(StatementRowsModel::CodeRole).toString());
        p.setFont(t.font(TextStyle::BodyMedium));
        p.setPen(t.color(ColorRole::OnSurface));
        ui::drawLines(p, l.lines, box.left() + l.textLeft, top, l.textWidth,
                      t.lineHeight(TextStyle::BodyMedium));
        if (!l.chip.isEmpty())
            ui::Chip::paintPlain(p,
                                 QRectF(QPointF(box.right() - rowSide - l.chip.width(),
                                                box.center().y() - l.chip.height() / 2.0),
                                        QSizeF(l.chip)),
                                 t, QStringLiteral("déductif"));
        break;
    }
    case Kind::Subtotal:
        p.setFont(subtotalFont(t));
        p.setPen(t.color(ColorRole::MutedText));
        ui::drawLines(p, l.lines, box.left() + l.textLeft, box.top() + linePadding, l.textWidth,
                      t.lineHeight(TextStyle::BodyMedium));
        break;
    case Kind::Source: {
        const CardStyle& card = t.components.card;
        // The border is drawn half its width inside the box, so the whole stroke stays within the
        // row.
        const double half = card.borderWidth / 2;
        p.setPen(QPen(t.color(card.borderColor), card.borderWidth));
        p.setBrush(t.color(card.background));
        p.drawPath(ui::paint::roundedRect(box.adjusted(half, half, -half, -half), card.radius));
        const double icon = t.iconSize();
        ui::Icon::paint(p, QRectF(box.left() + cardPadding, box.top() + cardPadding, icon, icon),
                        QStringLiteral("description"), false, t.color(ColorRole::OnSurfaceVariant));
        const double left = box.left() + l.textLeft;
        double top = box.top() + cardPadding;
        p.setFont(t.font(TextStyle::BodyLarge));
        p.setPen(t.color(ColorRole::OnSurface));
        // drawLines returns the y below the lines it drew, so the reference starts sourceTitleGap
        // under the title.
        top = ui::drawLines(p, {QStringLiteral("Source")}, left, top, l.textWidth,
                            t.lineHeight(TextStyle::BodyLarge));
        p.setFont(t.font(TextStyle::BodyMedium));
        p.setPen(t.color(ColorRole::MutedText));
        ui::drawLines(p, l.sourceLines, left, top + sourceTitleGap, l.textWidth,
                      t.lineHeight(TextStyle::BodyMedium));
        break;
    }
    }
    p.restore();
}

StatementReadableView::StatementReadableView(const FinancialStatement& statement, QWidget* parent)
    : RowListView(parent)
    , _model(new StatementRowsModel(statement, this))
{
    setObjectName(QStringLiteral("statementReadable"));
    setAccessibleName(statement.title);
    // Rows are measured in batches between frames: the first screenful shows at once.
    setLayoutMode(QListView::Batched);
    setModel(_model);
    setItemDelegate(new StatementRowDelegate(this));
    // An arrow cursor is set on the viewport, including over the headers that can be clicked.
    viewport()->setCursor(Qt::ArrowCursor);
}

QRect StatementReadableView::headerRect(int section) const
{
    // A section with no header gives row −1; the index for it is invalid, and visualRect returns
    // an empty rectangle.
    return visualRect(_model->index(_model->headerRow(section)));
}

QStringList StatementReadableView::shownTexts() const
{
    // Lists the texts the rows show, in row order: closed sections give only their title. A line
    // gives its code, its label and, when contra, "déductif"; the source row gives "Source" and
    // the reference.
    QStringList texts;
    for (int row = 0; row < _model->rowCount(); ++row) {
        const QModelIndex index = _model->index(row);
        switch (Kind(index.data(StatementRowsModel::KindRole).toInt())) {
        case Kind::Line:
            texts << index.data(StatementRowsModel::CodeRole).toString() << index.data().toString();
            if (index.data(StatementRowsModel::ContraRole).toBool())
                texts << QStringLiteral("déductif");
            break;
        case Kind::Source:
            texts << QStringLiteral("Source") << index.data().toString();
            break;
        default:
            texts << index.data().toString();
        }
    }
    return texts;
}

void StatementReadableView::activate(const QModelIndex& index)
{
    // Only header rows fold; activating a line, a subtotal or the source row does nothing.
    if (!index.isValid() || Kind(index.data(StatementRowsModel::KindRole).toInt()) != Kind::Header)
        return;
    _model->toggle(_model->sectionOf(index.row()));
    // The header keeps its row number through the toggle, so `index` still points at it when it is
    // made current.
    setCurrentIndex(index);
}

void StatementReadableView::keyPressEvent(QKeyEvent* event)
{
    const bool activates =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // Return, Enter or Space on any valid row is consumed here and never reaches the base view,
    // even when that row is not a header.
    if (activates && currentIndex().isValid()) {
        activate(currentIndex());
        return;
    }
    RowListView::keyPressEvent(event);
}

void StatementReadableView::mousePressEvent(QMouseEvent* event)
{
    // The press point is kept so that the release can tell whether it ended on the same row.
    _pressPosition = event->position().toPoint();
    RowListView::mousePressEvent(event);
}

void StatementReadableView::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click counts only when the press and the release fall on the same valid row; dragging to
    // another row toggles nothing.
    const bool wasPressed = index.isValid() && index == indexAt(_pressPosition);
    RowListView::mouseReleaseEvent(event);
    // Only the left button toggles; other buttons still reach the base view's handling.
    if (wasPressed && event->button() == Qt::LeftButton)
        activate(index);
}

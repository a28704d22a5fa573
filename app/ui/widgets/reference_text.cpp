#include "reference_text.h"

#include "core/content/reference_document.h"
#include "core/theme/spacing.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>

#include <cmath>
#include <memory>

namespace ui {

namespace {

// One block or cell as assistive technologies read it.
class ItemAccessible : public QAccessibleInterface {
public:
    ItemAccessible(QAccessibleInterface* parent, QWidget* widget, ReferenceText::AccessibleItem item)
        : _parent(parent)
        , _widget(widget)
        , _item(std::move(item))
    {
    }
    bool isValid() const override { return _widget; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return _parent->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return _parent; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? _item.text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return _parent->rect(); }
    QAccessible::Role role() const override
    {
        return _item.heading ? QAccessible::Heading : QAccessible::StaticText;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.selectable = true;
        return s;
    }

private:
    QAccessibleInterface* _parent;
    QPointer<QWidget> _widget;
    ReferenceText::AccessibleItem _item;
};

// The document as a list of its blocks: headings are headings, and each grid
// cell reads as its header, " : " and its text.
class ReferenceTextAccessible : public QAccessibleWidget {
public:
    explicit ReferenceTextAccessible(ReferenceText* w)
        : QAccessibleWidget(w, QAccessible::Document)
    {
    }
    ~ReferenceTextAccessible() override { clear(); }

    int childCount() const override { return int(items().size()); }
    QAccessibleInterface* child(int index) const override
    {
        refresh();
        return index >= 0 && index < _children.size() ? QAccessible::accessibleInterface(_children[index])
                                                      : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        refresh();
        for (int i = 0; i < _children.size(); ++i)
            if (QAccessible::accessibleInterface(_children[i]) == child)
                return i;
        return -1;
    }

private:
    QList<ReferenceText::AccessibleItem> items() const
    {
        return static_cast<ReferenceText*>(widget())->accessibleItems();
    }
    void clear() const
    {
        for (QAccessible::Id id : std::as_const(_children))
            QAccessible::deleteAccessibleInterface(id);
        _children.clear();
    }
    // Children follow the current table forms.
    void refresh() const
    {
        const QList<ReferenceText::AccessibleItem> now = items();
        QStringList texts;
        for (const auto& item : now)
            texts << item.text;
        if (texts == _texts && _children.size() == now.size())
            return;
        clear();
        _texts = texts;
        auto* self = const_cast<ReferenceTextAccessible*>(this);
        for (const auto& item : now)
            _children << QAccessible::registerAccessibleInterface(new ItemAccessible(self, widget(), item));
    }

    mutable QList<QAccessible::Id> _children;
    mutable QStringList _texts;
};

QAccessibleInterface* referenceTextFactory(const QString&, QObject* object)
{
    if (auto* text = qobject_cast<ReferenceText*>(object))
        return new ReferenceTextAccessible(text);
    return nullptr;
}

QEvent::Type fillEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

constexpr double headingGap = Spacing::xl;
constexpr double blockGap = Spacing::sm;
constexpr double boxPadding = Spacing::sm;
constexpr double boxRadius = 8;
constexpr double cellPadding = Spacing::xs;
// Characters laid out per turn of the event loop once the first frame is
// shown: a few milliseconds of shaping each.
constexpr int layoutSliceLength = 32 * 1024;

QTextCharFormat charFormat(const AppTheme& theme, TextStyle style, const QColor& color)
{
    QTextCharFormat f;
    f.setFont(theme.font(style));
    f.setForeground(color);
    return f;
}

QTextBlockFormat blockFormat(const AppTheme& theme, TextStyle style, double topMargin)
{
    QTextBlockFormat f;
    f.setTopMargin(topMargin);
    f.setBottomMargin(0);
    f.setLineHeight(theme.lineHeight(style), QTextBlockFormat::MinimumHeight);
    return f;
}

// Inserts plain text; "\n" become line breaks inside the block.
void insertPlain(QTextCursor& cursor, const QString& text, const QTextCharFormat& format)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    cursor.insertText(t, format);
}

// The empty paragraph Qt keeps after a frame or a table takes no height.
QTextBlockFormat spacerFormat()
{
    QTextBlockFormat f;
    f.setTopMargin(0);
    f.setBottomMargin(0);
    f.setLineHeight(0, QTextBlockFormat::FixedHeight);
    return f;
}

QTextCharFormat spacerCharFormat()
{
    QTextCharFormat f;
    QFont font;
    font.setPixelSize(1);
    f.setFont(font);
    return f;
}
} // namespace

ReferenceText::ReferenceText(const QString& text, const std::optional<QString>& accountNumber,
                             QWidget* parent)
    : Themed<QTextEdit>(parent)
    , _blocks(ReferenceDocument::parse(text, accountNumber))
{
    setObjectName(QStringLiteral("ReferenceText"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Read-only: the keyboard selects from an invisible caret.
    setCursorWidth(0);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setUndoRedoEnabled(false);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    viewport()->setCursor(Qt::IBeamCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    static const bool accessible = [] {
        QAccessible::installFactory(referenceTextFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    // An interface cached while the base class was being built would be the plain editor's.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(this);
        cached && cached->role() != QAccessible::Document)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
    // Filled once the page around it has settled its width (see fill()).
    QCoreApplication::postEvent(this, new QEvent(fillEventType()), Qt::LowEventPriority);
    // Any selection made otherwise than by dragging (keys, select all) is copied as selected.
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        if (!_dragging)
            _dragAnchor = _dragPosition = -1;
    });
}

bool ReferenceText::event(QEvent* event)
{
    if (event->type() == fillEventType()) {
        fill();
        return true;
    }
    return Themed<QTextEdit>::event(event);
}

// A long text takes as long to lay out as all the rest of its page: the
// document is filled only once the page has given this view its width, so
// that it is laid out once rather than at each width the page passes
// through while it opens. The request is queued behind the page's layout;
// a paint that comes first fills it at once.
void ReferenceText::fill()
{
    if (_filled)
        return;
    _filled = true;
    _grid = formsFor(viewport()->width());
    rebuild();
    // A view that shows nothing yet gets no paint to start the layout after.
    if (visibleRegion().isEmpty())
        queueLayoutSlice();
}

void ReferenceText::queueLayoutSlice()
{
    if (_laidOut || _sliceQueued)
        return;
    _sliceQueued = true;
    QTimer::singleShot(0, this, &ReferenceText::layOutSlice);
}

// Lays out the next slice of the document, and once the whole of it is laid
// out lets the page take its real height.
void ReferenceText::layOutSlice()
{
    _sliceQueued = false;
    if (_laidOut)
        return;
    QTextDocument* doc = document();
    _laidOutTo += layoutSliceLength;
    if (_laidOutTo < doc->characterCount()) {
        // Qt lays out the document down to a block to tell where it stands.
        doc->documentLayout()->blockBoundingRect(doc->findBlock(_laidOutTo));
        queueLayoutSlice();
        return;
    }
    _laidOut = true;
    _heights.clear();
    updateGeometry();
}

bool ReferenceText::showsGrid(qsizetype columns, double width, double textScale)
{
    if (!std::isfinite(width))
        return true;
    return width / std::max<qsizetype>(1, columns) >= cardThreshold(textScale);
}

QList<bool> ReferenceText::formsFor(double width) const
{
    QList<bool> forms;
    const double scale = theme().textScale;
    for (const ReferenceBlock& block : _blocks)
        if (const auto* table = std::get_if<ReferenceTable>(&block))
            forms << showsGrid(table->headers.size(), width, scale);
    return forms;
}

void ReferenceText::rebuild()
{
    const AppTheme& t = theme();
    const ReaderColors& reader = t.readerColors;
    const QColor onSurface = t.color(ColorRole::OnSurface);
    const QColor outline = t.color(ColorRole::Outline);
    _builtScale = t.textScale;
    _boxes.clear();
    _heights.clear();

    QTextDocument* doc = document();
    _dragAnchor = _dragPosition = -1;
    // Until the document has been laid out whole, it is built with no page
    // size: given its size back, Qt lays it out lazily, as far as it is drawn,
    // rather than all of it at the end of the edit.
    const QSizeF pageSize = doc->pageSize();
    if (!_laidOut)
        doc->setPageSize(QSizeF(0, 0));
    doc->clear();
    doc->setDefaultFont(t.font(TextStyle::BodyLarge));
    QPalette p = palette();
    p.setColor(QPalette::Text, onSurface);
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);

    const QTextCharFormat body = charFormat(t, TextStyle::BodyLarge, onSurface);
    const QTextCharFormat heading = charFormat(t, TextStyle::TitleLarge, reader.headingAccent);
    const QTextCharFormat header = charFormat(t, TextStyle::TitleMedium, reader.headingAccent);

    QTextCursor cursor(doc);
    // One edit: the layout hears of the whole document once, not of each insertion.
    QTextCursor edit(doc);
    edit.beginEditBlock();
    // Whether the cursor stands in an empty paragraph that the next block may use.
    bool freshBlock = true;
    // A document starts with a paragraph, which stays empty before a leading frame or table.
    QList<QTextBlock> spacers{doc->begin()};
    int tableIndex = 0;
    // Qt drops the top margin of a paragraph that follows a frame or a
    // table, so that gap goes below the frame instead.
    QTextFrame* lastFrame = nullptr;
    auto textBlock = [&](double gap, TextStyle style, const QTextCharFormat& format, const QString& text,
                         int headingLevel) {
        if (lastFrame && freshBlock) {
            QTextFrameFormat ff = lastFrame->frameFormat();
            ff.setBottomMargin(ff.bottomMargin() + gap);
            lastFrame->setFrameFormat(ff);
            gap = 0;
        }
        lastFrame = nullptr;
        QTextBlockFormat bf = blockFormat(t, style, gap);
        if (headingLevel > 0)
            bf.setHeadingLevel(headingLevel);
        if (freshBlock)
            cursor.setBlockFormat(bf);
        else
            cursor.insertBlock(bf);
        cursor.setBlockCharFormat(format);
        insertPlain(cursor, text, format);
        freshBlock = false;
    };
    auto frameFormat = [&](double top, double bottom) {
        QTextFrameFormat f;
        f.setBorder(0);
        f.setPadding(boxPadding);
        f.setTopMargin(top);
        f.setBottomMargin(bottom);
        f.setLeftMargin(0);
        f.setRightMargin(0);
        return f;
    };
    // After a frame or a table the cursor goes to the paragraph that follows it.
    auto leave = [&] {
        cursor = doc->rootFrame()->lastCursorPosition();
        spacers << cursor.block();
        freshBlock = true;
    };
    auto frameStart = [&](QTextFrame* frame) { return frame->firstCursorPosition(); };

    for (qsizetype i = 0; i < _blocks.size(); ++i) {
        const ReferenceBlock& block = _blocks[i];
        const bool isHeading = std::holds_alternative<ReferenceHeading>(block);
        const double gap = i == 0 ? 0 : (isHeading ? headingGap : blockGap);
        if (const auto* paragraph = std::get_if<ReferenceParagraph>(&block)) {
            textBlock(gap, TextStyle::BodyLarge, body, paragraph->text, 0);
        } else if (const auto* h = std::get_if<ReferenceHeading>(&block)) {
            textBlock(gap, TextStyle::TitleLarge, heading, h->text, 2);
        } else if (const auto* frame = std::get_if<ReferenceFrame>(&block)) {
            QTextFrame* box = cursor.insertFrame(frameFormat(gap, 0));
            _boxes << box;
            QTextCursor inside = frameStart(box);
            inside.setBlockFormat(blockFormat(t, TextStyle::BodyLarge, 0));
            inside.setBlockCharFormat(body);
            insertPlain(inside, frame->text, body);
            leave();
            lastFrame = box;
        } else if (const auto* table = std::get_if<ReferenceTable>(&block)) {
            const qsizetype n = std::max<qsizetype>(1, table->headers.size());
            const bool grid = tableIndex < _grid.size() ? _grid[tableIndex] : true;
            ++tableIndex;
            if (grid) {
                QTextTableFormat tf;
                tf.setBorder(1);
                tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                tf.setBorderBrush(outline);
                tf.setBorderCollapse(true);
                tf.setCellSpacing(0);
                tf.setCellPadding(cellPadding);
                tf.setTopMargin(gap);
                tf.setBottomMargin(0);
                tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
                QList<QTextLength> widths;
                for (qsizetype c = 0; c < n; ++c)
                    widths << QTextLength(QTextLength::PercentageLength, 100.0 / n);
                tf.setColumnWidthConstraints(widths);
                tf.setHeaderRowCount(1);
                QTextTable* grid = cursor.insertTable(int(table->rows.size() + 1), int(n), tf);
                for (qsizetype c = 0; c < n; ++c) {
                    QTextTableCell cell = grid->cellAt(0, int(c));
                    QTextTableCellFormat cf = cell.format().toTableCellFormat();
                    cf.setBackground(reader.headingBackground);
                    cf.setVerticalAlignment(QTextCharFormat::AlignTop);
                    cell.setFormat(cf);
                    QTextCursor cc = cell.firstCursorPosition();
                    cc.setBlockFormat(blockFormat(t, TextStyle::TitleMedium, 0));
                    insertPlain(cc, table->headers.value(c), header);
                }
                for (qsizetype r = 0; r < table->rows.size(); ++r)
                    for (qsizetype c = 0; c < n; ++c) {
                        QTextTableCell cell = grid->cellAt(int(r + 1), int(c));
                        QTextTableCellFormat cf = cell.format().toTableCellFormat();
                        cf.setVerticalAlignment(QTextCharFormat::AlignTop);
                        cell.setFormat(cf);
                        QTextCursor cc = cell.firstCursorPosition();
                        cc.setBlockFormat(blockFormat(t, TextStyle::BodyLarge, 0));
                        insertPlain(cc, table->rows[r].value(c), body);
                    }
                leave();
                lastFrame = grid;
            } else if (table->rows.isEmpty()) {
                textBlock(gap, TextStyle::TitleMedium, charFormat(t, TextStyle::TitleMedium, onSurface),
                          table->headers.join(QStringLiteral(" · ")), 0);
            } else {
                for (qsizetype r = 0; r < table->rows.size(); ++r) {
                    QTextFrame* card = cursor.insertFrame(frameFormat(r == 0 ? gap : 0, blockGap));
                    _boxes << card;
                    QTextCursor inside = frameStart(card);
                    for (qsizetype c = 0; c < n; ++c) {
                        QTextBlockFormat hf = blockFormat(t, TextStyle::TitleMedium, c == 0 ? 0 : blockGap);
                        if (c == 0)
                            inside.setBlockFormat(hf);
                        else
                            inside.insertBlock(hf);
                        insertPlain(inside, table->headers.value(c), header);
                        inside.insertBlock(blockFormat(t, TextStyle::BodyLarge, 0));
                        insertPlain(inside, table->rows[r].value(c), body);
                    }
                    leave();
                    lastFrame = card;
                }
            }
        }
    }
    // Paragraphs that stand only between frames and tables take no space.
    for (QTextBlock spacer : spacers) {
        if (!spacer.isValid() || spacer.length() > 1)
            continue;
        QTextCursor c(spacer);
        c.setBlockFormat(spacerFormat());
        c.setBlockCharFormat(spacerCharFormat());
    }
    edit.endEditBlock();
    if (!_laidOut) {
        _laidOutTo = 0;
        doc->setPageSize(pageSize);
        // A text that fits in one slice is laid out at once: as tall as it is from its first frame.
        _laidOut = doc->characterCount() <= layoutSliceLength;
    }
    updateGeometry();
    viewport()->update();
}

QList<ReferenceText::AccessibleItem> ReferenceText::accessibleItems() const
{
    QList<AccessibleItem> items;
    qsizetype tableIndex = 0;
    for (const ReferenceBlock& block : _blocks) {
        if (const auto* p = std::get_if<ReferenceParagraph>(&block))
            items << AccessibleItem{p->text, false};
        else if (const auto* h = std::get_if<ReferenceHeading>(&block))
            items << AccessibleItem{h->text, true};
        else if (const auto* f = std::get_if<ReferenceFrame>(&block))
            items << AccessibleItem{f->text, false};
        else if (const auto* table = std::get_if<ReferenceTable>(&block)) {
            const bool grid = _grid.value(tableIndex++, true);
            if (grid) {
                for (const QString& h : table->headers)
                    items << AccessibleItem{h, true};
                for (const QStringList& row : table->rows)
                    for (qsizetype c = 0; c < row.size(); ++c)
                        items << AccessibleItem{table->headers.value(c) + QStringLiteral(" : ") + row[c],
                                                false};
            } else if (table->rows.isEmpty()) {
                items << AccessibleItem{table->headers.join(QStringLiteral(" · ")), false};
            } else {
                for (const QStringList& row : table->rows)
                    for (qsizetype c = 0; c < row.size(); ++c) {
                        items << AccessibleItem{table->headers.value(c), false};
                        items << AccessibleItem{row[c], false};
                    }
            }
        }
    }
    return items;
}

int ReferenceText::heightForWidth(int width) const
{
    if (_blocks.isEmpty())
        return 0;
    if (width <= 0)
        width = this->width();
    if (!_laidOut)
        return estimatedHeight(width);
    // A long text takes a while to lay out, and layouts ask for the same few
    // widths again and again: each width is laid out once per document.
    if (const auto cached = _heights.constFind(width); cached != _heights.cend())
        return *cached;
    double height = 0;
    if (document()->textWidth() == width) {
        height = document()->size().height();
    } else {
        // Measured on a copy, so that the shown document keeps its layout.
        std::unique_ptr<QTextDocument> copy(document()->clone());
        copy->setTextWidth(width);
        height = copy->size().height();
    }
    return *_heights.insert(width, static_cast<int>(std::ceil(height)));
}

// About as tall as the filled document will be, without laying it out.
int ReferenceText::estimatedHeight(int width) const
{
    const QFontMetricsF metrics(theme().font(TextStyle::BodyLarge));
    const double lineHeight = theme().lineHeight(TextStyle::BodyLarge);
    const double perLine = std::max(1.0, width / metrics.averageCharWidth());
    double height = 0;
    for (const AccessibleItem& item : accessibleItems())
        height += std::ceil(item.text.size() / perLine) * lineHeight + blockGap;
    return static_cast<int>(std::ceil(height));
}

QSize ReferenceText::sizeHint() const
{
    const int w = width() > 0 ? width() : 600;
    return {w, heightForWidth(w)};
}

QSize ReferenceText::minimumSizeHint() const
{
    return {64, 0};
}

void ReferenceText::resizeEvent(QResizeEvent* event)
{
    // Given a new width before it is laid out whole, the document would be
    // laid out whole at once: it is emptied and built again at that width,
    // to be laid out as it is drawn, as when it was first filled.
    const bool refill = _filled && !_laidOut && event->size().width() != event->oldSize().width();
    if (refill)
        document()->clear();
    Themed<QTextEdit>::resizeEvent(event);
    if (!_filled)
        return;
    const QList<bool> forms = formsFor(viewport()->width());
    if (refill || forms != _grid) {
        _grid = forms;
        rebuild();
    } else {
        updateGeometry();
    }
}

void ReferenceText::themeChanged()
{
    if (!_filled)
        return;
    _grid = formsFor(viewport()->width());
    rebuild();
}

QList<QRectF> ReferenceText::boxRects() const
{
    QList<QRectF> rects;
    for (QTextFrame* box : _boxes)
        rects << boxRect(box);
    return rects;
}

QRectF ReferenceText::boxRect(QTextFrame* box) const
{
    const QTextFrameFormat f = box->frameFormat();
    return document()->documentLayout()->frameBoundingRect(box).adjusted(f.leftMargin(), f.topMargin(),
                                                                         -f.rightMargin(), -f.bottomMargin());
}

// Copies the text between the two ends of the selection as the reader sees
// it: a selection that enters a table stops inside the cell where it ends.
QMimeData* ReferenceText::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    if (_dragAnchor >= 0 && _dragPosition >= 0) {
        start = std::min(_dragAnchor, _dragPosition);
        end = std::max(_dragAnchor, _dragPosition);
    }
    QStringList parts;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
        if (b.blockFormat().lineHeightType() == QTextBlockFormat::FixedHeight &&
            b.blockFormat().lineHeight() == 0)
            continue; // a spacer between two frames
        const int from = std::max(start, b.position()) - b.position();
        const int to = std::min(end, b.position() + b.length() - 1) - b.position();
        if (to < from)
            continue;
        parts << b.text().mid(from, to - from);
    }
    QString text = parts.join(QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void ReferenceText::mousePressEvent(QMouseEvent* event)
{
    _dragAnchor = _dragPosition = -1;
    _dragging = event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier);
    Themed<QTextEdit>::mousePressEvent(event);
    if (_dragging)
        _dragAnchor = _dragPosition = cursorForPosition(event->position().toPoint()).position();
}

void ReferenceText::mouseMoveEvent(QMouseEvent* event)
{
    Themed<QTextEdit>::mouseMoveEvent(event);
    if (_dragging && (event->buttons() & Qt::LeftButton))
        _dragPosition = cursorForPosition(event->position().toPoint()).position();
}

void ReferenceText::mouseReleaseEvent(QMouseEvent* event)
{
    if (_dragging)
        _dragPosition = cursorForPosition(event->position().toPoint()).position();
    Themed<QTextEdit>::mouseReleaseEvent(event);
    _dragging = false;
}

void ReferenceText::mouseDoubleClickEvent(QMouseEvent* event)
{
    _dragAnchor = _dragPosition = -1;
    _dragging = false;
    Themed<QTextEdit>::mouseDoubleClickEvent(event);
}

void ReferenceText::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool paging =
        modifiers == Qt::NoModifier && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown ||
                                        event->key() == Qt::Key_Home || event->key() == Qt::Key_End);
    const bool space = event->key() == Qt::Key_Space && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier;
    if (paging || space) {
        event->ignore();
        return;
    }
    Themed<QTextEdit>::keyPressEvent(event);
}

// Frames and cards: a 1-pixel outline with corners of 8 around the padded
// box. Only the boxes down to the painted area are asked for, so that the
// paint lays out no more of the document than it shows.
void ReferenceText::paintEvent(QPaintEvent* event)
{
    fill();
    Themed<QTextEdit>::paintEvent(event);
    if (!_boxes.isEmpty()) {
        const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
        const QRectF painted = QRectF(event->rect()).translated(offset);
        QPainter p(viewport());
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-offset);
        p.setPen(QPen(theme().color(ColorRole::Outline), 1));
        p.setBrush(Qt::NoBrush);
        for (QTextFrame* box : std::as_const(_boxes)) {
            const QRectF r = boxRect(box);
            if (r.top() > painted.bottom())
                break;
            if (r.intersects(painted))
                p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), boxRadius, boxRadius);
        }
    }
    // The rest of the document is laid out after this frame.
    queueLayoutSlice();
}

} // namespace ui

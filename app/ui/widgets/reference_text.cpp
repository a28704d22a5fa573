#include "reference_text.h"

#include "core/content/reference_document.h"
#include "core/theme/spacing.h"
#include "reference_text_builder.h"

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

constexpr double blockGap = Spacing::sm;
constexpr double boxRadius = 8;
// A text up to this many characters is written and laid out whole before its
// first frame, so that it is as tall as it is from the start.
constexpr qsizetype wholeTextLength = 32 * 1024;
// A longer one is written a stretch at a time: at least this much at once,
// and as far as a frame shows it before that frame; the rest in stretches of
// this size, a few milliseconds each, on the next turns of the event loop.
constexpr qsizetype shownStretchLength = 1024;
constexpr qsizetype idleStretchLength = 8 * 1024;

// The blocks of a text, parsed once for the last few texts shown: reading
// pages show the same texts again and again (back, previous, next), and a
// long one takes a while to parse.
QList<ReferenceBlock> parsedBlocks(const QString& text, const std::optional<QString>& accountNumber)
{
    struct Parsed {
        QString text;
        std::optional<QString> accountNumber;
        QList<ReferenceBlock> blocks;
    };
    constexpr qsizetype kept = 4;
    static QList<Parsed> recent;
    for (qsizetype i = 0; i < recent.size(); ++i)
        if (recent[i].text.size() == text.size() && recent[i].accountNumber == accountNumber &&
            recent[i].text == text) {
            recent.move(i, 0);
            return recent.first().blocks;
        }
    recent.prepend({text, accountNumber, ReferenceDocument::parse(text, accountNumber)});
    if (recent.size() > kept)
        recent.removeLast();
    return recent.first().blocks;
}

qsizetype textLength(const QList<ReferenceBlock>& blocks)
{
    qsizetype length = 0;
    for (const ReferenceBlock& block : blocks)
        std::visit(
            [&](const auto& b) {
                if constexpr (std::is_same_v<std::decay_t<decltype(b)>, ReferenceTable>) {
                    length += b.headers.join(QString()).size();
                    for (const QStringList& row : b.rows)
                        length += row.join(QString()).size();
                } else {
                    length += b.text.size();
                }
            },
            block);
    return length;
}

} // namespace

ReferenceText::ReferenceText(const QString& text, const std::optional<QString>& accountNumber,
                             QWidget* parent)
    : Themed<QTextEdit>(parent)
    , _blocks(parsedBlocks(text, accountNumber))
    , _textLength(textLength(_blocks))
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
        writeRestForSelection();
    });
}

ReferenceText::~ReferenceText() = default;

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
        queueStretch();
}

void ReferenceText::queueStretch()
{
    if (_laidOut || _stretchQueued)
        return;
    _stretchQueued = true;
    QTimer::singleShot(0, this, &ReferenceText::writeStretch);
}

// Writes the next stretch of a long text and lays it out; once the whole of
// it stands laid out, lets the page take its real height.
void ReferenceText::writeStretch()
{
    _stretchQueued = false;
    if (_laidOut || !_builder)
        return;
    _builder->append(idleStretchLength);
    writtenBottom();
    if (!_builder->isDone()) {
        queueStretch();
        return;
    }
    _laidOut = true;
    _heights.clear();
    updateGeometry();
}

double ReferenceText::writtenBottom() const
{
    // Qt lays out the document down to a block to tell where it stands.
    const QTextDocument* doc = document();
    return doc->documentLayout()->blockBoundingRect(doc->lastBlock()).top();
}

void ReferenceText::writeDownTo(double bottom)
{
    if (!_builder)
        return;
    for (double written = 0; !_builder->isDone() && (written = writtenBottom()) < bottom;)
        _builder->append(std::max(shownStretchLength, charactersFilling(bottom - written)));
}

// About how many characters of body text fill `height` at the view's width.
qsizetype ReferenceText::charactersFilling(double height) const
{
    const QFontMetricsF metrics(theme().font(TextStyle::BodyLarge));
    const double perLine = std::max(1.0, viewport()->width() / metrics.averageCharWidth());
    return qsizetype(std::ceil(height / theme().lineHeight(TextStyle::BodyLarge)) * perLine);
}

// A selection runs across the whole text: one made before the text is all
// written has the rest written at once, and one that reached the end of what
// was written (select all) reaches its real end.
void ReferenceText::writeRestForSelection()
{
    if (!_builder || _builder->isDone() || _builder->isAppending() || !textCursor().hasSelection())
        return;
    const int writtenEnd = document()->characterCount() - 1;
    _builder->appendAll();
    QTextCursor cursor = textCursor();
    if (cursor.selectionEnd() < writtenEnd)
        return;
    const int end = document()->characterCount() - 1;
    if (cursor.position() >= cursor.anchor()) {
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    } else {
        const int anchor = cursor.position();
        cursor.setPosition(end);
        cursor.setPosition(anchor, QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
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
    _heights.clear();
    _dragAnchor = _dragPosition = -1;
    QTextDocument* doc = document();
    // Until the document has been laid out whole, it is written with no page
    // size: given its size back, Qt lays it out lazily, as far as it is
    // drawn, rather than all of it at the end of the edit.
    const QSizeF pageSize = doc->pageSize();
    const bool lazily = !_laidOut;
    if (lazily)
        doc->setPageSize(QSizeF(0, 0));
    // The builder's frames and cursor go with the document's content.
    _builder.reset();
    doc->clear();
    doc->setDefaultFont(t.font(TextStyle::BodyLarge));
    QPalette p = palette();
    p.setColor(QPalette::Text, t.color(ColorRole::OnSurface));
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);

    _builder = std::make_unique<ReferenceTextBuilder>(doc, t, _blocks, _grid);
    // A short text, or one already shown whole, is written whole: as tall as
    // it is from its first frame. A long one is written as far as it is
    // shown, the rest after the frame.
    if (_laidOut || _textLength <= wholeTextLength) {
        _builder->appendAll();
        _laidOut = true;
    } else {
        _builder->append(shownStretchLength);
    }
    if (lazily)
        doc->setPageSize(pageSize);
    updateGeometry();
    viewport()->update();
}

QList<ReferenceText::AccessibleItem> ReferenceText::accessibleItems() const
{
    // Asked for again and again (assistive technologies, the height estimate
    // at each width): made once per table forms.
    if (_items && _itemsGrid == _grid)
        return *_items;
    QList<AccessibleItem>& items = _items.emplace();
    _itemsGrid = _grid;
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
    // A long text takes a while to lay out, and layouts ask for the same few
    // widths again and again: each width is measured once per document.
    if (const auto cached = _heights.constFind(width); cached != _heights.cend())
        return *cached;
    if (!_laidOut)
        return *_heights.insert(width, estimatedHeight(width));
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
    // Given a new width, Qt lays out again all that is written. Once much of
    // a long text is, the document is emptied instead and written again at
    // that width, to be laid out as it is drawn, as when it was first filled.
    const bool refill = _filled && !_laidOut && event->size().width() != event->oldSize().width() &&
                        document()->characterCount() > wholeTextLength;
    if (refill) {
        _builder.reset();
        document()->clear();
    }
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
    // The estimate follows the text size.
    _heights.clear();
    if (!_filled)
        return;
    _grid = formsFor(viewport()->width());
    rebuild();
}

QList<QRectF> ReferenceText::boxRects() const
{
    QList<QRectF> rects;
    if (!_builder)
        return rects;
    for (QTextFrame* box : _builder->boxes())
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
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRectF painted = QRectF(event->rect()).translated(offset);
    writeDownTo(painted.bottom());
    Themed<QTextEdit>::paintEvent(event);
    if (_builder && !_builder->boxes().isEmpty()) {
        QPainter p(viewport());
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-offset);
        p.setPen(QPen(theme().color(ColorRole::Outline), 1));
        p.setBrush(Qt::NoBrush);
        for (QTextFrame* box : _builder->boxes()) {
            const QRectF r = boxRect(box);
            if (r.top() > painted.bottom())
                break;
            if (r.intersects(painted))
                p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), boxRadius, boxRadius);
        }
    }
    // The rest of the text is written after this frame.
    queueStretch();
}

} // namespace ui

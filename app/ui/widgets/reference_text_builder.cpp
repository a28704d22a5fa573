/*
 * Writes a list of reference blocks into a QTextDocument a stretch at a time. `append` writes
 * whole blocks until the document has grown by the requested number of characters, and wraps each
 * stretch in one edit block. `write` picks the path by the block's variant: `textBlock` for
 * paragraphs and headings, a padded inline frame, or `grid` or `cards` for tables. After a frame
 * or table the cursor sits in the empty paragraph Qt adds there. `leave` records that paragraph as
 * a spacer and marks it fresh so the next text block reuses it, and `settleSpacers` collapses the
 * spacers that stay empty.
 */
#include "reference_text_builder.h"

#include "core/theme/spacing.h"

#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace ui {

namespace {

// headingGap goes above headings; blockGap goes above other blocks, below each card and between
// the header/value pairs inside a card.
constexpr double headingGap = Spacing::xl;
constexpr double blockGap = Spacing::sm;
constexpr double boxPadding = Spacing::sm;
constexpr double cellPadding = Spacing::xs;

// Pairs the theme's font for `style` with a colour; the body, heading and header formats are built
// from it once, in the constructor.
QTextCharFormat charFormat(const AppTheme& theme, TextStyle style, const QColor& color)
{
    QTextCharFormat f;
    f.setFont(theme.font(style));
    f.setForeground(color);
    return f;
}

// The bottom margin is zero, so the space between blocks comes only from the top margin the next
// block brings. MinimumHeight keeps each line at least as tall as the theme's line height for the
// style.
QTextBlockFormat blockFormat(const AppTheme& theme, TextStyle style, double topMargin)
{
    QTextBlockFormat f;
    f.setTopMargin(topMargin);
    f.setBottomMargin(0);
    f.setLineHeight(theme.lineHeight(style), QTextBlockFormat::MinimumHeight);
    return f;
}

// Gives a borderless box with inner padding and no side margins, so it spans the full width; the
// caller sets the vertical margins.
QTextFrameFormat boxFormat(double top, double bottom)
{
    QTextFrameFormat f;
    f.setBorder(0);
    f.setPadding(boxPadding);
    f.setTopMargin(top);
    f.setBottomMargin(bottom);
    f.setLeftMargin(0);
    f.setRightMargin(0);
    return f;
}

// Inserts plain text; "\n" become line breaks inside the block.
void insertPlain(QTextCursor& cursor, const QString& text, const QTextCharFormat& format)
{
    // QTextCursor::insertText turns '\n' into new paragraphs; a LineSeparator keeps the text in
    // one block, so that block's format and top gap apply once.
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
    // A fixed line height of zero, together with the one-pixel font of spacerCharFormat, keeps a
    // collapsed spacer from adding height.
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

// The theme is stored by value, and the formats are computed here, so a later theme change does
// not reach blocks written afterwards.
ReferenceTextBuilder::ReferenceTextBuilder(QTextDocument* document, const AppTheme& theme,
                                           QList<ReferenceBlock> blocks, QList<bool> grid)
    : _document(document)
    , _theme(theme)
    , _blocks(std::move(blocks))
    , _grid(std::move(grid))
    , _body(charFormat(theme, TextStyle::BodyLarge, theme.color(ColorRole::OnSurface)))
    , _heading(charFormat(theme, TextStyle::TitleLarge, theme.readerColors.headingAccent))
    , _header(charFormat(theme, TextStyle::TitleMedium, theme.readerColors.headingAccent))
    , _cursor(document)
    // A document starts with a paragraph, which stays empty before a leading frame or table.
    , _spacers{document->begin()}
{
}

// Only whole blocks are written, so a stretch can overshoot. With 1000 characters present and
// characters = 500, blocks are written while the count is below 1500, and the last one may run
// past it. Clamping to int max keeps `end` from overflowing when appendAll passes the qsizetype
// maximum.
void ReferenceTextBuilder::append(qsizetype characters)
{
    if (isDone() || _appending)
        return;
    // The rollback clears _appending on every return, so a nested call is refused only while this
    // one runs.
    const QScopedValueRollback appending(_appending, true);
    const qsizetype end =
        _document->characterCount() + std::min<qsizetype>(characters, std::numeric_limits<int>::max());
    QTextCursor edit(_document);
    edit.beginEditBlock();
    while (!isDone() && _document->characterCount() < end) {
        const bool heading = std::holds_alternative<ReferenceHeading>(_blocks[_next]);
        // The first block gets no gap, so the text starts flush at the top.
        write(_blocks[_next], _next == 0 ? 0 : (heading ? headingGap : blockGap));
        ++_next;
    }
    // Spacers are settled inside the same edit block, so their collapse reaches the layout
    // together with the stretch.
    settleSpacers();
    edit.endEditBlock();
}

void ReferenceTextBuilder::write(const ReferenceBlock& block, double gap)
{
    if (const auto* paragraph = std::get_if<ReferenceParagraph>(&block)) {
        textBlock(gap, TextStyle::BodyLarge, _body, paragraph->text, 0);
    } else if (const auto* h = std::get_if<ReferenceHeading>(&block)) {
        textBlock(gap, TextStyle::TitleLarge, _heading, h->text, 2);
    } else if (const auto* frame = std::get_if<ReferenceFrame>(&block)) {
        // The box takes the block's gap as its top margin; its bottom margin stays 0 unless a
        // following text block adds its gap there.
        QTextFrame* box = _cursor.insertFrame(boxFormat(gap, 0));
        _boxes << box;
        QTextCursor inside = box->firstCursorPosition();
        // The paragraph inside the frame gets no top margin, because the frame's padding already
        // spaces it.
        inside.setBlockFormat(blockFormat(_theme, TextStyle::BodyLarge, 0));
        inside.setBlockCharFormat(_body);
        insertPlain(inside, frame->text, _body);
        leave();
        _lastFrame = box;
    } else if (const auto* table = std::get_if<ReferenceTable>(&block)) {
        // Table flags are used in table order; a table beyond the end of `_grid` is drawn as a
        // grid.
        const bool asGrid = _tableIndex < _grid.size() ? _grid[_tableIndex] : true;
        ++_tableIndex;
        if (asGrid)
            grid(*table, gap);
        else if (table->rows.isEmpty())
            textBlock(gap, TextStyle::TitleMedium,
                      charFormat(_theme, TextStyle::TitleMedium, _theme.color(ColorRole::OnSurface)),
                      table->headers.join(QStringLiteral(" · ")), 0);
        else
            cards(*table, gap);
    }
}

void ReferenceTextBuilder::textBlock(double gap, TextStyle style, const QTextCharFormat& format,
                                     const QString& text, int headingLevel)
{
    // Example: after a run of cards, the last card's bottom margin grows from blockGap to blockGap
    // plus this paragraph's gap, and the paragraph itself gets no top margin.
    if (_lastFrame && _freshBlock) {
        QTextFrameFormat ff = _lastFrame->frameFormat();
        ff.setBottomMargin(ff.bottomMargin() + gap);
        _lastFrame->setFrameFormat(ff);
        gap = 0;
    }
    // Cleared so that only the block directly after a frame moves its gap.
    _lastFrame = nullptr;
    QTextBlockFormat bf = blockFormat(_theme, style, gap);
    if (headingLevel > 0)
        bf.setHeadingLevel(headingLevel);
    // A fresh paragraph (the spacer after a frame, or the document's first paragraph) is reused
    // instead of adding another. Writing into it also makes it longer than 1, so settleSpacers
    // then leaves it alone.
    if (_freshBlock)
        _cursor.setBlockFormat(bf);
    else
        _cursor.insertBlock(bf);
    _cursor.setBlockCharFormat(format);
    insertPlain(_cursor, text, format);
    _freshBlock = false;
}

void ReferenceTextBuilder::grid(const ReferenceTable& table, double gap)
{
    // At least one column even without headers, so insertTable gets a valid size; such a header
    // cell is then empty.
    const qsizetype n = std::max<qsizetype>(1, table.headers.size());
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderBrush(_theme.color(ColorRole::Outline));
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(cellPadding);
    tf.setTopMargin(gap);
    tf.setBottomMargin(0);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths;
    // Equal shares of the full width, e.g. 4 headers give 25% each.
    for (qsizetype c = 0; c < n; ++c)
        widths << QTextLength(QTextLength::PercentageLength, 100.0 / n);
    tf.setColumnWidthConstraints(widths);
    // One header row, which Qt repeats at the top of each page the table spans.
    tf.setHeaderRowCount(1);
    // One row more than the data, for the header row.
    QTextTable* grid = _cursor.insertTable(int(table.rows.size() + 1), int(n), tf);
    for (qsizetype c = 0; c < n; ++c) {
        QTextTableCell cell = grid->cellAt(0, int(c));
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        cf.setBackground(_theme.readerColors.headingBackground);
        cf.setVerticalAlignment(QTextCharFormat::AlignTop);
        cell.setFormat(cf);
        QTextCursor cc = cell.firstCursorPosition();
        cc.setBlockFormat(blockFormat(_theme, TextStyle::TitleMedium, 0));
        insertPlain(cc, table.headers.value(c), _header);
    }
    for (qsizetype r = 0; r < table.rows.size(); ++r)
        for (qsizetype c = 0; c < n; ++c) {
            QTextTableCell cell = grid->cellAt(int(r + 1), int(c));
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setVerticalAlignment(QTextCharFormat::AlignTop);
            cell.setFormat(cf);
            QTextCursor cc = cell.firstCursorPosition();
            cc.setBlockFormat(blockFormat(_theme, TextStyle::BodyLarge, 0));
            // value() gives an empty string where a row is shorter than the headers; entries
            // beyond the header count are not shown.
            insertPlain(cc, table.rows[r].value(c), _body);
        }
    leave();
    // A QTextTable is a QTextFrame, so a paragraph after the grid moves its gap into the grid's
    // bottom margin like after a box.
    _lastFrame = grid;
}

void ReferenceTextBuilder::cards(const ReferenceTable& table, double gap)
{
    const qsizetype n = std::max<qsizetype>(1, table.headers.size());
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        // Only the first card takes the block's gap on top; each card's blockGap bottom margin
        // spaces it from the next.
        QTextFrame* card = _cursor.insertFrame(boxFormat(r == 0 ? gap : 0, blockGap));
        _boxes << card;
        QTextCursor inside = card->firstCursorPosition();
        for (qsizetype c = 0; c < n; ++c) {
            // Each column becomes a TitleMedium header block (blockGap above it, except the first)
            // followed by its value in a BodyLarge block with no gap.
            QTextBlockFormat hf = blockFormat(_theme, TextStyle::TitleMedium, c == 0 ? 0 : blockGap);
            if (c == 0)
                inside.setBlockFormat(hf);
            else
                inside.insertBlock(hf);
            insertPlain(inside, table.headers.value(c), _header);
            inside.insertBlock(blockFormat(_theme, TextStyle::BodyLarge, 0));
            insertPlain(inside, table.rows[r].value(c), _body);
        }
        // Leaving after each card makes the next card a sibling at root level, with its own empty
        // spacer paragraph between them.
        leave();
        _lastFrame = card;
    }
}

// After a frame or a table the cursor goes to the paragraph that follows it.
void ReferenceTextBuilder::leave()
{
    // Blocks are only ever appended, so the root frame's last position is the empty paragraph just
    // after the frame or table that was inserted.
    _cursor = _document->rootFrame()->lastCursorPosition();
    _spacers << _cursor.block();
    _freshBlock = true;
}

// Paragraphs that stand only between frames and tables take no space. The
// one the cursor stands in is settled with the next stretch, which may write
// into it.
void ReferenceTextBuilder::settleSpacers()
{
    QList<QTextBlock> pending;
    for (const QTextBlock& spacer : std::as_const(_spacers)) {
        // A block's length counts its separator, so a length above 1 means text was written into
        // it, and it is dropped from the list.
        if (!spacer.isValid() || spacer.length() > 1)
            continue;
        // While blocks remain, the fresh paragraph under the cursor may still take the next text
        // block, so it is kept for the next call. Once everything is written, it is collapsed as
        // well.
        if (!isDone() && _freshBlock && spacer == _cursor.block()) {
            pending << spacer;
            continue;
        }
        QTextCursor c(spacer);
        c.setBlockFormat(spacerFormat());
        c.setBlockCharFormat(spacerCharFormat());
    }
    _spacers = pending;
}

} // namespace ui

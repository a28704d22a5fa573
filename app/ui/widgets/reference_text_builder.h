#pragma once

#include "core/content/reference_block.h"
#include "core/theme/app_theme.h"

#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include <limits>

class QTextDocument;
class QTextFrame;

namespace ui {

// Writes the blocks of a reference text into an empty document, in order
// and a stretch at a time, so that the start of a long text can be shown
// before the rest of it is written. Each stretch is one edit: the document's
// layout hears of it once.
//
// Blocks stack with 24 before a heading and 12 before anything else; frames
// and cards are padded boxes (outlined by the view); a table is a grid or
// one card per row as `grid` says, table by table.
class ReferenceTextBuilder {
public:
    ReferenceTextBuilder(QTextDocument* document, const AppTheme& theme, QList<ReferenceBlock> blocks,
                         QList<bool> grid);

    // Writes the next blocks until at least `characters` more characters
    // stand in the document, or to the end of the text. A call made while
    // one runs (from a slot of a signal the writing raised) does nothing.
    void append(qsizetype characters);
    void appendAll() { append(std::numeric_limits<qsizetype>::max()); }
    bool isDone() const { return _next == _blocks.size(); }
    bool isAppending() const { return _appending; }

    // The frames and cards written so far, in document order.
    const QList<QTextFrame*>& boxes() const { return _boxes; }

private:
    void write(const ReferenceBlock& block, double gap);
    void textBlock(double gap, TextStyle style, const QTextCharFormat& format, const QString& text,
                   int headingLevel);
    void grid(const ReferenceTable& table, double gap);
    void cards(const ReferenceTable& table, double gap);
    void leave();
    void settleSpacers();

    QTextDocument* _document;
    AppTheme _theme;
    QList<ReferenceBlock> _blocks;
    QList<bool> _grid;
    QTextCharFormat _body;
    QTextCharFormat _heading;
    QTextCharFormat _header;
    QTextCursor _cursor;
    qsizetype _next = 0;
    bool _appending = false;
    int _tableIndex = 0;
    // Whether the cursor stands in an empty paragraph that the next block may use.
    bool _freshBlock = true;
    // Qt drops the top margin of a paragraph that follows a frame or a
    // table, so that gap goes below the frame instead.
    QTextFrame* _lastFrame = nullptr;
    // Empty paragraphs Qt keeps before a leading frame and after each frame
    // or table, not yet known to stay empty.
    QList<QTextBlock> _spacers;
    QList<QTextFrame*> _boxes;
};

} // namespace ui

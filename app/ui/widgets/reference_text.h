#pragma once

#include "core/content/reference_block.h"
#include "ui/kit/themed.h"

#include <QHash>
#include <QList>
#include <QTextEdit>

#include <memory>
#include <optional>

class QTextFrame;

namespace ui {

class ReferenceTextBuilder;

// One reference text (an account's body, a text item's body, a guided
// reading's context) as a single read-only document, so that a selection and
// a copy run across its blocks. Built with QTextCursor from plain strings.
//
// Blocks stack with 24 before a heading and 12 before anything else; frames
// are boxed; a table is a grid while each column would get at least
// 180 × the text scale, else one card per row. That choice is made again
// whenever the width or the text size changes.
//
// The view is as tall as its text and never scrolls itself: the keys that page
// through a document (Page Up, Page Down, Home, End, Space) go on to the page
// around it, as in a browser; the others select as usual.
//
// A long text is written into the document as it is drawn: the first frame
// writes and lays out only about what it shows, and the rest is written in
// stretches on the next turns of the event loop (at once when a selection is
// made, so that it runs across all of it). Until then the view's height is an
// estimate.
class ReferenceText : public Themed<QTextEdit> {
    Q_OBJECT
public:
    explicit ReferenceText(const QString& text, const std::optional<QString>& accountNumber = {},
                           QWidget* parent = nullptr);
    ~ReferenceText() override;

    const QList<ReferenceBlock>& blocks() const { return _blocks; }
    // For each table of the document in order: true when drawn as a grid.
    QList<bool> tableForms() const { return _grid; }

    static double cardThreshold(double textScale) { return 180 * textScale; }
    // Grid or cards for a table of `columns` columns offered `width`.
    static bool showsGrid(qsizetype columns, double width, double textScale);

    // What assistive technologies read, in document order: headings, and
    // each grid cell as its header, " : " and its text.
    struct AccessibleItem {
        QString text;
        bool heading = false;
    };
    QList<AccessibleItem> accessibleItems() const;

    // The outlined boxes of frames and cards, in document coordinates.
    QList<QRectF> boxRects() const;

    // Whether the whole document is written and laid out, and the height is its own.
    bool isLaidOut() const { return _laidOut; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void themeChanged() override;

private:
    QList<bool> formsFor(double width) const;
    void fill();
    void rebuild();
    void queueStretch();
    void writeStretch();
    // Writes the text on until it reaches `bottom`, or to its end.
    void writeDownTo(double bottom);
    // Where the written part of the text ends; lays it out.
    double writtenBottom() const;
    qsizetype charactersFilling(double height) const;
    void writeRestForSelection();
    int estimatedHeight(int width) const;
    QRectF boxRect(QTextFrame* box) const;

    QList<ReferenceBlock> _blocks;
    qsizetype _textLength;
    bool _filled = false;
    bool _laidOut = false;
    bool _stretchQueued = false;
    QList<bool> _grid;
    // Writes the document; its frames and cards are outlined when painting.
    std::unique_ptr<ReferenceTextBuilder> _builder;
    // The document's height (an estimate until laid out) at each width it was measured at.
    mutable QHash<int, int> _heights;
    // The accessible items, for the table forms they were made for.
    mutable std::optional<QList<AccessibleItem>> _items;
    mutable QList<bool> _itemsGrid;
    // The ends of the last mouse selection as dragged: Qt widens a selection
    // that enters a table to whole cells, the copy keeps to these ends.
    int _dragAnchor = -1;
    int _dragPosition = -1;
    bool _dragging = false;
};

} // namespace ui

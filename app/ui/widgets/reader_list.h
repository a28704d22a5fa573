#pragma once

#include "ui/kit/themed.h"

#include <QList>
#include <QWidget>

namespace ui {

class ColumnLayout;
class ScrollArea;

// The centred, width-limited scrolling column of a reading page. Its width
// and margins follow the window's width, not the width offered to it:
// 1040 wide with 32 of margin from 1200, 900 with 24 from 768, else 752 with 16.
// Blocks stand one under the other with no space between them but the gaps
// the page adds.
class ReaderList : public Themed<QWidget> {
    Q_OBJECT
public:
    explicit ReaderList(const QList<QWidget*>& children = {}, QWidget* parent = nullptr);

    struct Metrics {
        int maxWidth;
        int margin;
    };
    static Metrics metricsFor(int windowWidth);

    void addBlock(QWidget* block);
    // Empty space of `height` under the last block.
    void addGap(int height);
    Metrics metrics() const { return _metrics; }
    // The column holding the blocks (its width includes the margins).
    QWidget* column() const { return _column; }
    ScrollArea* scrollArea() const { return _scroll; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();
    void applyMetrics();

    ScrollArea* _scroll;
    QWidget* _column;
    ColumnLayout* _blocks;
    QWidget* _window = nullptr;
    Metrics _metrics{752, 16};
};

} // namespace ui

#pragma once

#include "themed.h"

#include <QScrollBar>

class QAbstractScrollArea;

namespace ui {

// A thin scroll bar drawn from the theme: a rounded thumb in the muted text
// colour on no track, without step arrows, in the colours of the theme found
// at it (sepia inside a reader).
class ScrollBar : public Themed<QScrollBar> {
    Q_OBJECT
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void themeChanged() override;
};

// Gives a scrolling view the themed bars in both directions.
void useThemedScrollBars(QAbstractScrollArea* area);

} // namespace ui

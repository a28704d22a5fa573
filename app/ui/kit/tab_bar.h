#pragma once

#include "focus_ring.h"
#include "themed.h"

#include <QStringList>
#include <QWidget>

namespace ui {

// A row of tabs of equal width; the current one is in the primary colour over
// an indicator line, the others in the muted text colour. A divider runs along
// the bottom. Assistive technologies name it by its current tab, where the
// keyboard focus stands.
class TabBar : public Themed<QWidget>, public FocusFrameProvider {
    Q_OBJECT
public:
    explicit TabBar(const QStringList& labels, QWidget* parent = nullptr);

    QStringList labels() const { return _labels; }
    int currentIndex() const { return _current; }
    // Changes the tab and emits currentChanged when it differs.
    void setCurrentIndex(int index);
    QRect tabRect(int index) const;
    // The keyboard focus stands on the current tab.
    QRect focusFrame() const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void themeChanged() override { updateGeometry(); }

private:
    int tabAt(const QPoint& point) const;

    QStringList _labels;
    int _current = 0;
    int _hovered = -1;
};

} // namespace ui

/*
 * Finds texts that do not fit where widgets show them, by painting each widget alone into a device
 * whose engine only records the texts drawn, with their ink boxes and clips mapped to the widget's
 * coordinates. check() compares each recorded text with the widget's box, the painter's clip, and
 * every ancestor up to the root or the window, where a scroll area's viewport lets text run past
 * it in the directions it scrolls. It then flags an ellipsis that neither the widget's own text
 * nor ui::allowsElision accounts for. blankScrollSpace() separately measures how far each
 * vertically scrolling area's content runs past its lowest visible child. describe() turns the
 * misfits into a failure message.
 */
#include "text_fit.h"

#include "ui/kit/elision.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextItem>
#include <QWidget>

namespace test {

namespace {
// The "…" a text ends with when it was painted elided; compared with the last character painted
// and with the widget's own text.
constexpr QChar ellipsis(0x2026);
// Antialiasing spills a fraction of a pixel past a box that fits.
constexpr double tolerance = 0.75;
// The margins of nested columns under the last block, together.
constexpr int blankTolerance = 48;

// A paint engine that only records the texts drawn through it.
class TextRecorder : public QPaintEngine {
public:
    // Claiming every feature lets QPainter hand text straight to drawTextItem instead of emulating
    // it through the other calls.
    TextRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    // Filled in painting order by drawTextItem; read back by paintedTexts() once render() returns.
    QList<PaintedText> texts;

    // The remaining overrides are required by QPaintEngine and draw nothing: only text matters
    // here.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    // The origin and the glyph box arrive in the painter's logical coordinates, so both are mapped
    // through the combined transform to the device, which is the widget's pixels. For example, a
    // painter translated by (10, 0) drawing at (4, 20) records an origin of (14, 20).
    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        QPainter* p = painter();
        const QTransform toDevice = p->combinedTransform();
        // tightBoundingRect is measured from the baseline start, so translating it by the origin
        // places the ink where the glyphs land.
        const QRectF glyphs = QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(origin);
        // The clip stays a null rect unless the painter clips, which check() reads as "no clip".
        PaintedText painted{item.text(), toDevice.map(origin), toDevice.mapRect(glyphs), {}};
        // The clip's bounding rect is also logical and goes through the same transform, so ink and
        // clip compare in one space.
        if (p->hasClipping())
            painted.clip = toDevice.mapRect(p->clipBoundingRect());
        texts.append(painted);
    }
};

// A paint device the size and resolution of `widget`, so layout and font metrics match a real
// paint; only its engine differs.
class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(const QWidget* widget)
        : _widget(widget)
    {
    }
    TextRecorder engine;

    // The engine is a member, so the device must outlive the render() that uses it.
    QPaintEngine* paintEngine() const override { return const_cast<TextRecorder*>(&engine); }

protected:
    // Each metric repeats the widget's own, except the pixel ratio, which is fixed at 1 so that
    // device coordinates equal widget pixels.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return _widget->width();
        case PdmHeight:
            return _widget->height();
        case PdmWidthMM:
            return _widget->widthMM();
        case PdmHeightMM:
            return _widget->heightMM();
        case PdmNumColors:
            return 0xffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return _widget->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return _widget->logicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The scaled form of a ratio of 1, which keeps it consistent with PdmDevicePixelRatio.
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        // Any other metric reads as 0.
        return 0;
    }

private:
    const QWidget* _widget;
};

// Builds the path from `widget` up to `root`, keeping the widget itself and only named ancestors,
// as in "QWidget#page > QLabel". If `root` is never reached, the walk goes to the top-level
// widget.
QString where(const QWidget* widget, const QWidget* root)
{
    QStringList names;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == widget || !w->objectName().isEmpty())
            names.prepend(QString::fromLatin1(w->metaObject()->className()) +
                          (w->objectName().isEmpty() ? QString() : u'#' + w->objectName()));
        if (w == root)
            break;
    }
    return names.join(QStringLiteral(" > "));
}

// Only labels and buttons have an own text here; for any other widget an ellipsis is judged by
// allowsElision alone.
QString ownText(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

// An empty label is never too small. A wrapping label is judged only on its height for its current
// width, since wrapping absorbs any lack of width.
bool labelTooSmall(const QLabel* label)
{
    if (label->text().isEmpty())
        return false;
    if (label->wordWrap())
        return label->heightForWidth(label->width()) > label->height();
    const QSize needed = label->sizeHint();
    return needed.width() > label->width() || needed.height() > label->height();
}

// With `across` false, only left and right are checked, so ink may run above or below `box`. Each
// side allows `tolerance` of slack, so ink ending at 100.5 still fits a box ending at 100.
bool outside(const QRectF& ink, const QRectF& box, bool across = true)
{
    return ink.left() < box.left() - tolerance || ink.right() > box.right() + tolerance ||
           (across && (ink.top() < box.top() - tolerance || ink.bottom() > box.bottom() + tolerance));
}

// The widget that speaks for `widget`: a scroll area for its viewport.
const QWidget* owner(const QWidget* widget)
{
    // Only the scroll area's viewport maps to the area; other children of the area, such as its
    // scroll bars, stand for themselves.
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
        area && area->viewport() == widget)
        return area;
    return widget;
}

// Whether an ancestor between `widget` and `root` hides part of `ink` (in
// `widget`'s coordinates): a container too small for what it holds. A scroll
// area's viewport hides nothing in a direction it scrolls: from there up,
// only the part scrolled into view counts.
bool clippedByParent(const QWidget* widget, const QWidget* root, const QRectF& ink)
{
    // Narrows `shown` to what `container` leaves in view; false when it hides
    // part of it where it may not.
    const auto fits = [](const QWidget* container, QRectF& shown) {
        // The container's own rect, in its coordinates, matching `shown` after the caller's
        // translation.
        const QRectF box(QPointF(0, 0), QSizeF(container->size()));
        auto* area = qobject_cast<const QAbstractScrollArea*>(owner(container));
        // An ordinary container, or the scroll area itself, must hold all of `shown`.
        if (!area || area == container)
            return !outside(shown, box);
        // Content wider than an area that never scrolls sideways is cut, not scrolled.
        const bool across = area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                            area->horizontalScrollBar()->maximum() > 0;
        // A viewport that cannot scroll sideways cuts any text wider than itself. Vertical
        // overflow is always treated as scrolled rather than cut.
        if (!across && outside(shown, box, false))
            return false;
        // Keeps only the part in view, so higher ancestors judge just that. Vertically it is
        // clamped to the viewport, and horizontally too when the area scrolls sideways.
        shown &= across ? box : QRectF(shown.left(), box.top(), shown.width(), box.height());
        return true;
    };
    // Starts as the widget's ink and shrinks as viewports on the way up cut it.
    QRectF shown = ink;
    // The widget's own box is check()'s: only a viewport's scrolling applies here.
    if (owner(widget) != widget && !fits(widget, shown))
        return true;
    // Each step moves `shown` from the child's coordinates into the parent's by the child's
    // position. The walk stops when nothing is left in view, at `root`, or at a window, whose
    // ancestors do not hold it.
    const QWidget* child = widget;
    for (const QWidget* parent = widget->parentWidget(); parent && !shown.isEmpty();
         parent = parent->parentWidget()) {
        shown.translate(child->pos());
        child = parent;
        if (!fits(parent, shown))
            return true;
        if (parent == root || parent->isWindow())
            break;
    }
    return false;
}

// Each painted text yields at most one misfit, in this order: its own box or clip, then ancestors,
// then elision. The label check comes first and stands apart from the painted texts.
void check(QWidget* widget, QWidget* root, QList<MisfitText>& misfits)
{
    if (auto* label = qobject_cast<QLabel*>(widget); label && labelTooSmall(label))
        misfits.append({where(widget, root), label->text(), QStringLiteral("label too small")});

    // Painted alone, so the texts of children are checked when the children themselves are.
    const QList<PaintedText> texts = paintedTexts(widget);
    const QRectF box(QPointF(0, 0), QSizeF(widget->size()));
    const QString own = ownText(widget);
    // A row half scrolled out of a view is not cut: only its width must fit.
    const bool scrolls = owner(widget) != widget;
    // Whitespace-only texts have no ink worth judging.
    for (const PaintedText& painted : texts) {
        if (painted.text.trimmed().isEmpty())
            continue;
        // A viewport's text is checked across only, so rows scrolled half out of view are not
        // called clipped.
        if (outside(painted.ink, box, !scrolls) ||
            (!painted.clip.isNull() && outside(painted.ink, painted.clip)))
            misfits.append({where(widget, root), painted.text, QStringLiteral("clipped")});
        else if (clippedByParent(widget, root, painted.ink))
            misfits.append({where(widget, root), painted.text, QStringLiteral("clipped by a parent")});
        else if (painted.text.endsWith(ellipsis) && !own.endsWith(ellipsis) &&
                 !ui::allowsElision(owner(widget), painted.text))
            misfits.append({where(widget, root), painted.text, QStringLiteral("elided")});
    }
}
} // namespace

// Empty flags leave out DrawWindowBackground and DrawChildren, so only this widget's own painting
// is recorded, over its whole rect at its own origin.
QList<PaintedText> paintedTexts(QWidget* widget)
{
    RecordingDevice device(widget);
    widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return device.engine.texts;
}

// The root comes first, then all its descendants. Hidden or zero-size widgets are skipped, as
// nothing of theirs is seen.
QList<MisfitText> misfitTexts(QWidget* root)
{
    QList<MisfitText> misfits;
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    for (QWidget* widget : std::as_const(widgets))
        if (widget->isVisible() && !widget->size().isEmpty())
            check(widget, root, misfits);
    return misfits;
}

// Only visible areas with content and a vertical scroll range are measured.
QStringList blankScrollSpace(QWidget* root)
{
    QStringList faults;
    for (QScrollArea* area : root->findChildren<QScrollArea*>()) {
        QWidget* content = area->widget();
        if (!area->isVisible() || !content || area->verticalScrollBar()->maximum() <= 0)
            continue;
        // The lowest thing shown in the content, and the margin its layout keeps under it.
        int lowest = 0;
        const QWidget* last = nullptr;
        // Every descendant counts, nested ones too, mapped into the content's coordinates.
        // Visibility is judged relative to the content, so a scrolled area still sees its
        // children.
        for (const QWidget* child : content->findChildren<QWidget*>())
            if (child->isVisibleTo(content) && !child->size().isEmpty() &&
                child->mapTo(content, QPoint(0, child->height())).y() > lowest) {
                lowest = child->mapTo(content, QPoint(0, child->height())).y();
                last = child;
            }
        const int margin = content->layout() ? content->layout()->contentsMargins().bottom() : 0;
        // For example, content 1000 px tall whose lowest child ends at 900 under a 24 px bottom
        // margin leaves 76 px, which is over blankTolerance and gets reported.
        const int blank = content->height() - lowest - margin;
        if (blank > blankTolerance)
            faults << where(area, root) + QStringLiteral(": scrolls %1 px of blank space under %2")
                                              .arg(blank)
                                              .arg(last ? where(last, content) : QStringLiteral("nothing"));
    }
    return faults;
}

// Each misfit becomes one line, such as `clipped: "Solde" in QLabel`.
std::string describe(const QList<MisfitText>& misfits)
{
    QString text;
    for (const MisfitText& misfit : misfits)
        text += misfit.fault + QStringLiteral(": \"") + misfit.text + QStringLiteral("\" in ") +
                misfit.where + u'\n';
    return text.toStdString();
}

} // namespace test

#include "text_fit.h"

#include "ui/kit/elision.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>

namespace test {

namespace {
constexpr QChar ellipsis(0x2026);
// Antialiasing spills a fraction of a pixel past a box that fits.
constexpr double tolerance = 0.75;

struct PaintedText {
    QString text;
    // Ink box, in the widget's coordinates.
    QRectF ink;
    // The painter's clip in the widget's coordinates, or null without one.
    QRectF clip;
};

// A paint engine that only records the texts drawn through it.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    QList<PaintedText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        QPainter* p = painter();
        const QTransform toDevice = p->combinedTransform();
        const QRectF glyphs = QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(origin);
        PaintedText painted{item.text(), toDevice.mapRect(glyphs), {}};
        if (p->hasClipping())
            painted.clip = toDevice.mapRect(p->clipBoundingRect());
        texts.append(painted);
    }
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(const QWidget* widget)
        : _widget(widget)
    {
    }
    TextRecorder engine;

    QPaintEngine* paintEngine() const override { return const_cast<TextRecorder*>(&engine); }

protected:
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
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* _widget;
};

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

QString ownText(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

bool labelTooSmall(const QLabel* label)
{
    if (label->text().isEmpty())
        return false;
    if (label->wordWrap())
        return label->heightForWidth(label->width()) > label->height();
    const QSize needed = label->sizeHint();
    return needed.width() > label->width() || needed.height() > label->height();
}

bool outside(const QRectF& ink, const QRectF& box, bool across = true)
{
    return ink.left() < box.left() - tolerance || ink.right() > box.right() + tolerance ||
           (across && (ink.top() < box.top() - tolerance || ink.bottom() > box.bottom() + tolerance));
}

// The widget that speaks for `widget`: a scroll area for its viewport.
const QWidget* owner(const QWidget* widget)
{
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
        area && area->viewport() == widget)
        return area;
    return widget;
}

void check(QWidget* widget, QWidget* root, QList<MisfitText>& misfits)
{
    if (auto* label = qobject_cast<QLabel*>(widget); label && labelTooSmall(label))
        misfits.append({where(widget, root), label->text(), QStringLiteral("label too small")});

    RecordingDevice device(widget);
    widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    const QRectF box(QPointF(0, 0), QSizeF(widget->size()));
    const QString own = ownText(widget);
    // A row half scrolled out of a view is not cut: only its width must fit.
    const bool scrolls = owner(widget) != widget;
    for (const PaintedText& painted : std::as_const(device.engine.texts)) {
        if (painted.text.trimmed().isEmpty())
            continue;
        if (outside(painted.ink, box, !scrolls) ||
            (!painted.clip.isNull() && outside(painted.ink, painted.clip)))
            misfits.append({where(widget, root), painted.text, QStringLiteral("clipped")});
        else if (painted.text.endsWith(ellipsis) && !own.endsWith(ellipsis) &&
                 !ui::allowsElision(owner(widget), painted.text))
            misfits.append({where(widget, root), painted.text, QStringLiteral("elided")});
    }
}
} // namespace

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

std::string describe(const QList<MisfitText>& misfits)
{
    QString text;
    for (const MisfitText& misfit : misfits)
        text += misfit.fault + QStringLiteral(": \"") + misfit.text + QStringLiteral("\" in ") +
                misfit.where + u'\n';
    return text.toStdString();
}

} // namespace test

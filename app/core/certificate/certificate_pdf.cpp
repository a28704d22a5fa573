/*
 * Draws a one-page A4 certificate with QPainter onto a QPdfWriter that writes into an in-memory
 * buffer, and returns the file's bytes. buildCertificatePdf turns a Certificate into PrintedValues
 * through the score and date formatters. renderCertificatePdf then lays the page out from top to
 * bottom: a rounded border, the title, the holder, four label-value rows, the QR code beside the
 * verification link, and a closing notice. Each text is a Paragraph, a QTextLayout wrapped to a
 * width, and a running y in device pixels moves down by each block's height plus fixed gaps.
 */
#include "core/certificate/certificate_pdf.h"

#include "core/certificate/qr_code.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// Sizes below are PDF points; the writer paints in device pixels.
constexpr double pageMargin = 48;
constexpr double boxBorder = 1.5;
constexpr double boxRadius = 12;
constexpr double boxPadding = 32;
constexpr double rowPadding = 4;
constexpr double rowGap = 16;
constexpr double qrSide = 90;
constexpr double qrGap = 16;

const QColor borderColor(0xB0, 0xBE, 0xC5);
const QColor mutedColor(0x54, 0x6E, 0x7A);
const QColor noticeColor(0x78, 0x90, 0x9C);
const QColor textColor(0, 0, 0);

QFont helvetica(double pointSize, bool bold = false)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // No shaping: ligatures would reach the text layer as single glyphs.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::PreferOutline));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// A paragraph laid out in a given width, in device pixels.
class Paragraph {
public:
    // The text is taken by value, so the newline swap leaves the caller's string alone.
    // QTextLayout breaks lines at QChar::LineSeparator, not at '\n'.
    Paragraph(QString text, const QFont& font, const QColor& color, QPaintDevice* device, double width,
              Qt::Alignment alignment = Qt::AlignLeft)
        : _layout(std::make_unique<QTextLayout>(text.replace(QLatin1Char('\n'), QChar::LineSeparator), font,
                                                device))
        , _color(color)
    {
        QTextOption option(alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        _layout->setTextOption(option);
        _layout->beginLayout();
        double y = 0;
        // createLine yields lines until the text runs out. Each line gets the full width and sits
        // right under the last one, and the widest natural width is kept for the label rows.
        for (QTextLine line = _layout->createLine(); line.isValid(); line = _layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
            _naturalWidth = std::max(_naturalWidth, line.naturalTextWidth());
        }
        _layout->endLayout();
        _height = y;
    }

    double height() const { return _height; }
    double naturalWidth() const { return _naturalWidth; }

    void draw(QPainter& painter, const QPointF& at) const
    {
        painter.setPen(_color);
        _layout->draw(&painter, at);
    }

private:
    std::unique_ptr<QTextLayout> _layout;
    QColor _color;
    double _height = 0;
    double _naturalWidth = 0;
};

// The values the document prints, already in their printed form.
struct PrintedValues {
    QString holderName;
    QString score;
    QString curriculumVersion;
    QString issueDate;
    QString id;
    QString verificationUrl;
};

QByteArray renderCertificatePdf(const PrintedValues& values)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter and the writer before the buffer's bytes are returned.
        QPdfWriter writer(&buffer);
        // Margins are given in points, so the paint rect is the page less 48 pt on each side: A4's
        // 595 × 842 pt becomes about 499 × 746.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(pageMargin, pageMargin, pageMargin, pageMargin),
                                         QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("Impossible de créer le document PDF.");
        painter.setRenderHint(QPainter::Antialiasing);

        // Device pixels per point: at 1200 dpi the scale is 16.67, so pt(48) is 800 pixels.
        const double scale = writer.resolution() / 72.0;
        const auto pt = [scale](double points) { return points * scale; };
        const QSizeF area = writer.pageLayout().paintRect(QPageLayout::Point).size();
        const QRectF box(0, 0, pt(area.width()), pt(area.height()));

        // The border lies inside the box, as its own edge.
        QPen border(borderColor, pt(boxBorder));
        painter.setPen(border);
        painter.setBrush(Qt::NoBrush);
        // A pen is stroked on the centre line of the path. Moving the rectangle in by half the pen
        // width, and cutting the radius by the same amount, keeps the stroke's outer edge on the
        // box with a 12 pt outer radius.
        const double half = pt(boxBorder) / 2;
        painter.drawRoundedRect(box.adjusted(half, half, -half, -half), pt(boxRadius) - half,
                                pt(boxRadius) - half);

        // Text starts 1.5 + 32 = 33.5 pt in from each side of the box.
        const double inset = pt(boxBorder + boxPadding);
        const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
        const double width = inner.width();
        double y = inner.top();

        const auto block = [&](const QString& text, const QFont& font, const QColor& color) {
            Paragraph paragraph(text, font, color, &writer, width);
            paragraph.draw(painter, QPointF(inner.left(), y));
            y += paragraph.height();
        };

        block(QStringLiteral("Certificat de réussite"), helvetica(24, true), textColor);
        y += pt(4);
        block(QStringLiteral("TALVORIN"), helvetica(11), mutedColor);
        y += pt(28);
        block(values.holderName, helvetica(20, true), textColor);
        y += pt(20);

        const auto row = [&](const QString& label, const QString& value) {
            Paragraph labelText(label, helvetica(12), mutedColor, &writer, width);
            // The value gets the room the label leaves after a 16 pt gap, but never less than half
            // the width. In a 432 pt width, a 100 pt label leaves 316 pt for the value, while a
            // 250 pt label would leave 166 pt, so the value gets 216 pt instead.
            const double valueWidth = std::max(width - labelText.naturalWidth() - pt(rowGap), width / 2);
            Paragraph valueText(value, helvetica(12, true), textColor, &writer, valueWidth, Qt::AlignRight);
            // The row is as tall as its taller side, and each side is centred vertically in it.
            const double height = std::max(labelText.height(), valueText.height());
            y += pt(rowPadding);
            labelText.draw(painter, QPointF(inner.left(), y + (height - labelText.height()) / 2));
            valueText.draw(painter,
                           QPointF(inner.right() - valueWidth, y + (height - valueText.height()) / 2));
            y += height + pt(rowPadding);
        };
        row(QStringLiteral("Score final"), values.score);
        row(QStringLiteral("Version du parcours"), values.curriculumVersion);
        row(QStringLiteral("Délivré le"), values.issueDate);
        row(QStringLiteral("Identifiant"), values.id);
        y += pt(28);

        {
            // The link text starts past the QR slot and its gap, 106 pt in, and wraps in the width
            // that remains.
            const double textLeft = inner.left() + pt(qrSide + qrGap);
            Paragraph verification(QStringLiteral("Vérifiez ce certificat en ligne :\n") +
                                       values.verificationUrl,
                                   helvetica(9), mutedColor, &writer, inner.right() - textLeft);
            // The block is at least as tall as the QR code, and the code and the text are each
            // centred in it. When encode returns none, the slot stays blank and the text keeps its
            // place.
            const double height = std::max(pt(qrSide), verification.height());
            if (const auto qr = QrCode::encode(values.verificationUrl)) {
                const QRectF target(inner.left(), y + (height - pt(qrSide)) / 2, pt(qrSide), pt(qrSide));
                painter.setPen(Qt::NoPen);
                painter.setBrush(Qt::black);
                painter.drawPath(qr->path(target));
                painter.setBrush(Qt::NoBrush);
            }
            verification.draw(painter, QPointF(textLeft, y + (height - verification.height()) / 2));
            y += height;
        }
        y += pt(24);
        block(QStringLiteral("Certificat de réussite délivré par l'application — non officiel VARENDA, non "
                             "diplômant."),
              helvetica(8), noticeColor);

        // A false return from end() is thrown as runtime_error, the same way as a failed begin().
        if (!painter.end())
            throw std::runtime_error("Impossible d’enregistrer le document PDF.");
    }
    return bytes;
}

} // namespace

// For 74.5 this prints "75 %", and for -0.3 it prints "0 %".
QString certificateScoreText(double scorePercent)
{
    // std::round rounds halves away from zero; "+ 0.0" turns -0 into 0.
    return QString::number(std::round(scorePercent) + 0.0, 'f', 0) + QStringLiteral(" %");
}

QString certificateDateText(const Instant& issuedAt)
{
    return issuedAt.date().toString(u"dd/MM/yyyy");
}

QCoro::Task<QByteArray> buildCertificatePdf(Certificate certificate)
{
    const PrintedValues values{certificate.holderName,
                               certificateScoreText(certificate.scorePercent),
                               certificate.curriculumVersion,
                               certificateDateText(certificate.issuedAt),
                               certificate.id,
                               certificate.verificationUrl()};
    co_return renderCertificatePdf(values);
}

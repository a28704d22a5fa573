/*
 * Builds the blocks of a reading page on ReaderPanel, a rounded box that paints one of the theme's
 * reader colours around a padded column, optionally with an accent bar. ReaderHeading, ReaderBody,
 * TeachingBlock and SourceBlock fill that column with Text widgets. Those that override
 * themeChanged recolour their texts there, and each of them calls it once from its constructor.
 * SourceBlock's link calls showSourceSheet, which opens a bottom sheet that repeats the source,
 * adds the readable review status and recolours itself on theme changes.
 */
#include "reader_blocks.h"

#include "core/theme/spacing.h"
#include "reference_text.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/button.h"
#include "ui/kit/column_layout.h"
#include "ui/kit/icon.h"
#include "ui/kit/paint.h"
#include "ui/kit/text.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace ui {

namespace {
constexpr int panelPadding = Spacing::lg;
constexpr double panelRadius = 14;
constexpr double teachingBarWidth = 3;

// Valid only for panels built by the public constructor, whose column is a QVBoxLayout;
// ReaderBody's column is a ColumnLayout.
QVBoxLayout* columnOf(QWidget* panel)
{
    return static_cast<QVBoxLayout*>(panel->layout());
}

IconView* decorativeIcon(const QString& name, const QColor& color)
{
    // Callers pass an invalid colour; themeChanged or the sheet's recolour sets the real one right
    // after.
    auto* icon = new IconView(name);
    icon->setColor(color);
    icon->setAccessibleName(QString());
    // Hidden from assistive technologies: the title next to it says it all.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

Text* selectable(Text* text)
{
    text->setWordWrap(true);
    // Selectable by mouse only: selecting by keyboard would put a caret in read-only text.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setCursor(Qt::IBeamCursor);
    return text;
}

QHBoxLayout* iconTitleRow(IconView* icon, Text* title)
{
    // The title gets stretch 1, so it takes the width left beside the icon and wraps there.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::xs);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(title, 1, Qt::AlignVCenter);
    return row;
}

const QString sourceTitle = QStringLiteral("Sources et références");
const QString noSource = QStringLiteral("Référence indisponible");
} // namespace

LinkButton::LinkButton(const QString& text, QWidget* parent)
    : Themed<QAbstractButton>(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LinkButton::sizeHint() const
{
    const QFontMetricsF metrics(theme().font(TextStyle::LabelLarge));
    // Width is the label's advance rounded up, plus 8. For example, a 97.3 px label gives 98 + 8 =
    // 106, while a 30 px label is raised to the 48 minimum. Height is always 48.
    const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 8;
    return {std::max(48, width), 48};
}

void LinkButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor content = isEnabled()
                               ? color(ColorRole::Primary)
                               : paint::withAlpha(color(ColorRole::OnSurface), paint::disabledContentOpacity);
    // The hover and press state give a tint strength; only a positive one paints the rounded
    // highlight, in the content colour.
    const double layer = paint::stateOpacity(underMouse(), isDown());
    if (layer > 0)
        p.fillPath(paint::roundedRect(QRectF(rect()), 10), paint::withAlpha(content, layer));
    QFont font = theme().font(TextStyle::LabelLarge);
    font.setUnderline(true);
    p.setFont(font);
    p.setPen(content);
    // The text is drawn left-aligned across the whole rect, so any width the layout adds falls to
    // its right.
    p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

ReaderPanel::ReaderPanel(Fill fill, bool accentBar, QWidget* parent)
    : ReaderPanel(fill, accentBar, new QVBoxLayout, parent)
{
}

ReaderPanel::ReaderPanel(Fill fill, bool accentBar, QLayout* column, QWidget* parent)
    : Themed<QWidget>(parent)
    , _fill(fill)
    , _accentBar(accentBar)
{
    setLayout(column);
    // With the accent bar, the bar's 3 px are added to the left padding, so that margin becomes lg
    // + 3.
    const int left = panelPadding + (accentBar ? static_cast<int>(teachingBarWidth) : 0);
    column->setContentsMargins(left, panelPadding, panelPadding, panelPadding);
    column->setSpacing(Spacing::xs);
    // No Maximum here: it caps the height at sizeHint(), which is measured on
    // the unwrapped text, and wrapped lines past it get cut off.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width lets the parent layout ask how tall the wrapped text is at the width it
    // actually gives.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ReaderPanel::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const ReaderColors& reader = t.readerColors;
    QColor fill;
    // The fill colour is read from the theme on every paint rather than stored.
    switch (_fill) {
    case Fill::HeadingBackground:
        fill = reader.headingBackground;
        break;
    case Fill::Surface:
        fill = t.color(ColorRole::Surface);
        break;
    case Fill::TeachingBackground:
        fill = reader.teachingBackground;
        break;
    case Fill::SourceBackground:
        fill = reader.sourceBackground;
        break;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath box = paint::roundedRect(QRectF(rect()), panelRadius);
    p.fillPath(box, fill);
    if (_accentBar) {
        // Clipping to the rounded box trims the bar's ends to the corner curves.
        p.setClipPath(box);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // In right-to-left layouts the bar moves to the right edge: at width 400 it spans x 397 to
        // 400.
        const QRectF bar(rtl ? width() - teachingBarWidth : 0, 0, teachingBarWidth, height());
        p.fillRect(bar, reader.teachingAccent);
    }
}

ReaderHeading::ReaderHeading(const QString& title, const QString& kicker, const QString& meta,
                             const QString& number, QWidget* parent)
    : ReaderPanel(Fill::HeadingBackground, false, parent)
    , _kicker(
          new Text(meta.isEmpty() ? kicker : kicker + QStringLiteral(" · ") + meta, TextStyle::BodyMedium))
    , _title(new Text(title, TextStyle::HeadlineMedium))
{
    setObjectName(QStringLiteral("ReaderHeading"));
    QVBoxLayout* column = columnOf(this);
    _kicker->setWordWrap(true);
    column->addWidget(_kicker);
    // An empty number leaves _number null, which themeChanged checks before colouring it.
    if (!number.isEmpty()) {
        // Noto Sans figures are tabular by default.
        _number = new Text(number, TextStyle::DisplaySmall);
        column->addWidget(_number);
    }
    _title->setWordWrap(true);
    _title->setHeading(true);
    column->addWidget(_title);
    // Called here so that the number and the title carry the accent colour from the start.
    themeChanged();
}

void ReaderHeading::themeChanged()
{
    const QColor accent = theme().readerColors.headingAccent;
    if (_number)
        _number->setColor(accent);
    _title->setColor(accent);
}

// A column layout, not a box: the text may be taller than a box layout allows.
ReaderBody::ReaderBody(const QString& text, const QString& title, const std::optional<QString>& accountNumber,
                       QWidget* parent)
    : ReaderPanel(Fill::Surface, false, new ColumnLayout, parent)
    , _title(new Text(title, TextStyle::TitleMedium))
    , _text(new ReferenceText(text, accountNumber))
{
    setObjectName(QStringLiteral("ReaderBody"));
    _title->setHeading(true);
    _title->setWordWrap(true);
    // The reference text is announced under the block's title.
    _text->setAccessibleName(title);
    // layout() is the ColumnLayout passed to the base, used here only through QLayout's interface.
    layout()->setSpacing(Spacing::sm);
    layout()->addWidget(_title);
    layout()->addWidget(_text);
}

TeachingBlock::TeachingBlock(const QString& text, const QString& title, QWidget* parent)
    : ReaderPanel(Fill::TeachingBackground, true, parent)
    , _title(new Text(title, TextStyle::TitleMedium))
    , _body(selectable(new Text(text, TextStyle::BodyLarge)))
    , _icon(decorativeIcon(QStringLiteral("menu_book"), QColor()))
{
    setObjectName(QStringLiteral("TeachingBlock"));
    _title->setHeading(true);
    _title->setWordWrap(true);
    QVBoxLayout* column = columnOf(this);
    // The icon and the title share a row, while the marker line and the body run full width below.
    column->addLayout(iconTitleRow(_icon, _title));
    auto* line = new Text(QStringLiteral("Explication pédagogique — distincte du texte de référence"),
                          TextStyle::BodyMedium);
    line->setWordWrap(true);
    column->addWidget(line);
    column->addWidget(_body);
    // Colours the title and the icon with the teaching accent before first display.
    themeChanged();
}

void TeachingBlock::themeChanged()
{
    const QColor accent = theme().readerColors.teachingAccent;
    _title->setColor(accent);
    _icon->setColor(accent);
}

SourceBlock::SourceBlock(const QString& source, const QString& reviewStatus, QWidget* parent)
    : ReaderPanel(Fill::SourceBackground, false, parent)
    , _title(new Text(sourceTitle, TextStyle::TitleMedium))
    , _icon(decorativeIcon(QStringLiteral("description"), QColor()))
    , _source(selectable(new Text(source.isEmpty() ? noSource : source, TextStyle::BodyMedium)))
{
    setObjectName(QStringLiteral("SourceBlock"));
    _title->setHeading(true);
    _title->setWordWrap(true);
    QVBoxLayout* column = columnOf(this);
    column->addLayout(iconTitleRow(_icon, _title));
    column->addWidget(_source);
    if (!source.isEmpty()) {
        _link = new LinkButton(QStringLiteral("Voir la source"));
        column->addWidget(_link, 0, Qt::AlignLeft);
        connect(_link, &QAbstractButton::clicked, this,
                [this, source, reviewStatus] { showSourceSheet(this, source, reviewStatus); });
    }
    themeChanged();
}

void SourceBlock::themeChanged()
{
    const QColor fg = theme().readerColors.sourceForeground;
    _title->setColor(fg);
    _icon->setColor(fg);
    // Title, icon and source text share the one foreground colour of the source background.
    _source->setColor(fg);
}

QString reviewStatusLabel(const QString& reviewStatus)
{
    // Only this one status has its own wording; any other value, empty included, is returned
    // unchanged.
    if (reviewStatus == QStringLiteral("DRAFT_REVIEW_REQUIRED"))
        return QStringLiteral("Brouillon — non validé pour publication");
    return reviewStatus;
}

BottomSheet* showSourceSheet(QWidget* context, const QString& source, const QString& reviewStatus)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("sourceSheet"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::md, 0, Spacing::md, Spacing::md);
    column->setSpacing(Spacing::md);

    // A panel from the public constructor, so its layout is the QVBoxLayout cast on the next line.
    auto* panel = new ReaderPanel(ReaderPanel::Fill::SourceBackground);
    QVBoxLayout* inner = static_cast<QVBoxLayout*>(panel->layout());
    auto* title = new Text(sourceTitle, TextStyle::TitleMedium);
    title->setHeading(true);
    auto* icon = decorativeIcon(QStringLiteral("description"), QColor());
    auto* text = selectable(new Text(source.isEmpty() ? noSource : source, TextStyle::BodyLarge));
    text->setObjectName(QStringLiteral("sourceSheetText"));
    inner->addLayout(iconTitleRow(icon, title));
    inner->addWidget(text);
    Text* statusHeading = nullptr;
    // The status heading and its text appear only for a non-empty status.
    if (!reviewStatus.isEmpty()) {
        statusHeading = new Text(QStringLiteral("Statut éditorial"), TextStyle::TitleMedium);
        statusHeading->setObjectName(QStringLiteral("sourceSheetStatusHeading"));
        auto* status = new Text(reviewStatusLabel(reviewStatus), TextStyle::BodyMedium);
        status->setObjectName(QStringLiteral("sourceSheetStatus"));
        status->setWordWrap(true);
        inner->addSpacing(Spacing::xs);
        inner->addWidget(statusHeading);
        inner->addWidget(status);
    }
    column->addWidget(panel);
    auto* disclaimer =
        new Text(QStringLiteral("La source officielle de référence reste le texte KESTRALON applicable."),
                 TextStyle::BodyMedium);
    disclaimer->setWordWrap(true);
    column->addWidget(disclaimer);
    // Stretched, as every item of the sheet.
    auto* close = new Button(QStringLiteral("Fermer"), Button::Variant::Text);
    close->setExpanding(true);
    column->addWidget(close);

    BottomSheet::Options options;
    options.scrollControlled = true;
    options.maxContentHeightFactor = 0.8;
    BottomSheet* sheet = BottomSheet::show(context, content, options);
    // Captures raw pointers into the sheet's content. The connection below uses the sheet as its
    // context, so Qt drops it when the sheet is destroyed. The colour is read through the sheet's
    // current theme.
    auto recolour = [sheet, title, icon, text] {
        const QColor fg = currentTheme(sheet).readerColors.sourceForeground;
        title->setColor(fg);
        icon->setColor(fg);
        text->setColor(fg);
    };
    // Run once now so the sheet opens in the right colours; the connection only covers later
    // changes.
    recolour();
    QObject::connect(&ThemeController::instance(), &ThemeController::themeChanged, sheet, recolour);
    // Fermer only dismisses the sheet, so closing follows the same path as any other dismissal.
    QObject::connect(close, &QAbstractButton::clicked, sheet, &BottomSheet::dismiss);
    return sheet;
}

} // namespace ui

/*
 * Builds one collapsible section of a statement: a clickable header with its title and a chevron,
 * above a content widget that holds one row per line and, when there is one, a muted subtotal row.
 * The header's clicked signal toggles the content's visibility. Openness is read back from that
 * visibility rather than stored apart, then passed to the header so that its chevron and
 * accessible description follow. The header paints only a translucent hover or press layer; its
 * child label and chevron draw the rest.
 */
#include "statement_section_tile.h"

#include "core/theme/spacing.h"
#include "ui/kit/chip.h"
#include "ui/kit/icon.h"
#include "ui/kit/paint.h"
#include "ui/kit/text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Minimum width of the code label, so that labels start at the same edge as long as each code fits
// in 40 pixels; a wider code widens only its own row.
constexpr int codeWidth = 40;

// Plain text format makes markup-like characters in the content show literally; the text wraps and
// can be selected with the mouse, but is not editable.
ui::Text* wrapped(const QString& text, TextStyle style)
{
    auto* label = new ui::Text(text, style);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

//  |16| code |12| label (wrapping) [déductif] |16|
QWidget* lineRow(const StatementLine& line)
{
    // One line's row: the code in the primary colour and top-aligned, so it stays on the first
    // line when the label wraps; the label takes all the stretch.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(Spacing::md, Spacing::xxs, Spacing::md, Spacing::xxs);
    layout->setSpacing(Spacing::sm);
    auto* code = new ui::Text(line.code, TextStyle::LabelLarge);
    code->setColorRole(ColorRole::Primary);
    code->setMinimumWidth(codeWidth);
    layout->addWidget(code, 0, Qt::AlignTop);
    layout->addWidget(wrapped(line.label, TextStyle::BodyMedium), 1);
    if (line.isContra) {
        auto* chip = new ui::Chip(QStringLiteral("déductif"));
        // The chip only marks a contra line: it takes no focus and lets mouse events through to
        // the row beneath it.
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(chip, 0, Qt::AlignVCenter);
    }
    return row;
}

QWidget* subtotalRow(const QString& subtotal)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(Spacing::md, Spacing::xxs, Spacing::md, Spacing::xxs);
    // The subtotal wraps and is muted; its object name lets it be found by name.
    auto* text = wrapped(subtotal, TextStyle::BodyMedium);
    text->setColorRole(ColorRole::MutedText);
    text->setObjectName(QStringLiteral("statementSubtotal"));
    layout->addWidget(text);
    return row;
}

} // namespace

StatementSectionHeader::StatementSectionHeader(const QString& title, QWidget* parent)
    : Themed<QAbstractButton>(parent)
    , _chevron(new ui::IconView(QStringLiteral("keyboard_arrow_up")))
{
    // The button's text and accessible name carry the title even though paintEvent never draws
    // that text; the child label shows it.
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::md, Spacing::sm, Spacing::md, Spacing::sm);
    layout->setSpacing(Spacing::sm);
    auto* label = new ui::Text(title, TextStyle::TitleMedium);
    label->setWordWrap(true);
    // The label and chevron let presses through, so the whole header acts as the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    _chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label, 1);
    layout->addWidget(_chevron, 0, Qt::AlignVCenter);
}

void StatementSectionHeader::setOpen(bool open)
{
    // Up when open, down when closed; the accessible description says "Ouverte" or "Fermée" to
    // match.
    _chevron->setName(open ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"));
    setAccessibleDescription(open ? QStringLiteral("Ouverte") : QStringLiteral("Fermée"));
}

void StatementSectionHeader::paintEvent(QPaintEvent*)
{
    // Replaces the button's own painting: only a layer of OnSurface whose opacity comes from hover
    // and press; at zero opacity nothing is painted.
    const double layer = ui::paint::stateOpacity(underMouse(), isDown());
    if (layer <= 0)
        return;
    QPainter p(this);
    p.fillRect(rect(), ui::paint::withAlpha(theme().color(ColorRole::OnSurface), layer));
}

StatementSectionTile::StatementSectionTile(const StatementSection& section, QWidget* parent)
    : QWidget(parent)
    , _header(new StatementSectionHeader(section.title))
    , _content(new QWidget)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_header);
    auto* rows = new QVBoxLayout(_content);
    rows->setContentsMargins(0, 0, 0, Spacing::xs);
    rows->setSpacing(0);
    for (const StatementLine& line : section.lines)
        rows->addWidget(lineRow(line));
    if (section.subtotal)
        rows->addWidget(subtotalRow(*section.subtotal));
    column->addWidget(_content);
    // Matches the content, which is visible from the start.
    _header->setOpen(true);
    connect(_header, &QAbstractButton::clicked, this, [this] {
        // isVisibleTo(this) rather than isVisible: before the tile is shown, isVisible would be
        // false and the first click would always open.
        _content->setVisible(!_content->isVisibleTo(this));
        _header->setOpen(isOpen());
    });
}

bool StatementSectionTile::isOpen() const
{
    // Open means the content is not hidden relative to the tile, whether or not the tile itself is
    // on screen.
    return _content->isVisibleTo(this);
}

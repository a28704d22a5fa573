/*
 * Lays out a statement as a two-column grid: the code column at its natural width, the label
 * column taking the stretch. Each addRow call places both cells on the next grid row and records
 * their texts in _rows, so an index into _rows is also a grid row. Rows come as the header, then
 * per section a title row with an empty code, its line rows and an optional subtotal row.
 * paintEvent draws a rule under every row, halfway into the vertical gap.
 */
#include "statement_table.h"

#include "core/theme/spacing.h"
#include "ui/kit/text.h"

#include <QGridLayout>
#include <QPainter>

namespace {

// Shared by the grid's vertical spacing and paintEvent, so that each rule falls in the middle of
// the gap.
constexpr int rowGap = Spacing::md;

enum class Cell { Header, Plain, Bold, Subtotal };

ui::Text* cell(const QString& text, Cell kind)
{
    // Headers use TitleSmall; all other cells use BodyMedium, and Bold only adds weight 700 to it.
    auto* label = new ui::Text(text, kind == Cell::Header ? TextStyle::TitleSmall : TextStyle::BodyMedium);
    label->setTextFormat(Qt::PlainText);
    if (kind == Cell::Subtotal) {
        label->setColorRole(ColorRole::MutedText);
        // Not selectable: a label's selection clips its painting to the text's
        // box, cutting the slanted ink for which an italic text keeps room.
        label->setItalic(true);
    } else {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    if (kind == Cell::Bold)
        label->setWeight(700);
    label->setWordWrap(true);
    return label;
}

} // namespace

StatementTable::StatementTable(const FinancialStatement& statement, QWidget* parent)
    : Themed<QWidget>(parent)
{
    setObjectName(QStringLiteral("statementTable"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(Spacing::md, Spacing::xs, Spacing::md, Spacing::xs);
    grid->setHorizontalSpacing(Spacing::xl);
    grid->setVerticalSpacing(rowGap);
    grid->setColumnStretch(1, 1);
    const auto addRow = [this, grid](const QString& code, const QString& label, Cell codeKind,
                                     Cell labelKind) {
        // The row is taken from _rows before the append below, so grid rows and recorded rows stay
        // in step, starting at 0 for the header.
        const int row = int(_rows.size());
        grid->addWidget(cell(code, codeKind), row, 0, Qt::AlignTop);
        grid->addWidget(cell(label, labelKind), row, 1);
        _rows.append({code, label});
    };
    addRow(QStringLiteral("Code"), QStringLiteral("Libellé"), Cell::Header, Cell::Header);
    for (const StatementSection& section : statement.sections) {
        // A section title has no code; its label is bold.
        addRow({}, section.title, Cell::Plain, Cell::Bold);
        for (const StatementLine& line : section.lines)
            addRow(line.code, line.isContra ? line.label + QStringLiteral(" (déductif)") : line.label,
                   Cell::Plain, Cell::Plain);
        if (section.subtotal)
            addRow({}, *section.subtotal, Cell::Plain, Cell::Subtotal);
    }
}

// A rule between rows, stronger under the headers.
void StatementTable::paintEvent(QPaintEvent*)
{
    // Relies on the constructor having set a QGridLayout. Every row has a label cell in column 1,
    // so itemAtPosition never misses.
    auto* grid = static_cast<QGridLayout*>(layout());
    QPainter p(this);
    const QColor rule = theme().color(ColorRole::Border);
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QRect label = grid->itemAtPosition(row, 1)->geometry();
        // The rule sits rowGap/2 below the label's bottom: with a gap of 16, a label ending at y
        // 40 gets its rule at y 48. It is 2 pixels thick under the header row and 1 elsewhere,
        // including under the last row.
        p.fillRect(QRect(0, label.bottom() + rowGap / 2, width(), row == 0 ? 2 : 1), rule);
    }
}

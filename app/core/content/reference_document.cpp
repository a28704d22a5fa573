/*
 * Turns a reference body into blocks and reads the account title from a body's first line. parse
 * normalises line ends and walks the lines once. A blank line ends the current paragraph. A header
 * followed by a separator row starts a table. A framed line becomes a frame. An account line, a
 * markdown heading or a section label becomes a heading. Any other line joins the paragraph
 * buffer. accountTitle reuses the same frame and account matchers on the first non-blank line
 * only.
 */
#include "reference_document.h"

#include "text_trim.h"

#include <algorithm>
#include <array>

// The four patterns follow ECMAScript regular-expression rules, which no Qt
// class reproduces exactly (PCRE's "\s", "." and "$" differ), so each is
// matched by hand here:
//   _account  /^COMPTE\s+(\d+)\s*:\s*(.+)$/i
//   _frame    /^\s*\|[ \t]+([^|]*?\S)[ \t]{2,}\|[ \t]*$/
//   heading   /^#{1,6}\s+(.+)$/
//   separator /^:?-{3,}:?$/

namespace {

// ECMAScript WhiteSpace and LineTerminator: "\s".
bool isEcmaSpace(char16_t c)
{
    return c == 0x09 || c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x20 || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isLineTerminator(char16_t c)
{
    // These are the characters that "." refuses and that bound "$" without the multiline flag.
    return c == 0x0A || c == 0x0D || c == 0x2028 || c == 0x2029;
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlankOrTab(char16_t c)
{
    return c == u' ' || c == u'\t';
}

// "\s*(.+)$" from `from` (or "\s+(.+)$" when minSpaces is 1): the greedy
// spaces give back characters until ".+" can reach the end.
std::optional<QStringView> spacesThenRest(QStringView text, qsizetype from, qsizetype minSpaces)
{
    // For example, "#  " with from 1 and minSpaces 1 counts two spaces. It then gives one back, so
    // ".+" matches the final space, just as the regex would.
    qsizetype spaces = 0;
    while (from + spaces < text.size() && isEcmaSpace(text[from + spaces].unicode()))
        ++spaces;
    if (spaces < minSpaces)
        return std::nullopt;
    // Everything after the last line terminator is free of them; ".+" must
    // start at or after it.
    qsizetype lastTerminator = -1;
    // Only characters from `from` onward matter. A terminator before them cannot block ".+".
    for (qsizetype i = text.size() - 1; i >= from; --i) {
        if (isLineTerminator(text[i].unicode())) {
            lastTerminator = i;
            break;
        }
    }
    for (qsizetype k = spaces; k >= minSpaces; --k) {
        const qsizetype start = from + k;
        if (start < text.size() && start > lastTerminator)
            return text.sliced(start);
        // Giving back more spaces only moves the start further left, past the terminator, so no
        // smaller count can succeed.
        if (start <= lastTerminator)
            break;
    }
    return std::nullopt;
}

// Lines equal to one of these labels become headings. Both accented and unaccented spellings are
// listed, and the match is exact.
const std::array<QString, 7>& sectionLabels()
{
    static const std::array<QString, 7> labels = {
        QStringLiteral("Contenu"),
        QStringLiteral("Commentaires"),
        QStringLiteral("Fonctionnement"),
        QStringLiteral("Éléments de contrôle"),
        QStringLiteral("Eléments de contrôle"),
        QStringLiteral("Éléments de contrôle et justification"),
        QStringLiteral("Eléments de contrôle et justification"),
    };
    return labels;
}

bool isSectionLabel(QStringView text)
{
    for (const QString& label : sectionLabels()) {
        if (text == label)
            return true;
    }
    return false;
}

} // namespace

// Callers pass a trimmed line. "Compte 401 : Fournisseurs" gives the number "401" and the title
// "Fournisseurs".
std::optional<ReferenceDocument::AccountMatch> ReferenceDocument::_account(QStringView text)
{
    static constexpr char16_t word[] = u"COMPTE";
    if (text.size() < 6)
        return std::nullopt;
    for (qsizetype i = 0; i < 6; ++i) {
        const char16_t c = text[i].unicode();
        // Case-insensitive, ASCII only: no other character folds onto these letters.
        const char16_t upper = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
        if (upper != word[i])
            return std::nullopt;
    }
    qsizetype pos = 6;
    const qsizetype spacesStart = pos;
    while (pos < text.size() && isEcmaSpace(text[pos].unicode()))
        ++pos;
    // "\s+" needs at least one space, so "COMPTE401 : X" fails.
    if (pos == spacesStart)
        return std::nullopt;
    const qsizetype numberStart = pos;
    while (pos < text.size() && isAsciiDigit(text[pos].unicode()))
        ++pos;
    // Only ASCII digits count, and at least one is required.
    if (pos == numberStart)
        return std::nullopt;
    const QStringView number = text.sliced(numberStart, pos - numberStart);
    while (pos < text.size() && isEcmaSpace(text[pos].unicode()))
        ++pos;
    if (pos == text.size() || text[pos] != u':')
        return std::nullopt;
    // The title may keep trailing spaces; accountTitle trims them, and parse passes an already
    // trimmed line.
    const auto title = spacesThenRest(text, pos + 1, 0);
    if (!title)
        return std::nullopt;
    return AccountMatch{number, *title};
}

// "|  Texte   |" gives "Texte". "| Texte |" fails because at least two blanks must come before the
// closing bar. Only spaces and tabs pad the text, and only they may follow the bar.
std::optional<QStringView> ReferenceDocument::_frame(QStringView line)
{
    qsizetype pos = 0;
    while (pos < line.size() && isEcmaSpace(line[pos].unicode()))
        ++pos;
    if (pos == line.size() || line[pos] != u'|')
        return std::nullopt;
    ++pos;
    const qsizetype padStart = pos;
    while (pos < line.size() && isBlankOrTab(line[pos].unicode()))
        ++pos;
    if (pos == padStart)
        return std::nullopt;
    const qsizetype textStart = pos;
    // The closing bar is the last character before the trailing blanks. The
    // text's last character ("\S") may itself be a bar; no other may be.
    qsizetype bar = line.size();
    while (bar > textStart && isBlankOrTab(line[bar - 1].unicode()))
        --bar;
    // The pre-decrement moves `bar` onto the character that must be the closing bar.
    if (bar == textStart || line[--bar] != u'|')
        return std::nullopt;
    qsizetype textEnd = bar;
    while (textEnd > textStart && isBlankOrTab(line[textEnd - 1].unicode()))
        --textEnd;
    // The text's last character must not be any ECMAScript space, including a no-break space,
    // since "\S" would reject it.
    if (bar - textEnd < 2 || textEnd == textStart || isEcmaSpace(line[textEnd - 1].unicode()))
        return std::nullopt;
    const QStringView text = line.sliced(textStart, textEnd - textStart);
    if (text.first(text.size() - 1).contains(u'|'))
        return std::nullopt;
    return text;
}

// Seven or more leading hashes fail, because the character after six of them is a hash, not a
// space.
std::optional<QStringView> ReferenceDocument::_heading(QStringView text)
{
    qsizetype hashes = 0;
    while (hashes < text.size() && text[hashes] == u'#')
        ++hashes;
    if (hashes < 1 || hashes > 6)
        return std::nullopt;
    return spacesThenRest(text, hashes, 1);
}

// ":---:" and "---" pass. ":--:" fails because fewer than three dashes remain once the colons are
// removed.
bool ReferenceDocument::_isSeparatorCell(QStringView cell)
{
    qsizetype begin = 0;
    qsizetype end = cell.size();
    if (begin < end && cell[begin] == u':')
        ++begin;
    if (end > begin && cell[end - 1] == u':')
        --end;
    if (end - begin < 3)
        return false;
    for (qsizetype i = begin; i < end; ++i) {
        if (cell[i] != u'-')
            return false;
    }
    return true;
}

// "| a | b\|c |" gives ["a", "b|c"]. A line with no bar at all is not a row. One outer bar is
// removed at each end, but a closing "\|" is kept as an escaped bar.
std::optional<QStringList> ReferenceDocument::_cells(const QString& line)
{
    QStringView text = text::trimmedView(line);
    if (!text.contains(u'|'))
        return std::nullopt;
    if (text.startsWith(u'|'))
        text = text.sliced(1);
    if (text.endsWith(u'|') && !text.endsWith(u"\\|"))
        text.chop(1);
    QStringList cells;
    QString cell;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size() && text[i + 1] == u'|') {
            cell += u'|';
            ++i;
        } else if (c == u'|') {
            cells.append(text::trim(cell));
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells.append(text::trim(cell));
    return cells;
}

QList<ReferenceBlock> ReferenceDocument::parse(const QString& text,
                                               const std::optional<QString>& accountNumber)
{
    QString normalized = text;
    // Only CRLF pairs are folded. A lone carriage return stays inside its line.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = normalized.split(u'\n');

    QList<ReferenceBlock> blocks;
    QStringList buffer;
    const auto flush = [&] {
        if (!buffer.isEmpty()) {
            blocks.append(ReferenceParagraph{buffer.join(u'\n')});
            buffer.clear();
        }
    };

    qsizetype i = 0;
    while (i < lines.size()) {
        const QString& line = lines[i];
        const QStringView trimmed = text::trimmedView(line);
        if (trimmed.isEmpty()) {
            flush();
            ++i;
            continue;
        }

        const auto cells = _cells(line);
        // A table header needs a next line with the same cell count, and every one of its cells
        // must be a separator cell.
        if (cells && i + 1 < lines.size()) {
            const auto separator = _cells(lines[i + 1]);
            if (separator && separator->size() == cells->size() &&
                std::all_of(separator->begin(), separator->end(),
                            [](const QString& cell) { return _isSeparatorCell(cell); })) {
                flush();
                ReferenceTable table{*cells, {}};
                qsizetype next = i + 2;
                while (next < lines.size()) {
                    auto row = _cells(lines[next]);
                    // A blank line has no bar, so it ends the table. A row with a different cell
                    // count also ends it and is then read again by the main loop. This keeps every
                    // row at exactly headers.size() cells.
                    if (!row || row->size() != cells->size())
                        break;
                    table.rows.append(std::move(*row));
                    ++next;
                }
                blocks.append(std::move(table));
                i = next;
                continue;
            }
        }

        const auto frame = _frame(line);
        // The framed text is trimmed before the heading tests. A framed account line therefore
        // becomes a heading, not a frame.
        const QStringView frameText = frame ? text::trimmedView(*frame) : QStringView();
        const QStringView tested = frame ? frameText : trimmed;

        const auto account = _account(tested);
        const auto heading = _heading(tested);
        if (!account && !heading && !isSectionLabel(tested)) {
            if (frame) {
                flush();
                blocks.append(ReferenceFrame{frameText.toString()});
            } else {
                // Plain lines keep their leading indentation and lose only trailing whitespace.
                buffer.append(text::trimRight(line));
            }
            ++i;
            continue;
        }

        flush();
        // The account's own line is dropped only when it comes first, after nothing but blank
        // lines. Any earlier paragraph has just been flushed, so it makes blocks non-empty.
        const bool ownAccountLine =
            blocks.isEmpty() && account && accountNumber && account->number == *accountNumber;
        if (!ownAccountLine)
            blocks.append(ReferenceHeading{heading ? heading->toString() : tested.toString()});
        ++i;
    }
    flush();
    return blocks;
}

// "\n  COMPTE 401 : Fournisseurs  " with "401" gives "Fournisseurs". A body with no non-blank line
// leaves `first` empty, so neither matcher succeeds and the result is nullopt.
std::optional<QString> ReferenceDocument::accountTitle(const QString& body, const QString& accountNumber)
{
    QStringView first;
    for (const QStringView line : QStringView(body).tokenize(u'\n')) {
        if (!text::trimmedView(line).isEmpty()) {
            first = line;
            break;
        }
    }
    const auto frame = _frame(first);
    const QStringView tested = text::trimmedView(frame ? *frame : first);
    const auto account = _account(tested);
    // A matching line for a different account number also gives nullopt.
    if (!account || account->number != accountNumber)
        return std::nullopt;
    return text::trimmedView(account->title).toString();
}

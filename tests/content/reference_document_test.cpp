/*
 * Tables of input text and expected results pin four behaviours. They cover how
 * ReferenceDocument::parse splits a body into paragraphs, headings, frames and tables, and how
 * accountTitle reads an account line. They also cover how _cells splits a table row and what
 * text::trim counts as white space. describe flattens the parsed blocks to one string each, so a
 * whole parse compares as one QStringList, and every loop sets SCOPED_TRACE to name the failing
 * case.
 */
#include "qstring_printer.h"

#include "core/content/reference_document.h"
#include "core/content/text_trim.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One line per block: "P:", "H:", "F:" and the text, or "T:" then the header
// cells and each row, cells joined by "|" and groups by " / ".
QStringList describe(const QList<ReferenceBlock>& blocks)
{
    QStringList out;
    for (const ReferenceBlock& block : blocks) {
        // The variant is tested for paragraph, heading and frame in turn. The final branch takes
        // the block as a table without checking.
        if (const auto* p = std::get_if<ReferenceParagraph>(&block)) {
            out << "P:" + p->text;
        } else if (const auto* h = std::get_if<ReferenceHeading>(&block)) {
            out << "H:" + h->text;
        } else if (const auto* f = std::get_if<ReferenceFrame>(&block)) {
            out << "F:" + f->text;
        } else {
            const auto& t = std::get<ReferenceTable>(block);
            // Headers form the first group, so a table with no rows describes as just "T:A|B".
            QStringList groups{t.headers.join(u'|')};
            for (const QStringList& row : t.rows)
                groups << row.join(u'|');
            // Headers {A, B} and one row {1, 2} give "T:A|B / 1|2".
            out << "T:" + groups.join(" / ");
        }
    }
    return out;
}

// A no-break space, U+00A0, held as a QString so the cases can concatenate it into their texts.
const QString nbsp = QString(QChar(0x00A0));

} // namespace

TEST(ReferenceDocument, ParsesBlocks)
{
    // account is the number handed to parse. When it is set, a line naming that account is dropped
    // only if it is the first non-blank line. Later, it stays as a heading.
    struct Case {
        const char* name;
        QString text;
        std::optional<QString> account;
        QStringList expected;
    };
    // Consecutive non-blank lines that are not headings, frames or tables join into one paragraph
    // with "\n", as "####### Trop" and "#Collé" do: seven hashes, or no space after the hash, is
    // not a heading. Section labels are matched with their exact case and no trailing punctuation,
    // yet both É and E spellings count. A row with fewer cells than the headers ends the table and
    // is parsed again with the following lines. A lone CR stays inside the text while CRLF splits
    // lines.
    const Case cases[] = {
        {"headings",
         "## Contexte\n####### Trop\n#Collé\n###### Six",
         {},
         {"H:Contexte", "P:####### Trop\n#Collé", "H:Six"}},
        {"section labels count case and punctuation",
         "Fonctionnement\nfonctionnement\nFonctionnement :\nÉléments de contrôle",
         {},
         {"H:Fonctionnement", "P:fonctionnement\nFonctionnement :", "H:Éléments de contrôle"}},
        {"all labels",
         "Contenu\nCommentaires\nEléments de contrôle\nÉléments de contrôle et justification\n"
         "Eléments de contrôle et justification",
         {},
         {"H:Contenu", "H:Commentaires", "H:Eléments de contrôle", "H:Éléments de contrôle et justification",
          "H:Eléments de contrôle et justification"}},
        {"frame", "|  Montant exigible   |", {}, {"F:Montant exigible"}},
        {"frame needs two spaces before the bar", "|  Montant exigible |", {}, {"P:|  Montant exigible |"}},
        {"frame holding a heading", "Avant\n|  Contenu  |\nAprès", {}, {"P:Avant", "H:Contenu", "P:Après"}},
        {"frame with tabs and indentation", "  |\tTexte encadré\t\t|  ", {}, {"F:Texte encadré"}},
        // The frame text may end with a bar, and hold no other.
        {"frame of a bar", "| |  |", {}, {"F:|"}},
        {"frame text ending with a bar", "|  Total|  |", {}, {"F:Total|"}},
        {"frame text holding a bar", "|  a | b  |", {}, {"P:|  a | b  |"}},
        {"own account line dropped",
         "COMPTE 601 : Achats\nContenu\nTexte",
         QString("601"),
         {"H:Contenu", "P:Texte"}},
        {"own account line, lower case and NBSP",
         "\n  compte 601" + nbsp + ": Achats\nTexte",
         QString("601"),
         {"P:Texte"}},
        {"own account line in a frame", "|  Compte 601 : Achats  |\nTexte", QString("601"), {"P:Texte"}},
        {"other number", "COMPTE 601 : Achats", QString("602"), {"H:COMPTE 601 : Achats"}},
        {"no number", "COMPTE 601 : Achats", {}, {"H:COMPTE 601 : Achats"}},
        {"account line after a paragraph",
         "Intro\nCOMPTE 601 : Achats",
         QString("601"),
         {"P:Intro", "H:COMPTE 601 : Achats"}},
        {"account line after a heading",
         "## Titre\nCOMPTE 601 : Achats",
         QString("601"),
         {"H:Titre", "H:COMPTE 601 : Achats"}},
        {"account line needs a title",
         "COMPTE 601 :\nCOMPTE : x\nCOMPTE601 : x",
         QString("601"),
         {"P:COMPTE 601 :\nCOMPTE : x\nCOMPTE601 : x"}},
        {"table",
         "| Compte | Libellé |\n|:---|---:|\n| 601 | Achats |\n| 602 | a \\| b |",
         {},
         {"T:Compte|Libellé / 601|Achats / 602|a | b"}},
        {"table without outer bars",
         "Compte | Libellé\n--- | :---:\n601 | Achats",
         {},
         {"T:Compte|Libellé / 601|Achats"}},
        {"table with no rows", "A | B\n--- | ---", {}, {"T:A|B"}},
        {"two-dash separator is text", "A | B\n-- | --", {}, {"P:A | B\n-- | --"}},
        {"separator count must match", "A | B\n---", {}, {"P:A | B\n---"}},
        {"short row ends the table and is reparsed",
         "Intro\nA | B\n--- | ---\n1 | 2\nseul | \nsuite\n\n| x | y |",
         {},
         {"P:Intro", "T:A|B / 1|2", "P:seul |\nsuite", "P:| x | y |"}},
        {"row followed by a heading", "A|B\n---|---\n1|2\n## Fin", {}, {"T:A|B / 1|2", "H:Fin"}},
        {"row followed by a blank line", "A|B\n---|---\n\nTexte", {}, {"T:A|B", "P:Texte"}},
        {"paragraphs keep indentation, lose trailing space",
         "  un  \n\tdeux\n \ntrois",
         {},
         {"P:  un\n\tdeux", "P:trois"}},
        {"CRLF and lone CR", "un\r\ndeux\rtrois\r\n\r\nquatre", {}, {"P:un\ndeux\rtrois", "P:quatre"}},
        {"blank and white space only", " \n\t\n" + nbsp + "\n\uFEFF", {}, {}},
        {"empty", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing described lists shows the whole parse on failure through the QStringList
        // PrintTo.
        EXPECT_EQ(describe(ReferenceDocument::parse(c.text, c.account)), c.expected);
    }
}

TEST(ReferenceDocument, AccountTitleReadsOnlyTheFirstNonBlankLine)
{
    struct Case {
        QString body;
        QString number;
        std::optional<QString> title;
    };
    // The number must match whole: 6010 does not find 601. A surrounding frame is removed and the
    // title keeps a bar that ends it. No-break spaces around the colon and after the title are
    // trimmed. A heading or a section label on the first line means no title.
    const Case cases[] = {
        {"COMPTE 601 : Achats de marchandises\nSuite", "601", QString("Achats de marchandises")},
        {"  \n|  COMPTE 601 : Achats  |", "601", QString("Achats")},
        {"  \n|  COMPTE 601 : Achats  |", "6010", std::nullopt},
        {"|  COMPTE 601 : Achats|  |", "601", QString("Achats|")},
        {"Compte 601" + nbsp + ":" + nbsp + "Achats" + nbsp, "601", QString("Achats")},
        {"## Titre\nCOMPTE 601 : Achats", "601", std::nullopt},
        {"Contenu\nCOMPTE 601 : Achats", "601", std::nullopt},
        {"COMPTE 601 : Achats\r\n", "601", QString("Achats")},
        {"", "601", std::nullopt},
        // "." stops at line terminators, which "\s" still skips.
        {"COMPTE 601 : A \u2028 B", "601", std::nullopt},
        {"COMPTE 601 :\u2028Achats", "601", QString("Achats")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        EXPECT_EQ(ReferenceDocument::accountTitle(c.body, c.number), c.title);
    }
}

TEST(ReferenceDocument, SplitsTableCells)
{
    struct Case {
        QString line;
        std::optional<QStringList> cells;
    };
    // A line with no bar gives no cells, and one outer bar on each side is dropped. "\|" escapes a
    // bar, while a lone backslash stays. An empty cell between two bars stays, so "| a || b |"
    // gives three cells and "||" gives one empty cell.
    const Case cases[] = {
        {"sans barre", std::nullopt},
        {"|", QStringList{""}},
        {"| a | b |", QStringList{"a", "b"}},
        {"a \\| b | c", QStringList{"a | b", "c"}},
        {"| a \\|", QStringList{"a |"}},
        {"a \\ b | c", QStringList{"a \\ b", "c"}},
        {"||", QStringList{""}},
        {"| a || b |", QStringList{"a", "", "b"}},
        {"  | x |  ", QStringList{"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(ReferenceDocument::_cells(c.line), c.cells);
    }
}

TEST(TextTrim, RemovesUnicodeWhiteSpaceAndByteOrderMark)
{
    // On the left, the byte-order mark, no-break, em, next-line and plain spaces and a tab go. On
    // the right, an ideographic space, a narrow no-break space, a line separator and a newline go.
    const QString padded = QString::fromUtf16(u"\uFEFF\u00A0\u2003\u0085 \t texte \u3000\u202F\u2028\n");
    EXPECT_EQ(text::trim(padded), "texte");
    // trimRight keeps the leading spaces and drops both the no-break space and the plain space at
    // the end.
    EXPECT_EQ(text::trimRight(QString::fromUtf16(u"  a\u00A0 ")), "  a");
    // A zero-width space is not white space.
    EXPECT_EQ(text::trim(QString::fromUtf16(u"\u200Ba")), QString::fromUtf16(u"\u200Ba"));
}

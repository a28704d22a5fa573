// The reference text as a reader uses it: block spacing, grid or cards by the
// width each column would get, selection and copy across blocks.

#include "looks.h"
#include "ui/widgets/reference_text.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A three-column table in pipe syntax: a header row, a separator row and two body rows.
const QString threeColumns = QStringLiteral("Compte | Libellé | Sens\n"
                                            "--- | --- | ---\n"
                                            "601 | Achats | Débit\n"
                                            "707 | Ventes | Crédit");

// The theme controller is a single shared instance, so every test starts and ends in the light
// theme.
struct ReferenceTextTest : testing::Test {
    void SetUp() override { ui::ThemeController::instance().setTheme(AppTheme::light(), false); }
    void TearDown() override { ui::ThemeController::instance().setTheme(AppTheme::light(), false); }

    // A reference text alone in a window, its viewport `width` wide.
    ui::ReferenceText* show(const QString& text, int width, const std::optional<QString>& number = {})
    {
        // The layout is installed on the fixture's window, so each test calls `show` at most once.
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new ui::ReferenceText(text, number);
        layout->addWidget(view);
        // The stretch takes the spare window height below the view.
        layout->addStretch();
        window.resize(width, 700);
        window.show();
        QApplication::processEvents();
        return view;
    }
    QRectF blockRect(const QTextBlock& block) const
    {
        // The block's rectangle in document coordinates, as laid out.
        return view->document()->documentLayout()->blockBoundingRect(block);
    }
    QTextBlock blockWith(const QString& text) const
    {
        // Walks every block of the document, including those inside frames and table cells.
        // Returns the first block whose whole text matches, or an invalid block.
        for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
            if (b.text() == text)
                return b;
        return {};
    }
    QWidget window;
    ui::ReferenceText* view = nullptr;
};

TEST_F(ReferenceTextTest, EmptyTextDrawsAnEmptyColumn)
{
    // Whitespace-only input yields no blocks, an empty document and a height of zero.
    show(QStringLiteral("  \n\n "), 600);
    EXPECT_TRUE(view->blocks().isEmpty());
    EXPECT_EQ(view->heightForWidth(600), 0);
    EXPECT_TRUE(view->document()->toPlainText().isEmpty());
}

TEST_F(ReferenceTextTest, GapsOf24BeforeHeadingsAnd12BeforeOtherBlocks)
{
    show(QStringLiteral("## Contexte\nUn paragraphe.\n\n## Suite\n|  Un cadre   |\nFin.\n\n") + threeColumns +
             QStringLiteral("\n\nAprès."),
         700);
    const AppTheme& t = ui::currentTheme(view);
    const double title = t.lineHeight(TextStyle::TitleLarge); // 28
    const double body = t.lineHeight(TextStyle::BodyLarge);   // 27
    const QTextBlock first = view->document()->begin();
    ASSERT_EQ(first.text(), QStringLiteral("Contexte"));
    EXPECT_EQ(blockRect(first).top(), 0) << "no gap above the first block";
    EXPECT_EQ(first.blockFormat().headingLevel(), 2);

    // Each block's top: the previous block's top, its line height, then the gap.
    const double paragraph = blockRect(blockWith(QStringLiteral("Un paragraphe."))).top();
    const double heading = blockRect(blockWith(QStringLiteral("Suite"))).top();
    // Worked numbers at 100 %: the paragraph starts at 28 + 12 = 40, and the second heading at 40
    // + 27 + 24 = 91.
    EXPECT_DOUBLE_EQ(paragraph, title + 12);
    EXPECT_DOUBLE_EQ(heading, paragraph + body + 24);

    // The frame's outlined box starts 12 below the heading, the next paragraph 12 below the box.
    const QList<QRectF> boxes = view->boxRects();
    ASSERT_EQ(boxes.size(), 1);
    // The box then starts at 91 + 28 + 12 = 131.
    EXPECT_DOUBLE_EQ(boxes[0].top(), heading + title + 12);
    const double fin = blockRect(blockWith(QStringLiteral("Fin."))).top();
    EXPECT_DOUBLE_EQ(fin, boxes[0].bottom() + 12);
    // Two child frames: the outlined box first, then the table.
    const QList<QTextFrame*> frames = view->document()->rootFrame()->childFrames();
    ASSERT_EQ(frames.size(), 2);
    auto* table = qobject_cast<QTextTable*>(frames[1]);
    ASSERT_NE(table, nullptr) << "700 wide at 100 %: a grid";
    // The grid: a 1-pixel border and cells padded by 8 (collapsed borders may shift by a half pixel).
    const double header = blockRect(blockWith(QStringLiteral("Compte"))).top();
    // The header cell text starts below "Fin." by one body line, the 12 gap, a 1-pixel border and
    // 8 of padding.
    EXPECT_NEAR(header, fin + body + 12 + 1 + 8, 1.5);
    const double lastRow = blockRect(blockWith(QStringLiteral("Ventes"))).top();
    EXPECT_NEAR(blockRect(blockWith(QStringLiteral("Après."))).top(), lastRow + body + 8 + 1 + 12, 1.5);
    looks::grabAll(window, QStringLiteral("reference_text"));
}

// The table form depends on the width each column would get. At 600 wide, three columns get 200
// each, which meets the 180 threshold at 100 %; at 125 % the threshold is 225, so each row becomes
// a card. At 540 each column gets exactly 180, which still means a grid; at 539 it means cards.
TEST_F(ReferenceTextTest, GridOrCardsByTheWidthEachColumnWouldGet)
{
    show(threeColumns, 600);
    EXPECT_EQ(view->viewport()->width(), 600);
    EXPECT_EQ(view->tableForms(), QList<bool>{true}) << "200 per column at 100 %";
    ASSERT_EQ(view->document()->rootFrame()->childFrames().size(), 1);
    EXPECT_NE(qobject_cast<QTextTable*>(view->document()->rootFrame()->childFrames()[0]), nullptr);

    ui::ThemeController::instance().setTheme(AppTheme::light().withTextScale(1.25), false);
    QApplication::processEvents();
    EXPECT_EQ(view->tableForms(), QList<bool>{false}) << "225 needed at 125 %";
    const QList<QTextFrame*> cards = view->document()->rootFrame()->childFrames();
    ASSERT_EQ(cards.size(), 2) << "one card per row";
    EXPECT_EQ(qobject_cast<QTextTable*>(cards[0]), nullptr);
    // Each card repeats the header labels, so "Libellé" appears once per row.
    EXPECT_EQ(view->document()->toPlainText().count(QStringLiteral("Libellé")), 2);
    test::grabToPng(window, QStringLiteral("reference_text_cards_125"));

    // Back to 100 %, the width decides again, bounds included.
    ui::ThemeController::instance().setTheme(AppTheme::light(), false);
    window.resize(540, 700);
    QApplication::processEvents();
    EXPECT_EQ(view->tableForms(), QList<bool>{true}) << "180 per column";
    window.resize(539, 700);
    QApplication::processEvents();
    EXPECT_EQ(view->tableForms(), QList<bool>{false});
}

TEST_F(ReferenceTextTest, ThresholdsByTextSize)
{
    const struct {
        int percent;
        double threshold;
    } rows[] = {{75, 135}, {90, 162}, {100, 180}, {125, 225}, {150, 270}, {200, 360}};
    for (const auto& row : rows) {
        const double s = row.percent / 100.0;
        EXPECT_DOUBLE_EQ(ui::ReferenceText::cardThreshold(s), row.threshold) << row.percent;
        EXPECT_TRUE(ui::ReferenceText::showsGrid(1, row.threshold, s)) << "a one-column table fits exactly";
        EXPECT_FALSE(ui::ReferenceText::showsGrid(1, row.threshold - 1, s));
    }
    EXPECT_TRUE(ui::ReferenceText::showsGrid(3, std::numeric_limits<double>::infinity(), 2.0));
}

TEST_F(ReferenceTextTest, NarrowTableWithoutRowsIsOneLineOfHeaders)
{
    // At 400 wide, three columns get about 133 each, below 180. A header-only table then becomes
    // one plain line joined with " · ", with no frame and no alignment markers.
    show(QStringLiteral("Compte | Libellé | Sens\n:--- | --- | ---:"), 400);
    EXPECT_EQ(view->tableForms(), QList<bool>{false});
    EXPECT_EQ(view->document()->toPlainText(), QStringLiteral("Compte · Libellé · Sens"));
    EXPECT_TRUE(view->document()->rootFrame()->childFrames().isEmpty());
}

TEST_F(ReferenceTextTest, AccessibleTextsOfHeadingsAndCells)
{
    show(QStringLiteral("## Contexte\n") + threeColumns, 700);
    // The items run in order: the heading, then the three header cells as headings, then the body
    // cells. A body cell reads as its header, " : ", then its text, so item 4 is "Compte : 601".
    const QList<ui::ReferenceText::AccessibleItem> items = view->accessibleItems();
    ASSERT_GE(items.size(), 5);
    EXPECT_TRUE(items[0].heading);
    EXPECT_EQ(items[0].text, QStringLiteral("Contexte"));
    EXPECT_TRUE(items[1].heading) << "header cells are headings";
    EXPECT_EQ(items[4].text, QStringLiteral("Compte : 601"))
        << "a body cell reads as its header, \" : \", its text";
    EXPECT_FALSE(items[4].heading);

    // What an assistive technology finds under the view.
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(a11y, nullptr);
    ASSERT_EQ(a11y->childCount(), items.size());
    EXPECT_EQ(a11y->child(0)->role(), QAccessible::Heading);
    EXPECT_EQ(a11y->child(0)->text(QAccessible::Name), QStringLiteral("Contexte"));
    EXPECT_EQ(a11y->child(4)->role(), QAccessible::StaticText);
    EXPECT_EQ(a11y->child(4)->text(QAccessible::Name), QStringLiteral("Compte : 601"));
    EXPECT_EQ(a11y->indexOfChild(a11y->child(4)), 4);
}

TEST_F(ReferenceTextTest, SelectingFromAParagraphIntoACellCopiesEverythingBetween)
{
    show(QStringLiteral("Premier paragraphe du texte.\n\n## Titre\n|  Cadre important   |\n\n") +
             threeColumns,
         700);
    const QTextBlock paragraph = view->document()->begin();
    QTextCursor from(paragraph);
    // Offset 8 puts the cursor just after "Premier ".
    from.setPosition(paragraph.position() + 8); // "Premier |paragraphe"
    const QTextBlock cell = blockWith(QStringLiteral("Achats"));
    ASSERT_TRUE(cell.isValid());
    QTextCursor to(cell);
    to.setPosition(cell.position() + 3); // "Ach|ats"
    const QPoint start = view->cursorRect(from).center();
    const QPoint end = view->cursorRect(to).center();

    // Drags from the paragraph into the cell, passing through a midpoint, then copies with Ctrl+C.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(view->viewport(), (start + end) / 2);
    QTest::mouseMove(view->viewport(), end);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, end);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);

    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("paragraphe du texte."))) << copied.toStdString();
    for (const QString& part : {QStringLiteral("Titre"), QStringLiteral("Cadre important"),
                                QStringLiteral("Compte"), QStringLiteral("Libellé"), QStringLiteral("601")})
        EXPECT_TRUE(copied.contains(part)) << part.toStdString() << " in " << copied.toStdString();
    EXPECT_TRUE(copied.endsWith(QStringLiteral("Ach"))) << copied.toStdString();
    // The selection ends inside the first body row, so the second row is not copied.
    EXPECT_FALSE(copied.contains(QStringLiteral("Ventes")));
}

} // namespace

namespace {

// A text that opens with a frame starts at the top, with no empty paragraph
// above it, and its read-only text shows no caret.
TEST(ReferenceTextStart, LeadingFrameHasNoBandAboveIt)
{
    ui::ThemeController::instance().setTheme(AppTheme::light(), false);
    // A text that opens with an outlined frame.
    for (const QString& text : {QStringLiteral("|  Un cadre   |\nFin.")}) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* view = new ui::ReferenceText(text, std::nullopt);
        layout->addWidget(view);
        window.resize(700, 600);
        window.show();
        QApplication::processEvents();
        QTextFrame* first = view->document()->rootFrame()->childFrames().value(0);
        ASSERT_NE(first, nullptr) << text.toStdString();
        // The frame's top is at most one pixel from the top, so no empty paragraph band sits above
        // it.
        EXPECT_LE(view->document()->documentLayout()->frameBoundingRect(first).top(), 1)
            << text.toStdString();
        // The text is read-only and is expected to draw no caret.
        EXPECT_EQ(view->cursorWidth(), 0);
    }
}

} // namespace

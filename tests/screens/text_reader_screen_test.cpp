#include "corpus_fixture.h"
#include "screen_fixture.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text.h"
#include "ui/screens/reference/text_reader_screen.h"
#include "ui/shell/reader_app_bar.h"
#include "ui/widgets/favorite_button.h"
#include "ui/widgets/reader_blocks.h"
#include "ui/widgets/reader_list.h"
#include "ui/widgets/reference_text.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TextKindLabel, KnownKindsInFrenchOthersAsStored)
{
    const QList<std::pair<QString, QString>> cases = {
        {"article", "Article"},   {"definition", "Définition"}, {"section", "Section"},
        {"chapitre", "Chapitre"}, {"titre", "Titre"},           {"sous-section", "Sous-section"},
        {"note", "note"},         {"Article", "Article"},       {"", ""},
    };
    for (const auto& [kind, label] : cases)
        EXPECT_EQ(textKindLabel(kind), label) << kind.toStdString();
}

// The small corpus holds four texts in this order: t0 (kind "note", no
// section), t1 (definition, "Cadre conceptuel", "Art. 1"), t2, t3 (article,
// "Plan des comptes", no reference).
struct TextReaderTest : testing::Test {
    test::CorpusFixture corpus;
    test::TestApp app{{1280, 820}, corpus.folder()};

    void SetUp() override { ASSERT_TRUE(app.waitForCorpus()); }

    QString kicker() { return app.page()->findChild<ui::ReaderHeading*>()->kickerLine()->text(); }
    QAbstractButton* named(const QString& name) { return app.page()->findChild<QAbstractButton*>(name); }
    void clickNamed(const QString& name)
    {
        ASSERT_TRUE(named(name)) << name.toStdString();
        test::click(named(name));
        test::TestApp::settle();
    }
    QString currentId() { return app.router().currentLocation().section(u'/', -1); }
};

TEST_F(TextReaderTest, NextWalksEveryTextInCorpusOrderRecordingEachAndBackReturnsBelow)
{
    app.router().go("/reference?tab=textes");
    app.router().push("/reference/textes/t0");
    test::TestApp::settle();
    EXPECT_FALSE(named("textPrevious")) << "the first text has no previous";
    EXPECT_EQ(kicker(), "note");

    QStringList visited{currentId()};
    while (named("textNext")) {
        clickNamed("textNext");
        visited << currentId();
        EXPECT_EQ(app.router().pages().size(), 2) << "next replaces the page";
        ASSERT_LE(visited.size(), 4);
    }
    EXPECT_EQ(visited, (QStringList{"t0", "t1", "t2", "t3"}));
    EXPECT_TRUE(named("textPrevious"));
    EXPECT_EQ(kicker(), "Article · Plan des comptes");
    EXPECT_TRUE(test::findText(app.page(), "Référence indisponible"));

    // Each page recorded its own text, once.
    QStringList recorded;
    for (const HistoryEntry& entry : app.notifier().state().history) {
        recorded << entry.contentId;
        EXPECT_EQ(entry.contentType, "text");
        EXPECT_TRUE(entry.number.isEmpty());
    }
    EXPECT_EQ(recorded, (QStringList{"t3", "t2", "t1", "t0"}));

    clickNamed("textPrevious");
    EXPECT_EQ(currentId(), "t2");
    EXPECT_EQ(app.notifier().state().history.first().contentId, "t2");
    clickNamed("readerBack");
    EXPECT_EQ(app.router().currentLocation(), "/reference?tab=textes");
    EXPECT_EQ(app.router().pages().size(), 1);
}

TEST_F(TextReaderTest, ShowsKindSectionSourceAndStarsWithoutNumberRecordingOnce)
{
    app.router().go("/reference/textes/t1");
    EXPECT_TRUE(app.notifier().state().history.isEmpty()) << "recorded before the first frame";
    test::TestApp::settle();
    EXPECT_EQ(kicker(), "Définition · Cadre conceptuel");
    EXPECT_TRUE(test::findText(app.page(), "Art. 1"));
    EXPECT_EQ(app.notifier().state().history.size(), 1);

    // Starring and a corpus reload rebuild the page without recording again.
    app.notifier().addHistory("account", "a1", "Autre");
    clickNamed("textFavorite");
    ASSERT_EQ(app.notifier().state().favorites.size(), 1);
    EXPECT_TRUE(app.notifier().state().favorites.first().contentNumber.isEmpty());
    app.providers->contentGraph().invalidate();
    ASSERT_TRUE(app.waitForCorpus());
    test::TestApp::settle();
    EXPECT_EQ(kicker(), "Définition · Cadre conceptuel");
    EXPECT_EQ(app.notifier().state().history.first().contentId, "a1");
    EXPECT_EQ(app.notifier().state().history.size(), 2);

    // No page below: back goes to the texts tab of the hub.
    clickNamed("readerBack");
    EXPECT_EQ(app.router().currentLocation(), "/reference?tab=textes");
}

TEST_F(TextReaderTest, UnknownTextShowsTheNotFoundViewAndRecordsNothing)
{
    app.router().go("/reference/textes/absent");
    test::TestApp::settle();
    EXPECT_TRUE(test::findText(app.page(), "Contenu introuvable"));
    // Only the not-found view's bar, without the reader's title and actions.
    auto* bar = app.page()->findChild<QWidget*>("notFound")->findChild<ReaderAppBar*>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->title(), "");
    EXPECT_TRUE(app.notifier().state().history.isEmpty());
}

// An application whose corpus holds one text, of this title and body.
struct OneText {
    OneText(const QString& title, const QString& body)
        : corpus({{"text_items.jsonl", QJsonDocument(QJsonObject{{"id", "long"},
                                                                 {"kind", "article"},
                                                                 {"title", title},
                                                                 {"position", 1},
                                                                 {"body", body},
                                                                 {"reference", "Référence"}})
                                           .toJson(QJsonDocument::Compact)}})
        , app({1280, 820}, corpus.folder())
    {
    }
    // Opens the text once the corpus is loaded; false when it did not load.
    bool open()
    {
        if (!app.waitForCorpus())
            return false;
        app.router().go("/reference/textes/long");
        return true;
    }
    // Waits until the text is written and laid out whole, and its page has
    // taken its real height (a few layout passes after the text's own).
    bool waitUntilWhole(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return test::waitUntil(
            [&] {
                auto* text = app.page()->findChild<ui::ReferenceText*>();
                QScrollArea* scroll = app.page()->findChild<ui::ReaderList*>()->scrollArea();
                return text && text->isLaidOut() &&
                       text->height() == int(std::ceil(text->document()->size().height())) &&
                       scroll->widget()->height() > text->height();
            },
            timeout);
    }

    const test::CorpusFixture corpus;
    test::TestApp app;
};

// A body of 200 KB: `paragraphs` articles, then a frame and a last line.
QString longBody(int& paragraphs)
{
    QString body;
    paragraphs = 0;
    while (body.size() < 200 * 1024)
        body +=
            QStringLiteral("Article %1 — Les opérations sont enregistrées au coût historique, sous réserve "
                           "des dispositions particulières.\n\n")
                .arg(++paragraphs);
    return body + QStringLiteral("|  Cadre de fin   |\nFin du texte long.");
}

// Opens the text and draws its first frame, before the queued writing runs.
ui::ReferenceText* openAndDrawFirstFrame(OneText& oneText)
{
    if (!oneText.open())
        return nullptr;
    QCoreApplication::sendPostedEvents();
    oneText.app.root->grab();
    return oneText.app.page()->findChild<ui::ReferenceText*>();
}

// Select all and copy, from the keyboard: every paragraph of longBody, in order.
void expectSelectAllCopiesTheWholeText(ui::ReferenceText* text, int paragraphs)
{
    text->setFocus();
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Article 1 — ")) << copied.left(40).toStdString();
    EXPECT_TRUE(copied.endsWith("\nFin du texte long.")) << copied.right(40).toStdString();
    EXPECT_EQ(copied.count("Article "), paragraphs);
}

// A text of 200 KB draws its first frame before the rest of it is laid out;
// once laid out it is all there, as tall as it is, where the reader left it,
// and its last box is outlined when it comes into view.
TEST(LongTextReader, SettlesAfterTheFirstFrameWhereTheReaderScrolledWithTheWholeText)
{
    int paragraphs = 0;
    OneText oneText(QStringLiteral("Texte long"), longBody(paragraphs));
    test::TestApp& app = oneText.app;
    auto* text = openAndDrawFirstFrame(oneText);
    ASSERT_TRUE(text);
    ASSERT_FALSE(text->isLaidOut()) << "the case needs a frame drawn before the whole layout";

    QScrollArea* scroll = app.page()->findChild<ui::ReaderList*>()->scrollArea();
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 6000);
    bar->setValue(6000);
    // The frame the reader sees there, drawn before the rest is written.
    app.root->grab();
    ASSERT_FALSE(text->isLaidOut());
    const auto blockAt = [&](QPoint inViewport) {
        return text->cursorForPosition(text->viewport()->mapFrom(scroll->viewport(), inViewport)).block();
    };
    const QString top = blockAt({100, 10}).text();
    ASSERT_TRUE(top.startsWith("Article ")) << top.toStdString();

    ASSERT_TRUE(oneText.waitUntilWhole());
    test::TestApp::settle();
    EXPECT_EQ(bar->value(), 6000);
    EXPECT_EQ(blockAt({100, 10}).text(), top);
    EXPECT_EQ(text->height(), int(std::ceil(text->document()->size().height())));

    // The end of the text shows at the end of the page.
    bar->setValue(bar->maximum());
    test::TestApp::settle();
    const QTextBlock last = text->document()->lastBlock();
    ASSERT_EQ(last.text(), "Fin du texte long.");
    const QRect lastRect =
        text->document()->documentLayout()->blockBoundingRect(last).toAlignedRect().translated(
            text->viewport()->mapTo(scroll->viewport(), QPoint(0, 0)));
    EXPECT_TRUE(scroll->viewport()->rect().contains(lastRect)) << lastRect.y();
    const QList<QRectF> boxes = text->boxRects();
    ASSERT_EQ(boxes.size(), 1);
    const QPoint edge = text->viewport()->mapTo(app.root.get(), boxes[0].toAlignedRect().topLeft() +
                                                                    QPoint(0, int(boxes[0].height() / 2)));
    const QImage shot = app.root->grab().toImage();
    EXPECT_EQ(shot.pixelColor(edge), ui::currentTheme(text).color(ColorRole::Outline)) << edge.y();
    test::grabToPng(*app.root, "reader_text_long_end");

    expectSelectAllCopiesTheWholeText(text, paragraphs);
}

// Selecting all and copying at once, while most of the text is still to be
// written, copies the whole of it.
TEST(LongTextReader, ASelectionMadeAtTheFirstFrameRunsToTheEndOfTheText)
{
    int paragraphs = 0;
    OneText oneText(QStringLiteral("Texte long"), longBody(paragraphs));
    auto* text = openAndDrawFirstFrame(oneText);
    ASSERT_TRUE(text);
    ASSERT_FALSE(text->isLaidOut()) << "the case needs a selection made before the whole layout";
    expectSelectAllCopiesTheWholeText(text, paragraphs);
}

// A larger text size chosen while the text is still being written: the whole
// text is written again in the new size, down to its end.
TEST(LongTextReader, ATextSizeChosenWhileTheTextIsWrittenRewritesAllOfIt)
{
    int paragraphs = 0;
    OneText oneText(QStringLiteral("Texte long"), longBody(paragraphs));
    auto* text = openAndDrawFirstFrame(oneText);
    ASSERT_TRUE(text);
    ASSERT_FALSE(text->isLaidOut()) << "the case needs a change made before the whole layout";
    const auto bodySize = [&] {
        return QFontInfo(ui::currentTheme(text).font(TextStyle::BodyLarge)).pixelSize();
    };
    const int before = bodySize();
    oneText.app.notifier().setTextScalePercent(150);
    ASSERT_TRUE(oneText.waitUntilWhole());
    ASSERT_GT(bodySize(), before);
    const QTextDocument* document = text->document();
    for (const QTextBlock& block :
         {document->firstBlock(), document->findBlock(document->characterCount() / 2)})
        EXPECT_EQ(QFontInfo(block.charFormat().font()).pixelSize(), bodySize()) << block.text().toStdString();
    EXPECT_EQ(document->lastBlock().text(), "Fin du texte long.");
    EXPECT_EQ(document->toPlainText().count("Article "), paragraphs);
}

// Qt's layouts cap every height at 524,287 px: a text taller than that must
// still read to its end, with the page scrolling down to it and past it to
// the source block.
TEST(LongTextReader, ATextTallerThanTheLayoutLimitReadsToItsEnd)
{
    QString body;
    const int articles = 8000;
    for (int article = 1; article <= articles; ++article)
        body += QStringLiteral("# Article %1\nTexte court de l’article %1.\n\n").arg(article);
    body += QStringLiteral("Fin du texte très long.");
    OneText oneText(QStringLiteral("Texte très long"), body);
    ASSERT_TRUE(oneText.open());
    test::TestApp& app = oneText.app;
    test::TestApp::settle();
    auto* text = app.page()->findChild<ui::ReferenceText*>();
    ASSERT_TRUE(text);
    ASSERT_TRUE(oneText.waitUntilWhole(std::chrono::seconds(60)));
    test::TestApp::settle();
    const int documentHeight = int(std::ceil(text->document()->size().height()));
    ASSERT_GT(documentHeight, 524287) << "the case needs a text past the layout limit";

    // The view is as tall as its document, and the page scrolls past it.
    EXPECT_EQ(text->height(), documentHeight);
    QScrollArea* scroll = app.page()->findChild<ui::ReaderList*>()->scrollArea();
    QScrollBar* bar = scroll->verticalScrollBar();
    bar->setValue(bar->maximum());
    test::TestApp::settle();
    const auto inViewport = [&](QWidget* widget, const QRect& rect) {
        return rect.translated(widget->mapTo(scroll->viewport(), QPoint(0, 0)));
    };
    const auto blockRect = [&](const QTextBlock& block) {
        return inViewport(text->viewport(),
                          text->document()->documentLayout()->blockBoundingRect(block).toAlignedRect());
    };
    const QTextBlock last = text->document()->lastBlock();
    ASSERT_EQ(last.text(), "Fin du texte très long.");
    const QTextBlock lastArticle = last.previous().previous();
    ASSERT_EQ(lastArticle.text(), QStringLiteral("Article %1").arg(articles));
    // Shown: inside the page's viewport and inside the text view's own area.
    const QRect shown = scroll->viewport()->rect() & inViewport(text->viewport(), text->viewport()->rect());
    for (const QTextBlock& block : {lastArticle, last})
        EXPECT_TRUE(shown.contains(blockRect(block))) << block.text().toStdString();
    auto* source = app.page()->findChild<ui::SourceBlock*>();
    const QRect sourceRect = inViewport(source, source->rect());
    EXPECT_TRUE(scroll->viewport()->rect().contains(sourceRect)) << sourceRect.y();
    EXPECT_GT(sourceRect.top(), blockRect(last).bottom());
    test::grabToPng(*app.root, "reader_text_very_long_end");
}

} // namespace

#include "corpus_fixture.h"
#include "screen_fixture.h"
#include "ui/kit/text.h"
#include "ui/screens/reference/text_reader_screen.h"
#include "ui/shell/reader_app_bar.h"
#include "ui/widgets/favorite_button.h"
#include "ui/widgets/reader_blocks.h"
#include "ui/widgets/reference_text.h"

#include <gtest/gtest.h>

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

TEST_F(TextReaderTest, UnknownTextShowsOnlyTheMissingTextAndRecordsNothing)
{
    app.router().go("/reference/textes/absent");
    test::TestApp::settle();
    EXPECT_TRUE(test::findText(app.page(), "Contenu introuvable"));
    EXPECT_FALSE(app.page()->findChild<ReaderAppBar*>());
    EXPECT_TRUE(app.notifier().state().history.isEmpty());
}

TEST(ReaderLooks, TextAndStatementInASmallWindow)
{
    test::grabScreens({
        {"reader_text_small", "/reference/textes/titre-1", {820, 600}, ThemeMode::light, 200},
        {"reader_text_small_dark", "/reference/textes/titre-1", {820, 600}, ThemeMode::dark, 100, true},
        {"reader_statement_small",
         "/reference/etats/etat-variation-capitaux-propres",
         {820, 600},
         ThemeMode::dark,
         200},
        {"reader_statement_small_sepia",
         "/reference/etats/etat-bilan",
         {820, 600},
         ThemeMode::light,
         100,
         true},
    });
}

} // namespace

/*
 * Checks the home screen. Greeting and layout rules are tested as pure functions:
 * HomeLayout::decide maps window width, body width and text scale to padding, wide, grid and
 * columns. Widget tests then click the controls to check where each one navigates. They watch the
 * greeting and resume card follow the notifier's profile and history. They also measure where
 * shortcuts, cards and the practice button land across window sizes and text scales.
 */
#include "screen_fixture.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/home_views.h"
#include "ui/shell/kestralon_app_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

HomeScreen* home(test::TestApp& app)
{
    // EXPECT rather than ASSERT because gtest's fatal assertions need a void function; callers
    // still assert the result is not null.
    auto* screen = qobject_cast<HomeScreen*>(app.page());
    EXPECT_NE(screen, nullptr);
    return screen;
}

TEST(HomeScreen, GreetingTakesTheFirstPieceOfTheName)
{
    // The greeting takes the first piece of the name split at a space. No profile gives the bare
    // "Bonjour", while an empty name still keeps the comma.
    struct Case {
        std::optional<UserProfile> profile;
        QString expected;
    } cases[] = {
        {std::nullopt, "Bonjour"},
        {UserProfile{"Marie Claire Dupont", "m@x.fr"}, "Bonjour, Marie"},
        {UserProfile{"Anouk", "a@x.fr"}, "Bonjour, Anouk"},
        {UserProfile{"", "e@x.fr"}, "Bonjour, "},
        // Split at a single space: a leading space leaves an empty first piece.
        {UserProfile{" Léa", "l@x.fr"}, "Bonjour, "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HomeScreen::greeting(c.profile), c.expected);
}

TEST(HomeScreen, LayoutRulesAtTheirBounds)
{
    // A NaN window or body measure falls to the narrow layout, as the last two rows show.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Padding is 24 from a 768 window up, 16 below. Shortcuts span the body minus padding on both
    // sides: 1000 − 2×24 = 952, and 540 − 2×16 = 508 keeps two columns, while 500 − 32 = 468 drops
    // to one at 200 %. Wide needs a body of at least 1000 at no more than 150 %. The grid appears
    // only below 768 at 125 %, not at 150 %.
    struct Case {
        double window, body, scale;
        int padding;
        bool wide, grid;
        int columns;
    } cases[] = {
        {1280, 1000, 1.5, 24, true, false, 2},  // body of exactly 1000 at 150 %: wide
        {1280, 1000, 2.0, 24, false, false, 2}, // at 200 %: narrow, shortcuts 952 wide
        {1280, 999, 1.0, 24, false, false, 2},
        {768, 700, 1.0, 24, false, false, 2},  // 768: 24 around, a flow, never the grid
        {767, 700, 1.25, 16, false, true, 2},  // below 768 at 125 %: the grid
        {767, 700, 1.5, 16, false, false, 2},  // at 150 %: a two-column flow
        {767, 500, 2.0, 16, false, false, 1},  // shortcuts below 500 above 150 %: one column
        {767, 540, 2.0, 16, false, false, 2},  // shortcuts of exactly 508: two columns
        {nan, 1200, 1.0, 16, false, false, 2}, // either measure not a number: narrow
        {1280, nan, 1.0, 24, false, false, 2},
    };
    for (const Case& c : cases) {
        const HomeLayout layout = HomeLayout::decide(c.window, c.body, c.scale);
        SCOPED_TRACE(testing::Message() << c.window << " / " << c.body << " @ " << c.scale);
        EXPECT_EQ(layout.padding, c.padding);
        EXPECT_EQ(layout.wide, c.wide);
        EXPECT_EQ(layout.grid, c.grid);
        EXPECT_EQ(layout.columns, c.columns);
    }
}

TEST(HomeScreen, EveryMoveGoesToItsPath)
{
    test::TestApp app;
    HomeScreen* screen = home(app);
    ASSERT_NE(screen, nullptr);
    struct Move {
        QString control;
        QString target;
    } moves[] = {
        {"Compte, article, mot…", "/search"},
        {"Plan comptable", "/reference/accounts"},
        {"États financiers", "/reference?tab=etats"},
        {"Textes", "/reference?tab=textes"},
        {"S'entraîner", "/learn"},
        {"Continuer", "/learn/session/new"},
    };
    for (const Move& move : moves) {
        app.router().go(QStringLiteral("/"));
        test::TestApp::settle();
        HomeScreen* current = home(app);
        ASSERT_NE(current, nullptr);
        QAbstractButton* control = test::findText<QAbstractButton>(current, move.control);
        ASSERT_NE(control, nullptr) << move.control.toStdString();
        test::click(control);
        EXPECT_EQ(app.router().currentLocation(), move.target);
        EXPECT_EQ(app.router().pages().size(), 1);
    }
}

TEST(HomeScreen, GreetingAndResumeCardFollowTheState)
{
    test::TestApp app;
    HomeScreen* screen = home(app);
    ASSERT_NE(screen, nullptr);
    auto* bar = screen->findChild<KestralonAppBar*>();
    auto* resume = screen->findChild<home::TileCard*>(QStringLiteral("homeResumeCard"));
    auto* practice = screen->findChild<home::TileCard*>(QStringLiteral("homePracticeCard"));
    EXPECT_EQ(bar->title(), "Bonjour");
    EXPECT_TRUE(test::findText(screen, "Que recherchez-vous ?"));
    // Empty history: the practice card alone.
    EXPECT_FALSE(resume->isVisibleTo(screen));
    EXPECT_TRUE(practice->isVisibleTo(screen));

    // The bar title updates on the profile change without navigating again.
    app.notifier().setProfile(UserProfile{"Jeanne Marie", "j@x.fr"});
    EXPECT_EQ(bar->title(), "Bonjour, Jeanne");

    app.notifier().addHistory("account", "acc-512", "Banques", "512");
    // The newest entry is resumable, so the card shows and takes its title as subtitle.
    app.notifier().addHistory("guided", "g-7", "Lecture sur les amortissements dégressifs", "");
    EXPECT_TRUE(resume->isVisibleTo(screen));
    EXPECT_EQ(resume->subtitle(), "Lecture sur les amortissements dégressifs");

    // A newest entry of another type hides the card, older ones are not tried.
    app.notifier().addHistory("exercise", "ex-1", "Exercice", "");
    EXPECT_FALSE(resume->isVisibleTo(screen));

    // Adding the account entry again puts it in front, and the card returns.
    app.notifier().addHistory("account", "acc-512", "Banques", "512");
    EXPECT_TRUE(resume->isVisibleTo(screen));
}

TEST(HomeScreen, ResumeCardGoesToTheReaderOfTheNewestEntry)
{
    test::TestApp app;
    const struct {
        const char* type;
        const char* id;
        const char* reader;
    } entries[] = {
        {"account", "acc-512", "/reference/comptes/acc-512"},
        {"text", "t-3", "/reference/textes/t-3"},
        {"statement", "bilan", "/reference/etats/bilan"},
        {"guided", "g-7", "/learn/guided/g-7"},
    };
    for (const auto& entry : entries) {
        // Each added entry becomes the newest, so the card follows it through the list.
        app.notifier().addHistory(entry.type, entry.id, "Titre", "");
        app.router().go("/");
        test::TestApp::settle();
        auto* resume = app.page()->findChild<home::TileCard*>(QStringLiteral("homeResumeCard"));
        ASSERT_NE(resume, nullptr);
        test::click(resume);
        EXPECT_EQ(app.router().currentLocation(), entry.reader) << entry.type;
        EXPECT_EQ(app.router().pages().size(), 1) << "the card goes, it does not push";
        // Settling after the click lets the reader page finish before the next go.
        test::TestApp::settle();
    }
}

TEST(HomeScreen, PlacesShortcutsAndCardsByWidthAndTextScale)
{
    struct Case {
        QSize window;
        int percent;
        bool wide;
        bool grid;
        int columns;
    } cases[] = {
        {{1280, 820}, 100, true, false, 2},  // page 1191 wide beside the rail
        {{1280, 820}, 200, false, false, 2}, // large text stacks them
        {{820, 600}, 100, false, false, 2},
        {{700, 600}, 125, false, true, 2}, // a narrow window gets the grid
        {{700, 600}, 150, false, false, 2},
        {{420, 700}, 200, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << " @ " << c.percent);
        // Each case builds its own app at that window size, so no layout carries over between
        // cases.
        test::TestApp app(c.window);
        app.notifier().setTextScalePercent(c.percent);
        HomeScreen* screen = home(app);
        ASSERT_NE(screen, nullptr);
        // The short wait lets pending layout run before anything is measured.
        QTest::qWait(1);
        EXPECT_EQ(screen->currentLayout().wide, c.wide);
        auto* shortcuts = screen->findChild<home::Shortcuts*>();
        auto* cards = screen->findChild<QWidget*>(QStringLiteral("homeCards"));
        EXPECT_EQ(shortcuts->isGrid(), c.grid);
        EXPECT_EQ(shortcuts->columns(), c.columns);
        const QRect shortcutsBox(shortcuts->mapTo(screen, QPoint()), shortcuts->size());
        const QRect cardsBox(cards->mapTo(screen, QPoint()), cards->size());
        if (c.wide) {
            // Three parts to two, 24 apart, tops aligned.
            EXPECT_EQ(shortcutsBox.top(), cardsBox.top());
            // A QRect's right is left plus width minus one, so the gap between two boxes is next
            // left − right − 1.
            EXPECT_EQ(cardsBox.left() - shortcutsBox.right() - 1, 24);
            EXPECT_NEAR(double(shortcutsBox.width()) / cardsBox.width(), 1.5, 0.02);
        } else {
            // Stacked: the cards sit 20 below the shortcuts at the same width.
            EXPECT_EQ(cardsBox.top() - shortcutsBox.bottom() - 1, 20);
            EXPECT_EQ(cardsBox.width(), shortcutsBox.width());
        }
        const QList<home::ShortcutCard*>& items = shortcuts->cards();
        const QRect first = items[0]->geometry();
        const QRect second = items[1]->geometry();
        if (c.grid) {
            // Grid tiles are about 2.2 times as wide as tall, with 12 between them in both
            // directions.
            EXPECT_NEAR(double(first.width()) / first.height(), 2.2, 0.05);
            EXPECT_EQ(second.left() - first.right() - 1, 12);
            EXPECT_EQ(items[2]->geometry().top() - first.bottom() - 1, 12);
        } else if (c.columns == 2) {
            // Two-column flow: tiles at least 104 tall, 16 apart, tops aligned.
            EXPECT_GE(first.height(), 104);
            EXPECT_EQ(second.left() - first.right() - 1, 16);
            EXPECT_EQ(second.top(), first.top());
        } else {
            // One column: each tile spans the full shortcuts width, 16 apart vertically.
            EXPECT_EQ(first.width(), shortcuts->width());
            EXPECT_EQ(second.top() - first.bottom() - 1, 16);
        }
        // The search bar starts at the page padding, which follows the same 768 threshold as
        // decide.
        const int padding = c.window.width() >= 768 ? 24 : 16;
        EXPECT_EQ(screen->findChild<home::SearchBarButton*>()->mapTo(screen, QPoint()).x(), padding);
    }
}

TEST(HomeScreen, PracticeButtonGoesUnderTheTextRatherThanWrapTheTitleBesideIt)
{
    struct Case {
        QSize window;
        bool below;
    } cases[] = {
        {{1280, 820}, true}, // the cards column beside the shortcuts is narrow
        {{820, 600}, false}, // a full-width card holds title and button on one line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width());
        test::TestApp app(c.window);
        HomeScreen* screen = home(app);
        ASSERT_NE(screen, nullptr);
        QTest::qWait(1);
        auto* card = screen->findChild<home::TileCard*>(QStringLiteral("homePracticeCard"));
        auto* button = screen->findChild<QWidget*>(QStringLiteral("homePracticeButton"));
        // Under the text, the button starts where the text does (16 + icon 24 + 16).
        EXPECT_EQ(button->x() == 56, c.below) << button->x() << " in " << card->width();
        if (c.below) {
            // When wrapped below the text, the button lies in the card's lower half.
            EXPECT_GT(button->y(), card->height() / 2);
        }
    }
}

// A card measures once per width, and measures again when what it shows
// changes: a longer button label, a new subtitle.
TEST(HomeScreen, ACardMeasuresAgainWhenItsContentChanges)
{
    test::TestApp app(QSize(820, 600));
    HomeScreen* screen = home(app);
    ASSERT_NE(screen, nullptr);
    QTest::qWait(1);
    auto* card = screen->findChild<home::TileCard*>(QStringLiteral("homePracticeCard"));
    auto* button = screen->findChild<QAbstractButton*>(QStringLiteral("homePracticeButton"));
    // Baseline height at the card's current width, before its content changes.
    const int height = card->heightForWidth(card->width());
    const int right = button->geometry().right();

    button->setText(QStringLiteral("Continuer la séance d’entraînement"));
    QTest::qWait(1);
    // The button takes its new size hint while keeping its right edge, so a longer label grows it
    // leftward.
    EXPECT_EQ(button->size(), button->sizeHint());
    EXPECT_EQ(button->geometry().right(), right); // still at the card's end

    card->setSubtitle(QStringLiteral("Choisissez un thème, un niveau et une durée, puis démarrez une séance "
                                     "d’entraînement à votre rythme, sans limite de temps."));
    // The longer subtitle wraps onto more lines, so the measured height grows instead of reusing
    // the stored one.
    EXPECT_GT(card->heightForWidth(card->width()), height);
}

} // namespace

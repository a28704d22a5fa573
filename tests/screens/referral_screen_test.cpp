/*
 * Exercises the referral screen and its progress helpers inside the whole application, with the
 * back-end, cloud functions, clipboard and share sheet replaced by fakes. Each screen test builds
 * a ReferralApp from a ReferralState (code, qualified count, pending count, already-referred
 * flag). The fixture stores that state as the saved state before the app starts, then opens
 * /referral. Tests act through clicks, keys and notifier calls. They read results back from
 * visible texts and from what the fakes recorded: clipboard text, shared strings and codes sent to
 * redeem_referral_code. A function handler installed by a test decides whether a redemption
 * succeeds or throws.
 */
#include "platform_error.h"
#include "screen_fixture.h"
#include "support/fakes/fake_backend_app.h"
#include "support/fakes/fake_clipboard.h"
#include "support/fakes/fake_functions_client.h"
#include "support/fakes/fake_share_sheet.h"
#include "support/keyboard_walk.h"
#include "ui/kit/list_row.h"
#include "ui/kit/text_field.h"
#include "ui/screens/referral/referral_progress.h"
#include "ui/screens/referral/referral_screen.h"

#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using referral_progress::FriendStatus;

// Common suffix of the pending note: the expected note is the pending count, then "ami" for one
// friend or "amis" for 2 or 5 in the cases below, then this text. No note appears at all when
// nothing is pending.
const QString tail =
    QStringLiteral(" en cours de vérification (jusqu'à 21 jours après inscription, pour éviter les abus).");

// The application opened on a saved state, its cloud plug-ins faked; the
// back-end is ready, so a redemption reaches the fake functions.
struct ReferralApp : test::TestApp {
    // Held here as well as in the registry, so a test can add handlers by function name after the
    // app is built and reach the same object the registry holds.
    std::shared_ptr<fakes::FakeFunctionsClient> functions = std::make_shared<fakes::FakeFunctionsClient>();
    // The copied text and the shared invitations are read back from these two fakes.
    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();
    std::shared_ptr<fakes::FakeShareSheet> share = std::make_shared<fakes::FakeShareSheet>();

    // The base constructor writes the saved state into the store before the app starts. The fakes
    // are put into the registry, and only after that is /referral pushed and queued work settled,
    // so page() returns the referral screen.
    explicit ReferralApp(const ReferralState& referral)
        : TestApp({1280, 820}, {}, savedState(referral))
    {
        registry.backend = std::make_shared<fakes::FakeBackendApp>(true);
        registry.functions = functions;
        registry.clipboard = clipboard;
        registry.share = share;
        router().push(QStringLiteral("/referral"));
        settle();
    }
    // A profile is set so the app starts signed in, which the sign-out test needs in order to see
    // the page change.
    static AppState savedState(const ReferralState& referral)
    {
        AppState saved;
        saved.profile = UserProfile{QStringLiteral("Awa Diallo"), QStringLiteral("awa@exemple.fr")};
        saved.referral = referral;
        return saved;
    }
    // Null when the current page is not a ReferralScreen, which the tests check with ASSERT_NE
    // before use.
    ReferralScreen* page() { return qobject_cast<ReferralScreen*>(TestApp::page()); }
    // The first TextField under the page, found even while hidden, as in the referred view.
    ui::TextField* field() { return page()->findChild<ui::TextField*>(); }
    // Null when no visible "Valider" button is under the page, which the referred-view test
    // expects.
    QAbstractButton* submit() { return test::findText<QAbstractButton>(page(), "Valider"); }
    // Focus is set first so the keystrokes reach the line edit. Text goes in at the cursor, so
    // tests clear the field with setText before typing a fresh code.
    void type(const QString& text)
    {
        field()->lineEdit()->setFocus();
        QTest::keyClicks(field()->lineEdit(), text);
    }
};

// Each friend row as "title|subtitle", e.g. "Ami 2|Compte lié, vérification en cours", in
// findChildren order. Rows whose title does not start with "Ami " are skipped, and visibility is
// not checked.
QStringList friendLines(ReferralScreen* page)
{
    QStringList lines;
    for (auto* row : page->findChildren<ui::ListRow*>())
        if (row->title().startsWith(QStringLiteral("Ami ")))
            lines << row->title() + u'|' + row->subtitle();
    return lines;
}

// The three rows take qualified friends first, then pending, then waiting, capped at three. For
// example, 2 qualified and 5 pending give qualified, qualified, pending, and 4 qualified give
// three qualified rows and an empty note.
TEST(ReferralProgress, RowsFillQualifiedThenPendingThenWaiting)
{
    struct Case {
        int qualified, pending;
        FriendStatus rows[3];
        QString note;
    } cases[] = {
        {1, 1, {FriendStatus::qualified, FriendStatus::pending, FriendStatus::waiting}, "1 ami" + tail},
        {0, 2, {FriendStatus::pending, FriendStatus::pending, FriendStatus::waiting}, "2 amis" + tail},
        {4, 0, {FriendStatus::qualified, FriendStatus::qualified, FriendStatus::qualified}, ""},
        {0, 0, {FriendStatus::waiting, FriendStatus::waiting, FriendStatus::waiting}, ""},
        {2, 5, {FriendStatus::qualified, FriendStatus::qualified, FriendStatus::pending}, "5 amis" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.qualified << " / " << c.pending);
        // The fourth field is the already-referred flag; false keeps these cases on the ordinary
        // view.
        const ReferralState referral{QStringLiteral("AB12CD"), c.qualified, c.pending, false};
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(referral_progress::statusOf(row, referral), c.rows[row]) << row;
        EXPECT_EQ(referral_progress::pendingNote(c.pending), c.note);
    }
}

TEST(ReferralScreen, ShowsTheCodeTheFriendsAndThePendingNote)
{
    // One qualified and one pending friend: one row of each, then a waiting row, and the singular
    // note.
    ReferralApp app(ReferralState{QStringLiteral("K7P2QX"), 1, 1, false});
    ReferralScreen* page = app.page();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(test::findText(page, "Parrainer des amis"));
    EXPECT_TRUE(test::findText(page, "K7P2QX"));
    EXPECT_EQ(friendLines(page),
              (QStringList{"Ami 1|Qualifié", "Ami 2|Compte lié, vérification en cours", "Ami 3|En attente"}));
    EXPECT_TRUE(test::findText(page, "1 ami" + tail));
    EXPECT_TRUE(test::findText(page, "Vous avez le code d'un ami ?"));
    EXPECT_TRUE(test::findText(
        page,
        "Un ami est qualifié après création d'un compte vérifié et une utilisation réelle (≥3 jours actifs "
        "ou 10 consultations + 3 exercices) dans les 14 jours, avec un délai de vérification de 7 jours."));

    // A second app alive alongside the first, with its own registry and store. Four qualified
    // friends fill every row, and with nothing pending no "0 amis" note appears.
    ReferralApp full(ReferralState{QStringLiteral("K7P2QX"), 4, 0, false});
    EXPECT_EQ(friendLines(full.page()), (QStringList{"Ami 1|Qualifié", "Ami 2|Qualifié", "Ami 3|Qualifié"}));
    EXPECT_FALSE(test::findText(full.page(), "0 amis" + tail));
}

TEST(ReferralScreen, CopyShowsCopiedUntilTheFirstPressesDelayEndsAndShareHandsTheInvitation)
{
    ReferralApp app(ReferralState{QStringLiteral("K7P2QX"), 0, 0, false});
    ReferralScreen* page = app.page();
    ASSERT_NE(page, nullptr);
    auto* copy = test::findText<QAbstractButton>(page, "Copier");
    ASSERT_NE(copy, nullptr);
    // Copying puts the code on the fake clipboard and switches the label at once.
    test::click(copy);
    EXPECT_EQ(app.clipboard->text(), "K7P2QX");
    EXPECT_EQ(copy->text(), "Copié");
    // A second press adds a second delay instead of restarting the first, so two single-shot 1500
    // ms timers named copiedReset exist.
    test::click(copy);
    const auto delays = page->findChildren<QTimer*>(QStringLiteral("copiedReset"));
    ASSERT_EQ(delays.size(), 2);
    for (QTimer* delay : delays) {
        EXPECT_TRUE(delay->isActive() && delay->isSingleShot());
        EXPECT_EQ(delay->interval(), 1500);
    }
    // The first press's delay ends: "Copier" is back though the second runs on.
    QMetaObject::invokeMethod(delays[0], "timeout");
    EXPECT_EQ(copy->text(), "Copier");

    // Sharing hands the share sheet exactly one invitation, which embeds the code.
    test::click(test::findText<QAbstractButton>(page, "Partager"));
    EXPECT_EQ(app.share->shared,
              QStringList{"Rejoins-moi sur TALVORIN avec mon code de parrainage : K7P2QX"});
}

TEST(ReferralScreen, AFriendsCodeIsSentTrimmedOnceAndItsOutcomeShown)
{
    ReferralApp app(ReferralState{QStringLiteral("K7P2QX"), 0, 0, false});
    ASSERT_NE(app.page(), nullptr);
    QStringList sent;
    std::optional<platform::FunctionsError> refusal;
    // The handler records each code sent, then throws the current refusal if one is set and
    // otherwise returns an empty JSON result. refusal is captured by reference, so each step below
    // changes the outcome without reinstalling the handler.
    app.functions->handlers.insert("redeem_referral_code",
                                   [&](const std::optional<nlohmann::ordered_json>& data) {
                                       sent << QString::fromStdString(data->at("code").get<std::string>());
                                       if (refusal)
                                           throw *refusal;
                                       return nlohmann::ordered_json();
                                   });

    // Nothing typed, or only blanks: no call, no message.
    test::click(app.submit());
    app.type("   ");
    QTest::keyClick(app.field()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(app.field()->errorText().isEmpty());

    // A refusal keeps the field and shows the back-end's message under it.
    // What is typed shows and goes in capitals, like the codes given out.
    refusal = platform::FunctionsError("not-found", QStringLiteral("Ce code de parrainage n’existe pas."));
    app.field()->setText(QString());
    // A mixed-case code with spaces around it: the field shows " AB12CD3 " with its spaces, while
    // the call receives "AB12CD3".
    app.type(" ab12Cd3 ");
    test::click(app.submit());
    EXPECT_EQ(sent, QStringList{"AB12CD3"});
    EXPECT_EQ(app.field()->errorText(), "Ce code de parrainage n’existe pas.");
    EXPECT_EQ(app.field()->text(), " AB12CD3 ");
    EXPECT_FALSE(test::findText(app.page(), "Code appliqué !"));
    // Typing does not clear the error; a failure without a message has the notifier's text.
    refusal = platform::FunctionsError("internal");
    app.type("X");
    EXPECT_EQ(app.field()->errorText(), "Ce code de parrainage n’existe pas.");
    QTest::keyClick(app.field()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(app.field()->errorText(), "Code de parrainage invalide.");

    // Success empties the field and confirms.
    refusal.reset();
    app.field()->setText(QString());
    app.type("AB12CD3");
    test::click(app.submit());
    // sent still holds the earlier codes, so only the last entry is checked.
    EXPECT_EQ(sent.last(), "AB12CD3");
    EXPECT_TRUE(app.field()->text().isEmpty());
    EXPECT_TRUE(app.field()->errorText().isEmpty());
    EXPECT_TRUE(test::findText(app.page(), "Code appliqué !"));
}

// "Valider" is disabled while the code is checked: the keyboard comes back to
// it after, not to whatever control followed it.
TEST(ReferralScreen, ValidatingByKeyboardKeepsTheFocusOnTheButton)
{
    ReferralApp app(ReferralState{QStringLiteral("K7P2QX"), 0, 0, false});
    // Every redemption is refused. The return after the throw gives this lambda the same
    // ordered_json return type as the handler in the previous test.
    app.functions->handlers.insert("redeem_referral_code", [](const std::optional<nlohmann::ordered_json>&) {
        throw platform::FunctionsError("not-found", QStringLiteral("Ce code de parrainage n’existe pas."));
        return nlohmann::ordered_json();
    });
    // The window is activated so Tab and Return go through real keyboard focus; tabTo moves focus
    // until the submit button has it.
    ASSERT_TRUE(test::activate(app.root.get()));
    app.type("AB12CD3");
    ASSERT_TRUE(test::tabTo(app.root.get(), [&](QWidget* w) { return w == app.submit(); }));
    test::pressKey(app.root.get(), Qt::Key_Return);
    // The refusal may land after the key press returns, so the test waits for the error, then
    // settles before checking focus. On failure, stopName names the widget that holds focus
    // instead.
    ASSERT_TRUE(test::waitUntil([&] { return !app.field()->errorText().isEmpty(); }));
    test::TestApp::settle();
    EXPECT_EQ(QApplication::focusWidget(), app.submit())
        << test::stopName(QApplication::focusWidget()).toStdString();
}

TEST(ReferralScreen, AReferredAccountShowsTheReferredViewInPlaceOfTheField)
{
    // true marks an account already referred, which replaces the field and its prompt with the
    // referred view.
    ReferralApp app(ReferralState{QStringLiteral("K7P2QX"), 0, 0, true});
    ReferralScreen* page = app.page();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(test::findText(page, "Vous avez été parrainé par un ami"));
    EXPECT_TRUE(
        test::findText(page, "Un code de parrainage a déjà été appliqué à ce compte — un seul par compte."));
    EXPECT_FALSE(app.field()->isVisibleTo(page));
    EXPECT_FALSE(app.submit());
    EXPECT_FALSE(test::findText(page, "Vous avez le code d'un ami ?"));
}

TEST(ReferralScreen, SigningOutTurnsThePageIntoAnInvitationThatLeadsToTheAccountPage)
{
    ReferralApp app(ReferralState{QStringLiteral("K7P2QX"), 0, 0, false});
    ReferralScreen* page = app.page();
    ASSERT_NE(page, nullptr);
    // Typed before signing out, so the text can be checked after signing back in.
    app.type("AB12");
    app.notifier().signOut();
    // The page pointer taken before sign-out is reused, so the invitation has to appear on that
    // same widget.
    EXPECT_TRUE(test::findText(page, "Parrainage"));
    EXPECT_FALSE(test::findText(page, "Parrainer des amis"));
    EXPECT_FALSE(test::findText(page, "Copier"));
    auto* invitation = test::findText<QAbstractButton>(page, "Connectez-vous pour parrainer");
    ASSERT_NE(invitation, nullptr);

    // Signing in again brings the page back with what was typed.
    app.notifier().setProfile(UserProfile{QStringLiteral("Awa"), QStringLiteral("a@x.fr")});
    EXPECT_TRUE(test::findText(page, "Parrainer des amis"));
    EXPECT_TRUE(app.field()->isVisibleTo(page));
    EXPECT_FALSE(test::findText(page, "Connectez-vous pour parrainer"));
    EXPECT_EQ(app.field()->text(), "AB12");
    // Signed out again so the invitation button found above is visible and can be clicked.
    app.notifier().signOut();

    // Stack depth before the click; one page more afterwards shows the account page was pushed
    // over the referral page rather than replacing it.
    const qsizetype below = app.router().pages().size();
    test::click(invitation);
    EXPECT_EQ(app.router().currentLocation(), "/profile/account");
    EXPECT_EQ(app.router().pages().size(), below + 1);
}

} // namespace

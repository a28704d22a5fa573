/*
 * Tests the account flows of the auth repository against the service emulators: registration with
 * and without a referral code, sign-in, sign-out and password reset. Each test builds one or more
 * test::Device objects and drives them through authRepository(). It then checks four things: the
 * returned UserProfile, the emulated auth user, the device's AppState and the user's cloud copy.
 * Cloud-side effects arrive asynchronously, so checks on them poll with test::waitUntil and
 * re-read the copy through the fixture's cloudCopy helper on each poll.
 */
#include "services_support.h"

#include "data/remote_store/firestore_user_state_store.h"
#include "repositories/auth_repository.h"

using platform::DocumentData;
using platform::FieldValue;

namespace {

// Shared password for the tests that are not about passwords. It has no surrounding blanks, so
// trimming cannot change it.
const QString password = QStringLiteral("motdepasse-1");

// Reduces a state's favourites to their content ids, in stored order, so tests can compare them
// with a plain list and ignore the other favourite fields.
QList<QString> favoriteIds(const AppState& state)
{
    QList<QString> ids;
    for (const Favorite& f : state.favorites)
        ids.append(f.contentId);
    return ids;
}

class SignInFlow : public ::testing::Test {
protected:
    // Each test is skipped when the service emulators are not running.
    void SetUp() override { SKIP_WITHOUT(test::servicesEmulatorsMissing()); }

    // Builds a fresh FirestoreUserStateStore on the device's firestore and blocks on fetch(uid)
    // through runTask. No document gives nullopt; otherwise the JSON is decoded into an AppState.
    // Each call re-reads the remote copy, which is why waitUntil predicates can call it
    // repeatedly.
    static std::optional<AppState> cloudCopy(test::Device& device, const QString& uid)
    {
        FirestoreUserStateStore remote(device.cloud.firestore);
        auto fetching = remote.fetch(uid);
        const auto json = test::runTask(std::move(fetching));
        return json ? std::optional(AppState::fromJson(*json)) : std::nullopt;
    }
};

TEST_F(SignInFlow, RegisteringWithoutACodeTrimsTheAddressNamesTheUserAndPushesTheLocalState)
{
    test::Device device;
    // This favourite is added while no account exists, so it lives only in the local state until
    // registration pushes it.
    device.notifier().toggleFavorite(QStringLiteral("account"), QStringLiteral("512"),
                                     QStringLiteral("Banques"), {});
    const QString email = test::uniqueEmail();

    // Both the name and the address are padded with blanks, and no referral code is given; the
    // password stays unpadded.
    const UserProfile profile = test::runTask(device.providers->authRepository().registerAccount(
        QStringLiteral("  Awa Diallo "), QStringLiteral("  ") + email + QStringLiteral(" "), password,
        std::nullopt));

    // The profile carries the trimmed name and address, e.g. "  Awa Diallo " becomes "Awa Diallo".
    EXPECT_EQ(profile, (UserProfile{QStringLiteral("Awa Diallo"), email}));
    EXPECT_EQ(device.state().profile, profile);
    const auto user = device.cloud.auth->currentUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->email, email);
    EXPECT_EQ(user->displayName, QStringLiteral("Awa Diallo"));
    // No cloud copy yet: the local state (with its favourite) went up.
    ASSERT_TRUE(test::waitUntil([&] { return cloudCopy(device, user->uid).has_value(); }, test::kCloudWait));
    // The copy is read again after the wait, and it must hold exactly the favourite "512" added
    // before registering.
    EXPECT_EQ(favoriteIds(*cloudCopy(device, user->uid)), QList<QString>{QStringLiteral("512")});
    // The account the back-end made reaches the state through its document.
    EXPECT_EQ(test::referralCodeOf(device).size(), 6);
    // No code was passed, so the account is not marked as referred.
    EXPECT_FALSE(device.state().referral.hasBeenReferred);
}

TEST_F(SignInFlow, AnAcceptedCodeIsRedeemedTrimmedAndReachesBothAccounts)
{
    // A first account is registered only to obtain a real referral code from the back-end.
    test::Device friendDevice;
    test::runTask(friendDevice.providers->authRepository().registerAccount(
        QStringLiteral("Ami"), test::uniqueEmail(), password, std::nullopt));
    // The friend's code is later passed padded with blanks, so redeeming it also proves that the
    // code is trimmed.
    const QString code = test::referralCodeOf(friendDevice);

    test::Device device;
    const QString email = test::uniqueEmail();
    // A name of blanks sets no display name: the part before "@" stands.
    const UserProfile profile = test::runTask(device.providers->authRepository().registerAccount(
        QStringLiteral("   "), email, password, QStringLiteral("  ") + code + QStringLiteral("  ")));
    EXPECT_EQ(profile.name, email.section(u'@', 0, 0));
    EXPECT_FALSE(device.cloud.auth->currentUser()->displayName);

    // Each side learns of the redemption through its own document, so each side gets its own wait.
    EXPECT_TRUE(test::waitUntil([&] { return device.state().referral.hasBeenReferred; }, test::kCloudWait));
    EXPECT_TRUE(
        test::waitUntil([&] { return friendDevice.state().referral.pendingCount == 1; }, test::kCloudWait));
}

TEST_F(SignInFlow, ARefusedCodeFailsWithTheBackEndsMessageAfterTheAccountIsMadeAndReconciled)
{
    test::Device device;
    const QString email = test::uniqueEmail();
    // failureText runs the task and returns the AuthFailure message. "ZZZZZZ" is expected not to
    // match any code, so the back-end refuses it.
    const auto failure = test::failureText<AuthFailure>(device.providers->authRepository().registerAccount(
        QStringLiteral("Awa"), email, password, QStringLiteral("ZZZZZZ")));
    EXPECT_EQ(failure, QString::fromUtf8("Ce code de parrainage n’existe pas."));

    // The refusal comes after sign-up, so the user stays signed in with the new account.
    const auto user = device.cloud.auth->currentUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->email, email);
    EXPECT_EQ(device.state().profile, (UserProfile{QStringLiteral("Awa"), email}));
    // The local state still reaches the cloud, showing that reconciliation ran before the failure
    // was reported.
    EXPECT_TRUE(test::waitUntil([&] { return cloudCopy(device, user->uid).has_value(); }, test::kCloudWait));

    // A separate device registering the same address proves that the account exists. It fails with
    // the duplicate-address message and is left signed out.
    test::Device again;
    EXPECT_EQ(test::failureText<AuthFailure>(again.providers->authRepository().registerAccount(
                  QStringLiteral("Awa"), email, password, std::nullopt)),
              QString::fromUtf8("Un compte existe déjà avec cet email."));
    EXPECT_FALSE(again.cloud.auth->currentUser());
}

TEST_F(SignInFlow, SigningInTakesTheCloudCopyOverLocalFavouritesAndSigningOutKeepsTheRestLocal)
{
    const QString email = test::uniqueEmail();
    // Blanks inside and around the password test that it is sent exactly as typed.
    const QString spaced = QStringLiteral(" motdepasse 2 ");
    {
        // This block scope destroys the first device before the second one is made, so only the
        // cloud copy links them.
        test::Device first;
        test::runTask(first.providers->authRepository().registerAccount(QStringLiteral("Awa"), email, spaced,
                                                                        std::nullopt));
        first.notifier().toggleFavorite(QStringLiteral("account"), QStringLiteral("401"), QStringLiteral("F"),
                                        {});
        const QString uid = *first.uid();
        // The test waits until the cloud copy holds exactly "401", so the second device's sign-in
        // has a known copy to take.
        ASSERT_TRUE(test::waitUntil(
            [&] {
                const auto copy = cloudCopy(first, uid);
                return copy && favoriteIds(*copy) == QList<QString>{QStringLiteral("401")};
            },
            test::kCloudWait));
    }

    test::Device second;
    // Before signing in, the second device holds a different favourite and a 150 percent text
    // scale. Both should give way to the cloud copy.
    second.notifier().toggleFavorite(QStringLiteral("account"), QStringLiteral("512"), QStringLiteral("B"),
                                     {});
    second.notifier().setTextScalePercent(150);
    auto& auth = second.providers->authRepository();
    // The password goes as typed, blanks included.
    EXPECT_EQ(test::failureText<AuthFailure>(auth.loginWithEmail(email, spaced.trimmed())),
              QStringLiteral("Email ou mot de passe incorrect."));
    // Only the address is padded here: it is trimmed, while the untrimmed password is the one that
    // matches.
    const UserProfile profile = test::runTask(auth.loginWithEmail(QStringLiteral(" ") + email, spaced));
    EXPECT_EQ(profile, (UserProfile{QStringLiteral("Awa"), email}));
    // The local "512" is replaced by the cloud's "401", and the text scale returns to the copy's
    // 100.
    EXPECT_EQ(favoriteIds(second.state()), QList<QString>{QStringLiteral("401")});
    EXPECT_EQ(second.state().textScalePercent, 100);
    EXPECT_EQ(second.state().profile, profile);
    // The code is read while signed in so that the check after logout can tell that a real code
    // existed.
    const QString code = test::referralCodeOf(second);

    // Logout clears the auth user, the profile and the referral state, but the favourites taken
    // from the cloud stay local.
    test::runTask(auth.logout());
    EXPECT_FALSE(second.cloud.auth->currentUser());
    EXPECT_FALSE(second.state().profile);
    EXPECT_EQ(second.state().referral, ReferralState{});
    EXPECT_EQ(favoriteIds(second.state()), QList<QString>{QStringLiteral("401")});
    EXPECT_FALSE(code.isEmpty());
}

TEST_F(SignInFlow, TheAccountDocumentsReferralFieldsReachTheState)
{
    test::Device device;
    const UserProfile profile = test::runTask(device.providers->authRepository().registerAccount(
        QStringLiteral("Awa"), test::uniqueEmail(), password, std::nullopt));
    test::referralCodeOf(device); // the back-end's own document is in
    // The account document sits at "account/<uid>", the path the back-end side writes.
    const QString path = QStringLiteral("account/") + *device.uid();

    // The back-end's writer, seen from outside the program.
    test::Device backOffice;
    // An empty referred_by must read as not referred; the counts and code must map onto the
    // matching ReferralState fields.
    const DocumentData empty{{QStringLiteral("referral_code"), QStringLiteral("ABC234")},
                             {QStringLiteral("referral_qualified_count"), 2},
                             {QStringLiteral("referral_pending_count"), 3},
                             {QStringLiteral("referred_by"), QStringLiteral("")}};
    // set replaces the whole document.
    test::runTask(backOffice.cloud.firestore->set(path, empty));
    EXPECT_TRUE(test::waitUntil([&] { return device.state().referral.code == QStringLiteral("ABC234"); },
                                test::kCloudWait));
    EXPECT_EQ(device.state().referral.qualifiedCount, 2);
    EXPECT_EQ(device.state().referral.pendingCount, 3);
    EXPECT_FALSE(device.state().referral.hasBeenReferred);

    // update changes only referred_by. A non-empty value must turn hasBeenReferred on, while the
    // other fields are left alone.
    const DocumentData referred{{QStringLiteral("referred_by"), QStringLiteral("someone")}};
    test::runTask(backOffice.cloud.firestore->update(path, referred));
    EXPECT_TRUE(test::waitUntil([&] { return device.state().referral.hasBeenReferred; }, test::kCloudWait));
    // These document writes must not disturb the signed-in profile.
    EXPECT_EQ(device.state().profile, profile);
}

TEST_F(SignInFlow, APasswordResetLooksLikeSuccessWhateverTheAddress)
{
    test::Device device;
    auto& auth = device.providers->authRepository();
    // Neither a padded unknown address nor a malformed one makes the reset request fail.
    test::runTask(auth.requestPasswordReset(QStringLiteral(" ") + test::uniqueEmail()));
    test::runTask(auth.requestPasswordReset(QStringLiteral("pas-une-adresse")));
    // Login, unlike reset, tells the two cases apart: an unknown address gets the generic
    // wrong-credentials message, and a malformed one gets the invalid-address message.
    EXPECT_EQ(test::failureText<AuthFailure>(auth.loginWithEmail(test::uniqueEmail(), password)),
              QStringLiteral("Email ou mot de passe incorrect."));
    EXPECT_EQ(
        test::failureText<AuthFailure>(auth.loginWithEmail(QStringLiteral("pas-une-adresse"), password)),
        QStringLiteral("Adresse email invalide."));
}

} // namespace

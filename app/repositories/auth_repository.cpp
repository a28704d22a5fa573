/*
 * Turns email, Google and registration sign-ins on the platform authentication client into a
 * UserProfile, and reconciles the user state with its cloud copy before each one returns. Each
 * public method awaits a private step coroutine. Any platform::AuthError from that step becomes an
 * AuthFailure carrying the French sentence that _messageFor picks; failures the steps raise
 * themselves are already AuthFailure and pass through. The Google path first gets an account from
 * the Google sign-in plugin, then exchanges its ID token. Password reset swallows service errors,
 * and logout signs out of the client before it clears the user state.
 */
#include "auth_repository.h"

#include "core/content/text_trim.h"
#include "google_sign_in.h"

#include <QHash>

namespace {

const QString kLoginFailed = QStringLiteral("Connexion impossible. Réessayez.");
const QString kRegisterFailed = QStringLiteral("Inscription impossible. Réessayez.");
const QString kGoogleFailed = QStringLiteral("Connexion Google impossible. Réessayez.");
const QString kGoogleCancelled = QStringLiteral("Connexion annulée.");

} // namespace

UserProfile profileFromFirebaseUser(const platform::AuthUser& user)
{
    const QString email = user.email.value_or(QString());
    const QString displayName = user.displayName ? text::trim(*user.displayName) : QString();
    if (!displayName.isEmpty())
        return UserProfile{displayName, email};
    const qsizetype at = email.indexOf(u'@');
    if (at >= 0)
        return UserProfile{email.left(at), email};
    return UserProfile{email, email};
}

FirebaseAuthRepository::FirebaseAuthRepository(SignedInUserState& userState,
                                               platform::PluginRegistry& registry)
    : _userState(userState)
    , _registry(registry)
{
}

platform::AuthClient& FirebaseAuthRepository::_auth() const
{
    // Without the back-end there is no client: the service's generic failure.
    if (!_registry.auth)
        throw platform::AuthError(QStringLiteral("no-app"));
    return *_registry.auth;
}

QString FirebaseAuthRepository::_messageFor(const platform::AuthError& error)
{
    // Built once, on the first call. user-not-found, wrong-password and invalid-credential share
    // one sentence, so the text never tells an unknown address from a wrong password.
    static const QHash<QString, QString> messages{
        {QStringLiteral("invalid-email"), QStringLiteral("Adresse email invalide.")},
        {QStringLiteral("user-disabled"), QStringLiteral("Ce compte a été désactivé.")},
        {QStringLiteral("user-not-found"), QStringLiteral("Email ou mot de passe incorrect.")},
        {QStringLiteral("wrong-password"), QStringLiteral("Email ou mot de passe incorrect.")},
        {QStringLiteral("invalid-credential"), QStringLiteral("Email ou mot de passe incorrect.")},
        {QStringLiteral("email-already-in-use"), QStringLiteral("Un compte existe déjà avec cet email.")},
        {QStringLiteral("weak-password"),
         QStringLiteral("Le mot de passe est trop faible (6 caractères minimum).")},
        {QStringLiteral("network-request-failed"),
         QStringLiteral("Connexion réseau impossible. Vérifiez votre connexion.")},
        {QStringLiteral("too-many-requests"), QStringLiteral("Trop de tentatives. Réessayez plus tard.")},
    };
    // Any other code, including the "no-app" thrown by _auth(), falls back to the generic
    // sentence.
    return messages.value(error.code, QStringLiteral("Une erreur est survenue. Réessayez."));
}

// Each public operation runs its steps and turns an authentication error met
// anywhere on the way (reconciliation and referral code included) into the
// sentence for the user; an AuthFailure raised by a step passes unchanged.
QCoro::Task<UserProfile> FirebaseAuthRepository::loginWithEmail(QString email, QString password)
{
    // Both the creation of the step and its await sit inside the try, so an AuthError raised at
    // either point is translated.
    try {
        auto steps = _login(email, password);
        UserProfile profile = co_await steps;
        co_return profile;
    } catch (const platform::AuthError& error) {
        throw AuthFailure(_messageFor(error));
    }
}

QCoro::Task<UserProfile> FirebaseAuthRepository::registerAccount(QString name, QString email,
                                                                 QString password,
                                                                 std::optional<QString> referralCode)
{
    try {
        auto steps = _register(name, email, password, referralCode);
        UserProfile profile = co_await steps;
        co_return profile;
    } catch (const platform::AuthError& error) {
        throw AuthFailure(_messageFor(error));
    }
}

QCoro::Task<UserProfile> FirebaseAuthRepository::loginWithGoogle()
{
    try {
        auto steps = _google();
        UserProfile profile = co_await steps;
        co_return profile;
    } catch (const platform::AuthError& error) {
        throw AuthFailure(_messageFor(error));
    }
}

QCoro::Task<UserProfile> FirebaseAuthRepository::_login(QString email, QString password)
{
    const QString address = text::trim(email);
    // Only the address is trimmed; the password goes as typed.
    auto signingIn = _auth().signInWithEmailAndPassword(address, password);
    const std::optional<platform::AuthUser> user = co_await signingIn;
    // A sign-in that completes with no user fails with the generic login sentence, instead of
    // yielding an empty profile.
    if (!user)
        throw AuthFailure(kLoginFailed);
    UserProfile profile = profileFromFirebaseUser(*user);
    // Awaited before returning, so the caller gets the profile only after the state holds it.
    auto reconciling = _userState.reconcileWithCloud(user->uid, profile);
    co_await reconciling;
    co_return profile;
}

QCoro::Task<UserProfile> FirebaseAuthRepository::_register(QString name, QString email, QString password,
                                                           std::optional<QString> referralCode)
{
    const QString address = text::trim(email);
    auto creating = _auth().createUserWithEmailAndPassword(address, password);
    const std::optional<platform::AuthUser> created = co_await creating;
    if (!created)
        throw AuthFailure(kRegisterFailed);

    const QString displayName = text::trim(name);
    // A blank name skips the update, and the profile then falls back to the address, as
    // profileFromFirebaseUser does.
    if (!displayName.isEmpty()) {
        auto naming = _auth().updateDisplayName(displayName);
        co_await naming;
        // The reload lets currentUser() below report the new display name; the user returned by
        // creation was obtained before the name was set.
        auto reloading = _auth().reload();
        co_await reloading;
    }

    const std::optional<platform::AuthUser> current = _auth().currentUser();
    // The created user is the fallback when currentUser() reports none; the uid always comes from
    // the created user.
    UserProfile profile = profileFromFirebaseUser(current ? *current : *created);
    auto reconciling = _userState.reconcileWithCloud(created->uid, profile);
    co_await reconciling;

    // Example: " ab12 " redeems "ab12"; a missing or blank code skips redemption.
    const QString code = referralCode ? text::trim(*referralCode) : QString();
    if (!code.isEmpty()) {
        auto redeeming = _userState.redeemReferralCode(code);
        const std::optional<QString> refusal = co_await redeeming;
        // A refusal fails the whole registration after the account exists and has been reconciled;
        // its text is shown as is.
        if (refusal)
            throw AuthFailure(*refusal);
    }
    co_return profile;
}

QCoro::Task<UserProfile> FirebaseAuthRepository::_google()
{
    std::optional<platform::GoogleAccount> account;
    std::optional<QString> failure;
    // A missing plugin is raised as a GoogleSignInError, so it takes the same path as a plugin
    // failure and yields the generic Google sentence.
    try {
        if (!_registry.googleSignIn)
            throw platform::GoogleSignInError(QStringLiteral("unavailable"));
        auto authenticating = _registry.googleSignIn->authenticate();
        account = co_await authenticating;
    } catch (const platform::GoogleSignInError& error) {
        // Cancellation gets its own sentence; every other Google sign-in error gets the generic
        // one. The AuthFailure is thrown after the handler and passes through loginWithGoogle
        // untranslated.
        failure = error.isCancellation() ? kGoogleCancelled : kGoogleFailed;
    }
    if (failure)
        throw AuthFailure(*failure);
    // Reached only when authenticate returned, so account holds a value here.
    auto exchanging = _exchangeForFirebaseCredential(*account);
    UserProfile profile = co_await exchanging;
    co_return profile;
}

QCoro::Task<UserProfile>
FirebaseAuthRepository::_exchangeForFirebaseCredential(platform::GoogleAccount account)
{
    // An AuthError here is not caught locally; loginWithGoogle translates it.
    auto signingIn = _auth().signInWithGoogleIdToken(account.idToken);
    const std::optional<platform::AuthUser> user = co_await signingIn;
    if (!user)
        throw AuthFailure(kGoogleFailed);
    UserProfile profile = profileFromFirebaseUser(*user);
    auto reconciling = _userState.reconcileWithCloud(user->uid, profile);
    co_await reconciling;
    co_return profile;
}

QCoro::Task<> FirebaseAuthRepository::requestPasswordReset(QString email)
{
    const QString address = text::trim(email);
    try {
        // Every AuthError is swallowed, so an unknown address, a network failure and a missing
        // client (the "no-app" from _auth()) all complete like a success.
        auto sending = _auth().sendPasswordResetEmail(address);
        co_await sending;
    } catch (const platform::AuthError&) {
        // Whether the address has an account is not revealed.
    }
}

QCoro::Task<> FirebaseAuthRepository::logout()
{
    // The client signs out first; the user state is cleared only if that await completes without
    // throwing.
    auto signingOut = _auth().signOut();
    co_await signingOut;
    _userState.signOut();
}

/*
 * Builds the profile page and refreshes it from the app state. The constructor creates both
 * account cards, three sections of links and the sign-out button, and stacks them in one scrolling
 * column. It then calls show once with the current state and again on every state change. show
 * toggles the cards, the account link and sign-out by whether a profile exists, and writes the
 * names and counts into widgets kept as members.
 */
#include "profile_screen.h"

#include "card_row.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "item_link.h"
#include "profile_avatar.h"
#include "profile_section.h"
#include "sign_out_button.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/card.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text.h"
#include "ui/shell/plain_app_bar.h"

#include <QVBoxLayout>

namespace {

QString counted(const QString& title, qsizetype count)
{
    // e.g. counted("Favoris", 3) gives "Favoris (3)".
    return title + QStringLiteral(" (") + QString::number(count) + u')';
}

} // namespace

ProfileScreen::ProfileScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
{
    setObjectName(QStringLiteral("profileScreen"));
    setAppBar(new PlainAppBar(QStringLiteral("Profil"), providers.router()));

    // Returns a handler that pushes path; path is copied into it, so each link keeps its own
    // route.
    const auto pushing = [this](QString path) { return [this, path] { router().push(path); }; };

    auto* signIn = new ui::Button(QStringLiteral("Se connecter"), ui::Button::Variant::Filled);
    connect(signIn, &QAbstractButton::clicked, this, pushing(RoutePaths::accountSecurity()));
    _signedOutCard =
        cardRow(nullptr, new ui::Text(QStringLiteral("Continuez avec un compte"), TextStyle::TitleMedium),
                nullptr, signIn);
    _avatar = new ProfileAvatar;
    _name = new ui::Text({}, TextStyle::TitleMedium);
    _email = new ui::Text({}, TextStyle::BodyMedium);
    // Both cards stay in the layout and show hides one of them, so exactly one is visible at a
    // time.
    _signedInCard = cardRow(_avatar, _name, _email, nullptr);

    auto* learning = new ProfileSection(QStringLiteral("Mon apprentissage"));
    learning->addLink(QStringLiteral("Mes progrès"), pushing(RoutePaths::progress()));
    // Favourites and history start untitled; show writes their titles together with the counts.
    _favorites = learning->addLink({}, pushing(RoutePaths::library(QStringLiteral("favorites"))));
    _history = learning->addLink({}, pushing(RoutePaths::library(QStringLiteral("history"))));
    auto* sharing = new ProfileSection(QStringLiteral("Partager"));
    sharing->addLink(QStringLiteral("Parrainage"), pushing(RoutePaths::referral()));
    auto* application = new ProfileSection(QStringLiteral("Application"));
    application->addLink(QStringLiteral("Lecture et accessibilité"), pushing(RoutePaths::accessibility()));
    application->addLink(QStringLiteral("Notifications"), pushing(RoutePaths::notifications()));
    application->addLink(QStringLiteral("Confidentialité"), pushing(RoutePaths::privacy()));
    application->addLink(QStringLiteral("Aide"), pushing(RoutePaths::help()));
    // Kept as a member so show can hide it while signed out.
    _account =
        application->addLink(QStringLiteral("Compte et sécurité"), pushing(RoutePaths::accountSecurity()));

    _signOut = new SignOutButton(providers);

    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::xl);
    list->setSpacing(0);
    // The casts give the initializer list a single element type; the order here is the order on
    // screen.
    for (QWidget* part : {_signedOutCard, _signedInCard, static_cast<QWidget*>(learning),
                          static_cast<QWidget*>(sharing), static_cast<QWidget*>(application)})
        list->addWidget(part);
    list->addSpacing(Spacing::xl);
    list->addWidget(_signOut);
    list->addStretch();
    setContent(new ui::ScrollArea(content));

    // Called before subscribing, so the page is filled at once rather than on the next state
    // change.
    show(providers.appStateNotifier().state());
    onStateChanged([this](const AppState& state, const AppState&) { show(state); });
}

void ProfileScreen::show(const AppState& state)
{
    const bool signedIn = state.profile.has_value();
    _signedOutCard->setVisible(!signedIn);
    _signedInCard->setVisible(signedIn);
    _account->setVisible(signedIn);
    _signOut->setVisible(signedIn);
    // When signed out, the name and email keep whatever they last held; they sit on the hidden
    // card.
    if (signedIn) {
        _avatar->setName(state.profile->name);
        _name->setText(state.profile->name);
        _email->setText(state.profile->email);
    }
    // Counts are written in both states, because the learning links stay visible either way.
    _favorites->setText(counted(QStringLiteral("Favoris"), state.favorites.size()));
    _history->setText(counted(QStringLiteral("Historique"), state.history.size()));
}

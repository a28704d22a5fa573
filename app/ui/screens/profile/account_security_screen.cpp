/*
 * Switches the account page between a signed-out invitation and a signed-in view, and rebuilds it
 * whenever the profile in the app state changes. The signed-in view holds a MyDeletionRequest
 * taken from the providers. showRequest redraws the status card and the deletion link from that
 * request, and it also runs when the shared AsyncAction starts or stops being busy. Submitting and
 * withdrawing both go through _run, so they share the busy state that disables withdrawal and
 * blocks a new request, and a failure of either ends in a snack bar.
 */
#include "account_security_screen.h"

#include "card_row.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "deletion_link.h"
#include "deletion_request_dialog.h"
#include "deletion_status_card.h"
#include "repositories/deletion_request_repository.h"
#include "sign_out_button.h"
#include "state/app_state_notifier.h"
#include "state/my_deletion_request.h"
#include "state/providers.h"
#include "ui/kit/async_action.h"
#include "ui/kit/button.h"
#include "ui/kit/card.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/snack_bar.h"
#include "ui/kit/text.h"
#include "ui/shell/plain_app_bar.h"
#include "ui/widgets/build_error_view.h"

#include <QVBoxLayout>

namespace {
// Sets the deletion link apart from the rest of the page.
constexpr int linkGap = 160;
} // namespace

AccountSecurityScreen::AccountSecurityScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
    , _deleting(new ui::AsyncAction(this))
{
    setObjectName(QStringLiteral("accountSecurityScreen"));
    setAppBar(new PlainAppBar(QStringLiteral("Compte"), providers.router()));
    // Redrawing on busyChanged keeps the withdraw button's enabled state in step with the running
    // action.
    connect(_deleting, &ui::AsyncAction::busyChanged, this, [this] { showRequest(); });
    show(providers.appStateNotifier().state().profile);
    // Rebuilding only when the profile changes keeps unrelated state changes from replacing the
    // content and its request subscription.
    onStateChanged([this](const AppState& state, const AppState& previous) {
        if (state.profile != previous.profile)
            show(state.profile);
    });
}

bool AccountSecurityScreen::isBusy() const
{
    return _deleting->isBusy();
}

void AccountSecurityScreen::show(const std::optional<UserProfile>& profile)
{
    // The pointers and the request are cleared before the new content is built. While _request is
    // null, showRequest returns early, so nothing reaches the previous view's widgets, and a
    // signed-out page follows no request.
    _status = nullptr;
    _link = nullptr;
    _request.reset();
    setContent(profile ? _accountInfo(*profile) : _loggedOut());
}

QWidget* AccountSecurityScreen::_loggedOut()
{
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
    column->setSpacing(Spacing::md);
    auto* title = new ui::Text(QStringLiteral("Aucun compte connecté"), TextStyle::TitleLarge);
    title->setHeading(true);
    title->setWordWrap(true);
    column->addWidget(title);
    auto* invitation = new ui::Text(
        QStringLiteral("Connectez-vous pour synchroniser vos favoris et votre progression entre appareils."),
        TextStyle::BodyMedium);
    invitation->setWordWrap(true);
    column->addWidget(invitation);
    // Neither passes returnTo: signing in from here ends on "/".
    auto* signIn = new ui::Button(QStringLiteral("Se connecter"), ui::Button::Variant::Filled);
    signIn->setExpanding(true);
    connect(signIn, &QAbstractButton::clicked, this, [this] { router().push(RoutePaths::login()); });
    column->addWidget(signIn);
    auto* create = new ui::Button(QStringLiteral("Créer un compte"), ui::Button::Variant::Outlined);
    create->setExpanding(true);
    connect(create, &QAbstractButton::clicked, this, [this] { router().push(RoutePaths::registration()); });
    column->addWidget(create);
    column->addStretch();
    return new ui::ScrollArea(view);
}

QWidget* AccountSecurityScreen::_accountInfo(const UserProfile& profile)
{
    auto* view = new QWidget;
    auto* list = new QVBoxLayout(view);
    list->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::xl);
    list->setSpacing(Spacing::md);
    list->addWidget(cardRow(nullptr, new ui::Text(profile.email, TextStyle::TitleMedium),
                            new ui::Text(QStringLiteral("Fournisseurs : Email"), TextStyle::BodyMedium),
                            nullptr));
    list->addWidget(new SignOutButton(providers()));
    // The withdraw callback looks up the repository through providers() only when the card's
    // button is clicked, then runs its withdraw through _run.
    _status = new DeletionStatusCard([this] {
        _run([&repository = providers().deletionRequestRepository()] { return repository.withdraw(); });
    });
    list->addWidget(_status);
    list->addSpacing(linkGap);
    _link = new DeletionLink;
    list->addWidget(_link, 0, Qt::AlignHCenter);
    list->addStretch();
    // The profile shown now is the one a request is sent for.
    _link->setAction([this, profile] { _confirmDeletionRequest(profile); });

    // The request is taken only after _status and _link exist, because showRequest uses both. The
    // connection has _status as its context, so it ends when that card is destroyed.
    _request = providers().myDeletionRequest();
    connect(_request.get(), &MyDeletionRequest::changed, _status, [this] { showRequest(); });
    showRequest();
    return new ui::ScrollArea(view);
}

void AccountSecurityScreen::showRequest()
{
    // Signed out there is no request, card or link, so there is nothing to update.
    if (!_request)
        return;
    const std::optional<DeletionRequest>& request = _request->request();
    _status->showRequest(request);
    _status->setBusy(isBusy());
    // The link is hidden only while a request is pending. With no request, a refused one or any
    // other status, it is offered again.
    _link->setVisible(!(request && request->status == DeletionRequestStatus::pending));
}

void AccountSecurityScreen::_confirmDeletionRequest(const UserProfile& profile)
{
    // While a submit or withdraw is running, tapping the link opens no new dialog.
    if (isBusy())
        return;
    // The profile is captured by value, so the request goes out for the profile shown when the
    // link was tapped, even if the state changes before the dialog is answered.
    DeletionRequestDialog::ask(this, [this, profile](const QString& reason) {
        _run([&repository = providers().deletionRequestRepository(), profile, reason] {
            return repository.submit(profile.email, profile.name, reason);
        });
    });
}

void AccountSecurityScreen::_run(std::function<QCoro::Task<>()> action)
{
    // The card and the link change only when the request's document does.
    _deleting->run<void>(std::move(action), nullptr, [this](std::exception_ptr error) {
        // The message puts failureText on the first line and the error's description on the line
        // below.
        ui::SnackBar::show(this, failureText + u'\n' + BuildErrorView::describe(error));
    });
}

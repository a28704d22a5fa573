/*
 * Referral page: a stacked widget switches between a signed-out view with a sign-in button and a
 * signed-in view. The signed-in view holds three friend rows, a pending note, a card with the
 * user's own code and copy and share buttons, a card for entering a friend's code, and the rules.
 * showState runs once in the constructor and again on every app state change. It picks the view
 * and title and refreshes the rows, the code and the friend-code card. Redeeming a friend's code
 * goes through _redemption: its busyChanged drives showBusy, and its result sets _error and
 * _appliedFlag before showResult. fitEntryRow decides whether the field and button sit side by
 * side; it runs again on resize, on theme change and after each result.
 */
#include "referral_screen.h"

#include "core/content/text_trim.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "referral_progress.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/async_action.h"
#include "ui/kit/button.h"
#include "ui/kit/card.h"
#include "ui/kit/list_row.h"
#include "ui/kit/step_slider.h"
#include "ui/kit/text.h"
#include "ui/kit/text_field.h"
#include "ui/screens/profile/settings_list.h"
#include "ui/shell/plain_app_bar.h"
#include "ui/shell/reader_app_bar.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Side of the progress indicator, used both for its size and to centre it on the submit button.
constexpr int busyIndicatorSide = 16;
// A wrapped line may begin with a glyph reaching left of its box (the hook of
// a "j" at large text): this much room on each side keeps it whole.
constexpr int glyphOverhang = 3;

const QString signedOutTitle = QStringLiteral("Parrainage");
const QString signedInTitle = QStringLiteral("Parrainer des amis");

} // namespace

ReferralScreen::ReferralScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
    , _appBar(new PlainAppBar(signedInTitle, router(), RoutePaths::profile()))
    , _views(new QStackedWidget)
    , _redemption(new ui::AsyncAction(this))
    , _sharing(new ui::AsyncAction(this, ui::AsyncAction::WhileBusy::runAgain))
{
    setObjectName(QStringLiteral("referralScreen"));
    // Both views are built once; showState only switches between them.
    _signedOutView = buildSignedOut();
    _signedInView = buildSignedIn();
    _views->addWidget(_signedOutView);
    _views->addWidget(_signedInView);
    setAppBar(_appBar);
    setContent(_views);

    connect(_redemption, &ui::AsyncAction::busyChanged, this, &ReferralScreen::showBusy);
    // The current state is applied first; onStateChanged then passes on each later state.
    showState(providers.appStateNotifier().state());
    onStateChanged([this](const AppState& state, const AppState&) { showState(state); });
}

QWidget* ReferralScreen::buildSignedOut()
{
    auto* view = new QWidget;
    auto* centre = new QVBoxLayout(view);
    centre->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    auto* signIn =
        new ui::Button(QStringLiteral("Connectez-vous pour parrainer"), ui::Button::Variant::Filled);
    signIn->setExpanding(false);
    connect(signIn, &QAbstractButton::clicked, this,
            [this] { router().push(RoutePaths::accountSecurity()); });
    centre->addWidget(signIn, 0, Qt::AlignCenter);
    return view;
}

QWidget* ReferralScreen::buildSignedIn()
{
    const SettingsList body;
    QVBoxLayout* list = body.column;
    // friendRows rows are created here, and showState goes over the same _friends list.
    for (int i = 0; i < referral_progress::friendRows; ++i) {
        auto* row = new ui::ListRow(QStringLiteral("Ami %1").arg(i + 1));
        row->setTappable(false);
        _friends.append(row);
        list->addWidget(row);
    }
    // Empty until showState fills it.
    _pendingNote = new ui::Text(QString(), TextStyle::BodySmall);
    _pendingNote->setWordWrap(true);
    // The gap above the note goes with it when there is none.
    _pendingNote->setContentsMargins(glyphOverhang, Spacing::xs, glyphOverhang, 0);
    list->addWidget(_pendingNote);
    list->addSpacing(Spacing::md);
    list->addWidget(buildCodeCard());
    list->addSpacing(Spacing::md);
    list->addWidget(buildFriendCodeCard());
    list->addSpacing(Spacing::md);
    auto* rules = new ui::Card;
    auto* rule = new ui::Text(
        QStringLiteral(
            "Un ami est qualifié après création d'un compte vérifié et une utilisation réelle (≥3 jours "
            "actifs ou 10 consultations + 3 exercices) dans les 14 jours, avec un délai de vérification "
            "de 7 jours."),
        TextStyle::BodyMedium);
    rule->setWordWrap(true);
    rule->setContentsMargins(glyphOverhang, 0, glyphOverhang, 0);
    rules->add(rule);
    list->addWidget(rules);
    list->addStretch();
    return body.scroll;
}

QWidget* ReferralScreen::buildCodeCard()
{
    auto* card = new ui::Card;
    // Empty until showState sets the user's code.
    _code = new ui::Text(QString(), TextStyle::HeadlineMedium);
    _code->setObjectName(QStringLiteral("referralCode"));
    _code->setAlignment(Qt::AlignHCenter);
    _code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    card->add(_code);
    card->column()->addSpacing(Spacing::sm);
    _copy = new ui::Button(QStringLiteral("Copier"), ui::Button::Variant::Outlined);
    _copy->setIconName(QStringLiteral("content_copy"));
    _copy->setExpanding(false);
    auto* share = new ui::Button(QStringLiteral("Partager"), ui::Button::Variant::Outlined);
    share->setIconName(QStringLiteral("share"));
    share->setExpanding(false);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Spacing::xs);
    buttons->addStretch();
    buttons->addWidget(_copy);
    buttons->addWidget(share);
    buttons->addStretch();
    card->column()->addLayout(buttons);
    connect(_copy, &QAbstractButton::clicked, this, &ReferralScreen::copyCode);
    connect(share, &QAbstractButton::clicked, this, &ReferralScreen::shareCode);
    return card;
}

QWidget* ReferralScreen::buildFriendCodeCard()
{
    auto* card = new ui::Card;
    card->setPadding(0);

    // _referred and _entry are alternatives: showState shows only one of them, depending on
    // hasBeenReferred.
    _referred = new ui::ListRow(
        QStringLiteral("Vous avez été parrainé par un ami"),
        QStringLiteral("Un code de parrainage a déjà été appliqué à ce compte — un seul par compte."));
    _referred->setLeadingIcon(QStringLiteral("handshake"), ColorRole::Success);
    _referred->setTappable(false);
    card->add(_referred);

    _entry = new QWidget;
    auto* column = new QVBoxLayout(_entry);
    column->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    column->setSpacing(0);
    auto* question = new ui::Text(QStringLiteral("Vous avez le code d'un ami ?"), TextStyle::TitleSmall);
    question->setWordWrap(true);
    column->addWidget(question);
    column->addSpacing(Spacing::xs);

    _friendCode = new ui::TextField;
    _friendCode->setVariant(ui::TextField::Variant::Outlined);
    _friendCode->setHint(QStringLiteral("Ex. AB12CD3"));
    _friendCode->setCapitals();
    // The field has no label: the question above names it.
    _friendCode->lineEdit()->setAccessibleName(question->text());
    _submit = new ui::Button(QStringLiteral("Valider"), ui::Button::Variant::Filled);
    _submit->setExpanding(false);
    // In place of the label while the code is checked.
    _submitting = new ui::CircularProgress(_submit);
    _submitting->setFixedSize(busyIndicatorSide, busyIndicatorSide);
    _submitting->hide();
    _entryRow = new QBoxLayout(QBoxLayout::LeftToRight);
    _entryRow->setSpacing(Spacing::xs);
    _entryRow->addWidget(_friendCode, 1, Qt::AlignTop);
    _entryRow->addWidget(_submit, 0, Qt::AlignTop);
    column->addLayout(_entryRow);
    // Lets eventFilter refit the row when the entry resizes.
    _entry->installEventFilter(this);

    _applied = new ui::Text(QStringLiteral("Code appliqué !"), TextStyle::BodyMedium);
    _applied->setColorRole(ColorRole::Success);
    column->addSpacing(Spacing::xs);
    column->addWidget(_applied);
    // Hidden until a redemption succeeds.
    _applied->hide();
    card->add(_entry);

    // Enter in the field and a click on the button go to the same slot, which ignores a second
    // request while one is busy.
    connect(_friendCode, &ui::TextField::submitted, this, &ReferralScreen::_submitFriendCode);
    connect(_submit, &QAbstractButton::clicked, this, &ReferralScreen::_submitFriendCode);
    return card;
}

void ReferralScreen::showState(const AppState& state)
{
    // Signed in means a profile is present.
    const bool signedIn = state.profile.has_value();
    _appBar->setTitle(signedIn ? signedInTitle : signedOutTitle);
    _views->setCurrentWidget(signedIn ? _signedInView : _signedOutView);
    const ReferralState& referral = state.referral;
    for (int i = 0; i < _friends.size(); ++i) {
        const auto status = referral_progress::statusOf(i, referral);
        _friends[i]->setSubtitle(referral_progress::statusLine(status));
        // The icon is filled and in the success colour only for a qualified friend.
        _friends[i]->setLeadingIcon(referral_progress::statusIcon(status),
                                    status == referral_progress::FriendStatus::qualified
                                        ? ColorRole::Success
                                        : ColorRole::OnSurfaceVariant,
                                    status == referral_progress::FriendStatus::qualified);
    }
    _pendingNote->setText(referral_progress::pendingNote(referral.pendingCount));
    // Hidden when nobody is pending, which also removes the gap held in the note's margins.
    _pendingNote->setVisible(referral.pendingCount > 0);
    _code->setText(referral.code);
    _referred->setVisible(referral.hasBeenReferred);
    // Exactly one of the two is visible.
    _entry->setVisible(!referral.hasBeenReferred);
}

void ReferralScreen::copyCode()
{
    // Copies only when the platform provides a clipboard.
    if (const auto& clipboard = providers().platform().clipboard)
        clipboard->setText(providers().appStateNotifier().state().referral.code);
    setCopied(true);
    // Each press clears the flag on its own, so the first one ends it.
    auto* reset = new QTimer(this);
    reset->setObjectName(QStringLiteral("copiedReset"));
    reset->setSingleShot(true);
    reset->setInterval(copiedMilliseconds);
    // Each timer deletes itself after firing once.
    connect(reset, &QTimer::timeout, this, [this, reset] {
        setCopied(false);
        reset->deleteLater();
    });
    reset->start();
}

void ReferralScreen::setCopied(bool copied)
{
    _copy->setText(copied ? QStringLiteral("Copié") : QStringLiteral("Copier"));
    // "Copié" and "Copier" differ in width, so the layout must recompute the button's size.
    _copy->updateGeometry();
}

void ReferralScreen::shareCode()
{
    // Without a share service, the button does nothing.
    const auto share = providers().platform().share;
    if (!share)
        return;
    const QString text = QStringLiteral("Rejoins-moi sur TALVORIN avec mon code de parrainage : ") +
                         providers().appStateNotifier().state().referral.code;
    // No result or error handler: the outcome of shareText is not shown.
    _sharing->run<void>([share, text] { return share->shareText(text); }, {}, {});
}

void ReferralScreen::_submitFriendCode()
{
    // Sent trimmed, unchanged otherwise (no change of case).
    const QString code = text::trim(_friendCode->text());
    // An empty code, or a redemption already running, is ignored.
    if (code.isEmpty() || _redemption->isBusy())
        return;
    // Clears the earlier error and success message before the new attempt.
    _error.reset();
    _appliedFlag = false;
    showResult();
    AppStateNotifier* notifier = &providers().appStateNotifier();
    // The task captures the notifier, not the screen. The result is an optional error: empty means
    // the code was applied.
    _redemption->run<std::optional<QString>>([notifier, code] { return notifier->redeemReferralCode(code); },
                                             [this](const std::optional<QString>& error) {
                                                 _error = error;
                                                 _appliedFlag = !error;
                                                 // The field is cleared only on success, so a
                                                 // rejected code stays there to be corrected.
                                                 if (_appliedFlag)
                                                     _friendCode->setText(QString());
                                                 showResult();
                                             },
                                             {});
}

void ReferralScreen::showBusy(bool busy)
{
    _friendCode->setEnabled(!busy);
    _submit->setEnabled(!busy);
    // Fixes the minimum width at the labelled size before the text is cleared, so the button does
    // not shrink while busy; 0 releases it afterwards.
    if (busy)
        _submit->setMinimumWidth(_submit->sizeHint().width());
    else
        _submit->setMinimumWidth(0);
    _submit->setText(busy ? QString() : QStringLiteral("Valider"));
    // Centres the indicator on the button: a 96×40 button puts a 16-pixel indicator at (40, 12).
    _submitting->move((_submit->width() - busyIndicatorSide) / 2,
                      (_submit->height() - busyIndicatorSide) / 2);
    _submitting->setVisible(busy);
}

void ReferralScreen::showResult()
{
    _friendCode->setErrorText(_error.value_or(QString()));
    _applied->setVisible(_appliedFlag);
    fitEntryRow();
}

void ReferralScreen::fitEntryRow()
{
    // The entry's width less its column margins on both sides.
    const int room = _entry->contentsRect().width() - 2 * Spacing::md;
    // Side by side only if everything fits: a footer width of 200, a gap of 8 and a button of 80
    // make 288, which fits a room of 300.
    const bool beside = _friendCode->footerWidth() + Spacing::xs + _submit->sizeHint().width() <= room;
    _entryRow->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Stacked, the button goes under the field, aligned right.
    _entryRow->setAlignment(_submit, beside ? Qt::AlignTop : Qt::AlignRight);
}

bool ReferralScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Refits on each resize of the entry, then passes the event on.
    if (watched == _entry && event->type() == QEvent::Resize)
        fitEntryRow();
    return Page::eventFilter(watched, event);
}

void ReferralScreen::themeChanged()
{
    Page::themeChanged();
    // A new theme can change text sizes, so the fit is recomputed.
    fitEntryRow();
}

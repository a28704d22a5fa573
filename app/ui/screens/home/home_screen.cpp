/*
 * Builds the home page: an app bar with a greeting, then a scrolling list with the search button,
 * the shortcuts and a column of two cards. The shortcuts and cards share one box layout. relayout
 * sets its direction, spacing, stretches and alignment from HomeLayout::decide. It runs on
 * construction, on show, on the page's resize and on the top-level window's resize.
 * AppStateNotifier changes update only the greeting and the resume card.
 */
#include "home_screen.h"

#include "core/router/content_path.h"
#include "core/router/router.h"
#include "home_views.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/scroll_area.h"
#include "ui/shell/kestralon_app_bar.h"

#include <QBoxLayout>
#include <QEvent>

#include <cmath>

namespace {
constexpr int searchGap = 20;
constexpr int cardsGap = 12;
} // namespace

HomeScreen::HomeScreen(Providers& providers, QWidget* parent)
    : Themed<QWidget>(parent)
    , _providers(providers)
{
    setObjectName(QStringLiteral("homeScreen"));
    AppStateNotifier& notifier = providers.appStateNotifier();

    _appBar = new KestralonAppBar(providers, greeting(notifier.state().profile),
                                  QStringLiteral("Que recherchez-vous ?"));

    auto* content = new QWidget;
    _list = new QVBoxLayout(content);
    _list->setSpacing(0);
    _search = new home::SearchBarButton;
    _list->addWidget(_search);
    _list->addSpacing(searchGap);

    _shortcuts = new home::Shortcuts;
    // Matched to the cards by position, so cards() needs at least as many entries as there are
    // targets.
    const QStringList targets = {
        QStringLiteral("/reference/accounts"),
        QStringLiteral("/reference?tab=etats"),
        QStringLiteral("/reference?tab=textes"),
        QStringLiteral("/learn"),
    };
    for (int i = 0; i < targets.size(); ++i) {
        // Copied for each pass so each lambda keeps its own route.
        const QString target = targets[i];
        connect(_shortcuts->cards()[i], &QAbstractButton::clicked, this,
                [this, target] { _providers.router().go(target); });
    }

    _cards = new QWidget;
    _cards->setObjectName(QStringLiteral("homeCards"));
    auto* cardsColumn = new QVBoxLayout(_cards);
    cardsColumn->setContentsMargins(0, 0, 0, 0);
    cardsColumn->setSpacing(cardsGap);
    _resume = new home::TileCard(QStringLiteral("history"), QStringLiteral("Reprendre la lecture"));
    _resume->setObjectName(QStringLiteral("homeResumeCard"));
    connect(_resume, &QAbstractButton::clicked, this, [this] {
        // The card is hidden without a path anyway; this keeps a click from going to an empty
        // route.
        if (!_resumePath.isEmpty())
            _providers.router().go(_resumePath);
    });
    _practice = new home::TileCard(QStringLiteral("bolt"), QStringLiteral("Pratique illimitée"));
    _practice->setObjectName(QStringLiteral("homePracticeCard"));
    _practice->setSubtitle(QStringLiteral("Choisissez un thème et démarrez une séance."));
    _practice->setSubtitleWraps(true);
    // The card itself does not navigate; only its "Continuer" button does.
    _practice->setCardTappable(false);
    auto* proceed = new ui::Button(QStringLiteral("Continuer"), ui::Button::Variant::Filled);
    proceed->setObjectName(QStringLiteral("homePracticeButton"));
    connect(proceed, &QAbstractButton::clicked, this,
            [this] { _providers.router().go(QStringLiteral("/learn/session/new")); });
    _practice->setTrailing(proceed);
    cardsColumn->addWidget(_resume);
    cardsColumn->addWidget(_practice);
    cardsColumn->addStretch();

    // Starts stacked; the relayout at the end of the constructor sets the real arrangement.
    _arrangement = new QBoxLayout(QBoxLayout::TopToBottom);
    _arrangement->setSpacing(HomeLayout::stackGap);
    _arrangement->addWidget(_shortcuts);
    _arrangement->addWidget(_cards);
    _list->addLayout(_arrangement);
    _list->addStretch();

    _scroll = new ui::ScrollArea(content);
    _scroll->setObjectName(QStringLiteral("homeList"));

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(_appBar);
    page->addWidget(_scroll, 1);

    connect(_search, &QAbstractButton::clicked, this,
            [this] { _providers.router().go(QStringLiteral("/search")); });

    // Filled once from the current state before listening for changes.
    showHistory(notifier.state().history);
    // Only the parts whose slice changed are touched; the list keeps its scroll.
    connect(&notifier, &AppStateNotifier::stateChanged, this,
            [this](const AppState& state, const AppState& previous) {
                if (state.profile != previous.profile)
                    showProfile(state.profile);
                // isSharedWith compares list data, not entries: a new list with equal entries
                // still counts as changed and is shown again.
                if (!state.history.isSharedWith(previous.history))
                    showHistory(state.history);
            });
    // At this point window() may still be the page itself, so the first layout uses the page's own
    // width.
    relayout();
}

QString HomeScreen::greeting(const std::optional<UserProfile>& profile)
{
    if (!profile)
        return QStringLiteral("Bonjour");
    const QString& name = profile->name;
    // Splits at the first space only: "Prénom Nom" gives "Bonjour, Prénom", and a name with no
    // space is used whole.
    const qsizetype space = name.indexOf(u' ');
    return QStringLiteral("Bonjour, ") + (space < 0 ? name : name.left(space));
}

void HomeScreen::showProfile(const std::optional<UserProfile>& profile)
{
    _appBar->setTitle(greeting(profile));
}

void HomeScreen::showHistory(const QList<HistoryEntry>& history)
{
    // Only the newest entry counts: an unknown type hides the card, older ones are not tried.
    const std::optional<QString> path =
        history.isEmpty() ? std::nullopt
                          : readerPathFor(history.first().contentType, history.first().contentId);
    // Mirrors what the card shows, so the click handler sees an empty path whenever the card is
    // hidden.
    _resumePath = path.value_or(QString());
    if (path)
        _resume->setSubtitle(history.first().title);
    _resume->setVisible(path.has_value());
}

void HomeScreen::showEvent(QShowEvent* event)
{
    Themed<QWidget>::showEvent(event);
    // The padding and the grid follow the whole window's width.
    if (window() != _watchedWindow) {
        if (_watchedWindow)
            _watchedWindow->removeEventFilter(this);
        _watchedWindow = window();
        // When the page is its own window, its resizeEvent already covers resizes.
        if (_watchedWindow != this)
            _watchedWindow->installEventFilter(this);
    }
    relayout();
}

bool HomeScreen::eventFilter(QObject* watched, QEvent* event)
{
    // A window resize can change the padding and grid while the page width stays the same.
    if (watched == _watchedWindow && event->type() == QEvent::Resize)
        relayout();
    return Themed<QWidget>::eventFilter(watched, event);
}

void HomeScreen::resizeEvent(QResizeEvent* event)
{
    Themed<QWidget>::resizeEvent(event);
    relayout();
}

void HomeScreen::relayout()
{
    // Window 700 at scale 1 (16 → 16): md padding, not wide (page under 1000), grid on (16 ≤ 20).
    const HomeLayout layout = HomeLayout::decide(window()->width(), width(), theme().textScale);
    _layout = layout;
    _list->setContentsMargins(layout.padding, layout.padding, layout.padding, layout.padding);
    _shortcuts->setArrangement(layout.grid, layout.columns);

    // Ignored in wide mode lets the 3 : 2 stretches share the width whatever each side's size hint
    // asks.
    const QSizePolicy::Policy horizontal = layout.wide ? QSizePolicy::Ignored : QSizePolicy::Preferred;
    for (QWidget* side : {static_cast<QWidget*>(_shortcuts), _cards}) {
        QSizePolicy policy = side->sizePolicy();
        policy.setHorizontalPolicy(horizontal);
        side->setSizePolicy(policy);
    }
    _arrangement->setDirection(layout.wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _arrangement->setSpacing(layout.wide ? HomeLayout::wideGap : HomeLayout::stackGap);
    // Stretches matter only side by side; stacked, each side takes its own height.
    _arrangement->setStretch(0, layout.wide ? 3 : 0);
    _arrangement->setStretch(1, layout.wide ? 2 : 0);
    // Top alignment keeps the shorter side from stretching to the taller one's height; the empty
    // alignment brings back full width when stacked.
    _arrangement->setAlignment(_shortcuts, layout.wide ? Qt::AlignTop : Qt::Alignment());
    _arrangement->setAlignment(_cards, layout.wide ? Qt::AlignTop : Qt::Alignment());
}

/*
 * Shows the summary of one stored session and rebuilds it whenever the stored sessions change, so
 * the page follows changes made while it is open. SessionSummary supplies the score, the
 * percentage and the minutes. The actions below lead to an errors session, a fresh session or the
 * learn hub. The bar's back control pops the router and is shown only when showEvent finds a page
 * to pop to.
 */
#include "session_results_screen.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "data/session/session_summary.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text.h"
#include "ui/shell/reader_app_bar.h"

#include <QVBoxLayout>

SessionResultsScreen::SessionResultsScreen(Providers& providers, const QString& sessionId, QWidget* parent)
    : Page(providers, parent)
    , _sessionId(sessionId)
{
    setObjectName(QStringLiteral("sessionResultsScreen"));
    _bar = new ReaderAppBar(QStringLiteral("Résultats"), {});
    connect(_bar, &ReaderAppBar::backRequested, this, [this] { router().pop(); });
    setAppBar(_bar);
    AppStateNotifier& notifier = providers.appStateNotifier();
    showSession(notifier.sessionById(_sessionId));
    // The page is rebuilt only when the session list differs from before, not on every state
    // change.
    onStateChanged([this, &notifier](const AppState& state, const AppState& previous) {
        if (state.sessions != previous.sessions)
            showSession(notifier.sessionById(_sessionId));
    });
}

void SessionResultsScreen::showSession(const std::optional<PracticeSession>& session)
{
    if (!session) {
        // A session that is missing, or that disappears while the page is open, turns the page
        // into a not-found page titled "Résultats".
        showNotFound({.text = QStringLiteral("Résultats introuvables"),
                      .fallback = RoutePaths::learn(),
                      .title = QStringLiteral("Résultats")});
        return;
    }
    setContent(buildSummary(*session));
}

void SessionResultsScreen::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    // The back control only while a page lies below.
    _bar->backButton()->setVisible(router().canPop());
}

QWidget* SessionResultsScreen::buildSummary(const PracticeSession& session)
{
    const SessionSummary summary = SessionSummary::of(session);
    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(Spacing::md, Spacing::xl, Spacing::md, Spacing::md);
    list->setSpacing(0);

    // Shows right answers out of answered, for example "7/10".
    auto* score = new ui::Text(QStringLiteral("%1/%2").arg(summary.right).arg(summary.answered),
                               TextStyle::DisplaySmall);
    score->setObjectName(QStringLiteral("resultsScore"));
    score->setAlignment(Qt::AlignCenter);
    // With the same session this reads like "70 % · 4 min".
    auto* detail = new ui::Text(QStringLiteral("%1 % · %2 min").arg(summary.percent).arg(summary.minutes),
                                TextStyle::BodyLarge);
    detail->setObjectName(QStringLiteral("resultsDetail"));
    detail->setAlignment(Qt::AlignCenter);
    detail->setWordWrap(true);
    list->addWidget(score);
    list->addWidget(detail);
    list->addSpacing(Spacing::xl);

    // The actions share the width of the widest, centred under the score.
    auto* actions = new QWidget;
    auto* buttons = new QVBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(Spacing::xs);
    const auto addAction = [buttons](const QString& label, ui::Button::Variant variant, const QString& name) {
        auto* button = new ui::Button(label, variant);
        button->setObjectName(name);
        button->setExpanding(true);
        buttons->addWidget(button);
        return button;
    };
    // Review is offered only when at least one answer was wrong; a 10/10 score hides it.
    if (summary.right < summary.answered) {
        auto* review = addAction(QStringLiteral("Revoir mes erreurs"), ui::Button::Variant::Outlined,
                                 QStringLiteral("resultsReview"));
        connect(review, &QAbstractButton::clicked, this,
                [this] { router().push(RoutePaths::newSession(QStringLiteral("errors"))); });
    }
    auto* again = addAction(QStringLiteral("Nouvelle séance"), ui::Button::Variant::Filled,
                            QStringLiteral("resultsNew"));
    // A new session replaces the results page instead of stacking on it.
    connect(again, &QAbstractButton::clicked, this, [this] { router().replace(RoutePaths::newSession()); });
    auto* back = addAction(QStringLiteral("Retour à S'entraîner"), ui::Button::Variant::Text,
                           QStringLiteral("resultsBack"));
    connect(back, &QAbstractButton::clicked, this, [this] { router().go(RoutePaths::learn()); });
    // Centering lets the column take the width of its widest button, and the expanding buttons
    // then fill that width rather than the page.
    list->addWidget(actions, 0, Qt::AlignHCenter);
    list->addStretch();

    auto* scroll = new ui::ScrollArea(content);
    scroll->setObjectName(QStringLiteral("resultsList"));
    return scroll;
}

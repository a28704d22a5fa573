/*
 * Builds the learn hub once in the constructor: a day card whose start button pushes a session
 * path, plus practice and progress rows that each push a fixed route, all inside a scroll area.
 * Only two things follow the app state, through showState. It runs at construction and on every
 * state change. It picks the start path from whether a profile exists, and retitles the errors row
 * with the count of mastery entries marked to review.
 */
#include "learn_screen.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "practice_row.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/card.h"
#include "ui/kit/icon.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text.h"
#include "ui/shell/kestralon_app_bar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int countToReview(const MasteryMap& mastery)
{
    // Counts the entries whose state is aRevoir; for example, three such entries make the errors
    // row read "Erreurs à revoir (3)".
    return int(std::count_if(mastery.begin(), mastery.end(), [](const MasteryMap::Entry& entry) {
        return entry.record.state == MasteryState::aRevoir;
    }));
}

ui::Text* heading(const QString& text)
{
    auto* label = new ui::Text(text, TextStyle::TitleMedium);
    label->setHeading(true);
    label->setWordWrap(true);
    return label;
}

} // namespace

LearnScreen::LearnScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
{
    setObjectName(QStringLiteral("learnScreen"));

    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    list->setSpacing(0);

    auto* day = new ui::Card;
    day->setObjectName(QStringLiteral("learnDayCard"));
    day->setFillRole(ColorRole::PrimaryContainer, ui::Card::Edge::Border);
    auto* dayTop = new QHBoxLayout;
    dayTop->setSpacing(Spacing::sm);
    auto* calendar = new ui::IconView(QStringLiteral("calendar_today"));
    calendar->setColorRole(ColorRole::OnPrimaryContainer);
    auto* dayTitle = new ui::Text(QStringLiteral("Pratique illimitée"), TextStyle::TitleMedium);
    dayTitle->setColorRole(ColorRole::OnPrimaryContainer);
    dayTitle->setWordWrap(true);
    dayTop->addWidget(calendar);
    dayTop->addWidget(dayTitle, 1);
    day->column()->addLayout(dayTop);
    auto* start = new ui::Button(QStringLiteral("Commencer"), ui::Button::Variant::Filled);
    start->setObjectName(QStringLiteral("learnDayStart"));
    // _startPath is read at click time, so the latest showState choice applies without rebuilding
    // the button.
    connect(start, &QAbstractButton::clicked, this, [this] { router().push(_startPath); });
    day->column()->addWidget(start, 0, Qt::AlignLeft);
    list->addWidget(day);
    list->addSpacing(Spacing::xl);

    list->addWidget(heading(QStringLiteral("Pratique")));
    list->addSpacing(Spacing::xs);
    // list is captured by reference, which holds because the helper is only called inside this
    // constructor; each path is copied into its row's click handler.
    const auto addRow = [&](const QString& icon, const QString& title, const QString& path) {
        auto* row = new learn::PracticeRow(icon, title);
        connect(row, &QAbstractButton::clicked, this, [this, path] { router().push(path); });
        list->addWidget(row);
        return row;
    };
    addRow(QStringLiteral("category"), QStringLiteral("Par thème"), RoutePaths::newSession());
    _errors =
        addRow(QStringLiteral("replay"), errorsTitle(0), RoutePaths::newSession(QStringLiteral("errors")));
    addRow(QStringLiteral("timer"), QStringLiteral("Tests blancs"),
           RoutePaths::newSession(QStringLiteral("test")));
    addRow(QStringLiteral("menu_book"), QStringLiteral("Lecture guidée"), RoutePaths::guidedReadings());
    addRow(QStringLiteral("military_tech"), QStringLiteral("Certification de parcours"),
           RoutePaths::certification());
    addRow(QStringLiteral("visibility"), QStringLiteral("Voir un exemple de certificat"),
           RoutePaths::certificatePreview());
    list->addSpacing(Spacing::xl);

    list->addWidget(heading(QStringLiteral("Progression")));
    list->addSpacing(Spacing::xs);
    addRow(QStringLiteral("insights"), QStringLiteral("Voir mes progrès"), RoutePaths::progress());
    // The stretch keeps the rows packed at the top when the page is taller than they are.
    list->addStretch();

    auto* scroll = new ui::ScrollArea(content);
    scroll->setObjectName(QStringLiteral("learnList"));
    setAppBar(new KestralonAppBar(providers, QStringLiteral("S'entraîner"), QStringLiteral("Aujourd'hui")));
    setContent(scroll);

    // Applied once now so the start path and errors title are set before any state change arrives.
    showState(providers.appStateNotifier().state());
    onStateChanged([this](const AppState& state, const AppState&) { showState(state); });
}

QString LearnScreen::errorsTitle(int toReview)
{
    const QString title = QStringLiteral("Erreurs à revoir");
    // Zero or a negative count gives the bare title; 1 gives "Erreurs à revoir (1)".
    return toReview >= 1 ? title + QStringLiteral(" (%1)").arg(toReview) : title;
}

void LearnScreen::showState(const AppState& state)
{
    // Signed in: the day's exercise; otherwise the discovery set.
    _startPath = RoutePaths::newSession(state.profile ? QStringLiteral("daily") : QStringLiteral("preview"));
    _errors->setTitle(errorsTitle(countToReview(state.mastery)));
}

/*
 * Shows the certification eligibility page. followCorpus shows the loading or error view until the
 * corpus is in. The first corpus builds the list once: a header, the rule, one DomainRow per
 * domain, a preview button, an unavailability notice when exams are off, the start button and the
 * terms. Each later corpus, and each change of mastery, only runs showScores. That method recounts
 * the header and sets each row's score from the graph's scored exercises and the current mastery.
 */
#include "certification_eligibility_screen.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "domain_row.h"
#include "repositories/certification_repository.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/card.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text.h"
#include "ui/shell/plain_app_bar.h"

#include <QVBoxLayout>

namespace {

// A wrapped text with a little room on each side: a line may start or end on
// a glyph that leans past the text's box (an italic letter, a "j").
ui::Text* insetText(const QString& text)
{
    auto* shown = new ui::Text(text);
    shown->setWordWrap(true);
    shown->setContentsMargins(Spacing::xs, 0, Spacing::xs, 0);
    return shown;
}

} // namespace

CertificationEligibilityScreen::CertificationEligibilityScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
{
    setObjectName(QStringLiteral("certificationEligibilityScreen"));
    setAppBar(new PlainAppBar(QStringLiteral("Certification de parcours"), router(), RoutePaths::learn()));
    onStateChanged([this](const AppState& state, const AppState& previous) {
        // _graph is null until the first corpus arrives, so a mastery change before then scores
        // nothing. After that, only a mastery that is not shared with the previous one triggers a
        // rescore.
        if (_graph && !state.mastery.isSharedWith(previous.mastery))
            showScores();
    });
    followCorpus();
}

void CertificationEligibilityScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    // This is stored before showScores, which reads it.
    _graph = graph;
    // _header is set only by buildList, so the list is built for the first corpus alone; later
    // corpora reuse its rows.
    if (!_header)
        setContent(buildList());
    showScores();
}

QWidget* CertificationEligibilityScreen::buildList()
{
    // Availability is read once, when the list is built; it decides both the notice card and
    // whether the start button is enabled.
    CertificationRepository& exams = providers().certificationRepository();
    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::xl);
    list->setSpacing(Spacing::xs);

    _header = new ui::Text({}, TextStyle::TitleMedium);
    _header->setHeading(true);
    _header->setWordWrap(true);
    list->addWidget(_header);
    auto* rule = new ui::Text(QStringLiteral("Obtenez au moins 70 % dans chaque évaluation de domaine."));
    rule->setWordWrap(true);
    list->addWidget(rule);

    // The rows follow allDomains order, and showScores indexes _rows by score position.
    // domainScores must therefore return at most one score per row, in the same order.
    for (const Domain domain : allDomains()) {
        auto* row = new DomainRow(domain);
        _rows << row;
        list->addWidget(row);
    }
    list->addSpacing(Spacing::xs);

    auto* preview =
        new ui::Button(QStringLiteral("Voir un exemple de certificat"), ui::Button::Variant::Outlined);
    preview->setIconName(QStringLiteral("visibility"));
    connect(preview, &QAbstractButton::clicked, this,
            [this] { router().push(RoutePaths::certificatePreview()); });
    list->addWidget(preview, 0, Qt::AlignLeft);

    // When exams are off, the repository's own message explains why, and the start button below is
    // disabled too.
    if (!exams.isAvailable()) {
        auto* unavailable = new ui::Card;
        unavailable->setFillRole(ColorRole::SurfaceContainerHighest);
        unavailable->add(insetText(exams.unavailableMessage()));
        list->addWidget(unavailable);
    }

    auto* start = new ui::Button(QStringLiteral("Commencer l'examen final"), ui::Button::Variant::Filled);
    start->setExpanding(true);
    start->setEnabled(exams.isAvailable());
    connect(start, &QAbstractButton::clicked, this,
            [this] { router().push(RoutePaths::certificationExam()); });
    list->addWidget(start);

    auto* terms = insetText(QStringLiteral(
        "60 questions · 90 minutes · 75 % pour réussir. L'examen final se déroule uniquement en ligne."));
    terms->setItalic(true);
    list->addWidget(terms);
    list->addStretch();
    return new ui::ScrollArea(content);
}

void CertificationEligibilityScreen::showScores()
{
    const QList<DomainScore> scores =
        domainScores(*ScoredExercises::of(_graph), providers().appStateNotifier().state().mastery);
    // The total is fixed in the text, not counted from the rows: 3 completed domains give "3/8
    // domaines obligatoires terminés".
    _header->setText(QString::number(completedDomainCount(scores)) +
                     QStringLiteral("/8 domaines obligatoires terminés"));
    // The loop runs over the scores; each index must have a row built by buildList.
    for (qsizetype i = 0; i < scores.size(); ++i)
        _rows[i]->setScore(scores[i]);
}

/*
 * Shows one question of a stored session and drives it with a single action button in two steps.
 * validate grades the answer, records its mastery, locks the input and may show the correction.
 * next then appends the answer to the stored session and replaces the page with the next question
 * or the results. _result tells which step the button is at. The session is looked up by id again
 * at each step rather than kept. The constructor checks the session and position before following
 * the corpus, and corpusLoaded resolves the exercise and resets the answer and result before
 * building the page.
 */
#include "session_question_screen.h"

#include "answer_inputs/answer_input_factory.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "correction_block.h"
#include "session_progress.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/chip.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/progress_bar.h"
#include "ui/kit/text.h"
#include "ui/screens/reference/content_report_sender.h"
#include "ui/shell/reader_app_bar.h"
#include "ui/widgets/reader_list.h"
#include "ui/widgets/report_sheet.h"

#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int promptGap = 8;
constexpr int chipGap = 4;
// Used both above the answer input and above the correction block.
constexpr int inputGap = 16;

const Exercise* exerciseFor(const ContentGraph& graph, const QString& id)
{
    for (const Exercise& exercise : graph.exercises)
        if (exercise.id == id)
            return &exercise;
    // An id missing from the corpus falls back to the first exercise. The result is null only when
    // the corpus has no exercises.
    return graph.exercises.isEmpty() ? nullptr : &graph.exercises.first();
}

} // namespace

SessionQuestionScreen::SessionQuestionScreen(Providers& providers, const QString& sessionId, int n,
                                             QWidget* parent)
    : Page(providers, parent)
    , _sessionId(sessionId)
    , _n(n)
{
    setObjectName(QStringLiteral("sessionQuestionScreen"));
    const std::optional<PracticeSession> session = providers.appStateNotifier().sessionById(sessionId);
    // A missing session or an out-of-range n shows the not-found page without following the corpus
    // or adding shortcuts.
    if (!session || n < 0 || n >= session->exerciseIds.size()) {
        showMissing();
        return;
    }
    followCorpus();
    // Shortcuts, so that Enter on a choice validates instead of choosing again.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // Return and the keypad Enter both lead to enterPressed.
        auto* enter = new QShortcut(key, this, this, &SessionQuestionScreen::enterPressed);
        enter->setContext(Qt::WidgetWithChildrenShortcut);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &SessionQuestionScreen::close);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
}

void SessionQuestionScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    _graph = graph;
    const std::optional<PracticeSession> session = providers().appStateNotifier().sessionById(_sessionId);
    // _n indexes the ids safely because the constructor already checked it against the session's
    // size.
    const Exercise* exercise = session ? exerciseFor(*graph, session->exerciseIds[_n]) : nullptr;
    if (!session || !exercise) {
        showMissing();
        return;
    }
    _exercise = *exercise;
    _correctAfterEach = session->correctionMode == CorrectionMode::afterEach;
    // Answer and result are cleared, so every build starts the question unanswered.
    _answer = AnswerValue();
    _result.reset();
    setContent(buildPage(*session, *exercise));
}

void SessionQuestionScreen::showMissing()
{
    showNotFound({.text = QStringLiteral("Séance introuvable"), .fallback = RoutePaths::learn()});
}

QWidget* SessionQuestionScreen::buildPage(const PracticeSession& session, const Exercise& exercise)
{
    const qsizetype count = session.exerciseIds.size();
    // For _n = 2 in a 10-question session the title reads "Question 3 sur 10".
    auto* appBar = new ReaderAppBar(QStringLiteral("Question %1 sur %2").arg(_n + 1).arg(count), {});
    appBar->backButton()->setIconName(QStringLiteral("close"));
    appBar->backButton()->setAccessibleName(QStringLiteral("Fermer"));
    connect(appBar, &ReaderAppBar::backRequested, this, &SessionQuestionScreen::close);
    // The bar counts questions already done: _n = 2 of 10 gives 0.2, and the first question shows
    // 0.
    auto* progress = new ui::ProgressBar(double(_n) / double(count));
    progress->setObjectName(QStringLiteral("questionProgress"));

    auto* reader = new ui::ReaderList;
    auto* meta = new ui::Text(exercise.theme + QStringLiteral(" · ") + exerciseLevelLabel(exercise.level),
                              TextStyle::LabelSmall);
    meta->setObjectName(QStringLiteral("questionMeta"));
    meta->setWordWrap(true);
    reader->addBlock(meta);
    reader->addGap(promptGap);
    auto* prompt = new ui::Text(exercise.prompt, TextStyle::TitleLarge);
    prompt->setObjectName(QStringLiteral("questionPrompt"));
    prompt->setWordWrap(true);
    reader->addBlock(prompt);
    if (exercise.isStarterSet) {
        reader->addGap(chipGap);
        auto* chip = new ui::Chip(QStringLiteral("Exercice de démonstration"));
        chip->setFocusPolicy(Qt::NoFocus);
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(chip);
        rowLayout->addStretch(1);
        reader->addBlock(row);
    }
    reader->addGap(inputGap);
    _input = makeAnswerInput(exercise);
    _input->setObjectName(QStringLiteral("answerInput"));
    connect(_input, &AnswerInput::answerChanged, this, &SessionQuestionScreen::setAnswer);
    reader->addBlock(_input);
    auto* correction = new QWidget;
    // This layout stays empty until validate adds the correction to it.
    _correctionSlot = new QVBoxLayout(correction);
    _correctionSlot->setContentsMargins(0, 0, 0, 0);
    _correctionSlot->setSpacing(0);
    reader->addBlock(correction);

    _action = new ui::Button(QStringLiteral("Valider ma réponse"));
    _action->setObjectName(QStringLiteral("questionAction"));
    _action->setExpanding(true);
    // The button stays disabled until setAnswer sees a complete answer.
    _action->setEnabled(false);
    // One button serves both steps: it validates until a result exists, then moves on.
    connect(_action, &QAbstractButton::clicked, this, [this] { _result ? next() : validate(); });
    auto* bottom = new QWidget;
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(Spacing::md, Spacing::xs, Spacing::md, Spacing::md);
    bottomLayout->addWidget(_action);

    setAppBar(appBar, {progress});
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(reader, 1);
    pageLayout->addWidget(bottom);
    return page;
}

void SessionQuestionScreen::setAnswer(const AnswerValue& answer)
{
    _answer = answer;
    // The button follows each change, so clearing an answer disables it again.
    _action->setEnabled(isAnswered(_answer));
}

void SessionQuestionScreen::validate()
{
    // This guard grades each question only once, so repeated Enter presses do not record mastery
    // twice.
    if (_result || !_exercise || !isAnswered(_answer))
        return;
    _result = evaluate(*_exercise, _answer);
    // Mastery is recorded at validation, while the answer is saved only in next. Leaving with
    // Escape after validating keeps the mastery but not the answer.
    providers().appStateNotifier().recordMastery(_exercise->id, _result->correct);
    _input->setEnabled(false);
    const std::optional<PracticeSession> session = providers().appStateNotifier().sessionById(_sessionId);
    // A session that can no longer be found is treated as finished.
    const bool last = !session || isLastQuestion(*session, _n);
    _action->setText(last ? QStringLiteral("Voir les résultats") : QStringLiteral("Question suivante"));
    _action->setEnabled(true);
    // Focus moves to the button so the keyboard can go straight on.
    _action->setFocus(Qt::OtherFocusReason);
    if (_correctAfterEach) {
        _correctionSlot->addSpacing(inputGap);
        // The copy gives the report callback its own exercise, independent of later changes to
        // _exercise.
        const Exercise exercise = *_exercise;
        _correctionSlot->addWidget(new CorrectionBlock(exercise, *_result, [this, exercise] {
            ui::showReportSheet(this, exercise.id, exercise.prompt, QStringLiteral("exercise"),
                                contentReportSender(providers()));
        }));
    }
}

void SessionQuestionScreen::next()
{
    AppStateNotifier& notifier = providers().appStateNotifier();
    const std::optional<PracticeSession> session = notifier.sessionById(_sessionId);
    if (!_result || !_exercise || !session)
        return;
    const Answer answer{_exercise->id, _answer, _result->correct, _result->expectedText};
    // The save is all that moves the session forward; the route below follows the saved status.
    const PracticeSession saved = answeredSession(*session, _n, answer, Instant::nowLocal());
    notifier.saveSession(saved);
    // Replacing the page means going back does not return to a question already answered.
    if (saved.status == SessionStatus::completed)
        router().replace(RoutePaths::sessionResults(_sessionId));
    else
        router().replace(RoutePaths::sessionQuestion(_sessionId, _n + 1));
}

void SessionQuestionScreen::close()
{
    router().go(RoutePaths::learn());
}

void SessionQuestionScreen::enterPressed()
{
    // Other buttons of the page (close, report, the source) keep their own Enter.
    auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
    // A focused button outside the answer input, such as close or report, keeps its own Enter. A
    // button inside the input, like a choice, sends Enter to the action instead.
    if (focused && focused != _action && !(_input && _input->isAncestorOf(focused))) {
        focused->click();
        return;
    }
    // A disabled action, with no complete answer yet, makes Enter do nothing.
    if (_action && _action->isEnabled())
        _action->click();
}

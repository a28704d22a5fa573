/*
 * Runs one timed exam attempt through its phases: a loading ring, the questions, a ring while
 * submitting, then the result or an error message. The constructor defers start to the event loop.
 * start asks the repository for a session through the shared AsyncAction. On success it shows the
 * question at _index and starts a one-second countdown. tick works out the time left from the
 * session's expiry against the providers' clock, not by counting ticks, and submits at zero.
 * Answers gather in _answers keyed by question id, so going back and forth keeps them; submit
 * sends a copy of them with the attempt id.
 */
#include "certification_exam_screen.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "exam_question_view.h"
#include "exam_result_view.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/async_action.h"
#include "ui/kit/icon.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/step_slider.h"
#include "ui/kit/text.h"
#include "ui/screens/certification/exam_outcome.h"
#include "ui/shell/page_chrome.h"
#include "ui/shell/reader_app_bar.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Puts a view between two stretches in a padded column, so it sits in the middle both ways; the
// loading ring is shown this way.
QWidget* centred(QWidget* view)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
    layout->setSpacing(Spacing::md);
    layout->addStretch();
    layout->addWidget(view, 0, Qt::AlignHCenter);
    layout->addStretch();
    return box;
}

// The message takes the page's width, so that it wraps there and grows
// downwards, rather than in a box of its own that would cut it.
QWidget* messageView(const QString& icon, const QString& message)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
    layout->setSpacing(Spacing::md);
    layout->addStretch();
    // An empty icon name leaves the mark out, as showQuestion does for an exam with no questions.
    if (!icon.isEmpty()) {
        auto* mark = new ui::IconView(icon);
        mark->setIconSize(48);
        layout->addWidget(mark, 0, Qt::AlignHCenter);
    }
    auto* text = new ui::Text(message, TextStyle::BodyLarge);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch();
    return box;
}

} // namespace

CertificationExamScreen::CertificationExamScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
    , _countdown(new QTimer(this))
    , _exchange(new ui::AsyncAction(this))
{
    setObjectName(QStringLiteral("certificationExamScreen"));
    auto* close = new ui::IconButton(QStringLiteral("close"), QStringLiteral("Fermer"));
    close->setObjectName(QStringLiteral("examClose"));
    // Closing goes back to the eligibility page without submitting; the answers are dropped with
    // this page.
    connect(close, &QAbstractButton::clicked, this, [this] { router().go(RoutePaths::certification()); });
    auto* appBar = new ReaderAppBar(QStringLiteral("Examen final"), {close});
    // The back button is hidden, so the close action is the app bar's only way out.
    appBar->backButton()->hide();
    setAppBar(appBar);

    _countdown->setObjectName(QStringLiteral("examCountdownTimer"));
    // One tick a second; each tick reads the deadline again, so a late tick does not make the
    // count drift.
    _countdown->setInterval(1000);
    connect(_countdown, &QTimer::timeout, this, &CertificationExamScreen::tick);
    setPhase(Phase::loading);
    // After the first frame, so the page shows its loading state at once.
    QTimer::singleShot(0, this, &CertificationExamScreen::start);
}

// The holder's name is read from the profile when the attempt starts. The repository reference and
// the name are captured for the work; the success handler stores the session and shows the first
// question.
void CertificationExamScreen::start()
{
    const QString holder = examHolderName(providers().appStateNotifier().state().profile);
    CertificationRepository& exams = providers().certificationRepository();
    _exchange->run<ExamSession>([&exams, holder] { return exams.startExam(holder); },
                                [this](ExamSession session) {
                                    _session = std::move(session);
                                    // Clamped so an already expired session shows 0, not a
                                    // negative count: 90500 ms left gives 90 seconds, -300 ms
                                    // gives 0.
                                    _remainingSeconds = std::max<qint64>(millisecondsLeft(), 0) / 1000;
                                    setPhase(Phase::inProgress);
                                    _countdown->start();
                                },
                                [this](std::exception_ptr error) { showError(error); });
}

// Needs a session. It turns negative once the deadline has passed.
qint64 CertificationExamScreen::millisecondsLeft() const
{
    return providers().now().msecsTo(_session->expiresAt.toDateTime());
}

void CertificationExamScreen::tick()
{
    // A tick with no session does nothing.
    if (!_session)
        return;
    const qint64 left = millisecondsLeft();
    // At or past the deadline the attempt is handed in as it stands, answered or not.
    if (left <= 0) {
        _countdown->stop();
        submit();
        return;
    }
    // Integer division truncates: 59999 ms shows as 59 seconds.
    _remainingSeconds = left / 1000;
    // Only a question view shows the count; with no question the value is kept for the next view.
    if (_question)
        _question->setRemaining(_remainingSeconds);
}

void CertificationExamScreen::submit()
{
    if (!_session)
        return;
    // Stopped first: a tick at the deadline must not hand the attempt in again.
    _countdown->stop();
    setPhase(Phase::submitting);
    CertificationRepository& exams = providers().certificationRepository();
    // The answers and attempt id are copied and captured by value, so later changes to the page's
    // members do not reach the request.
    const QMap<QString, int> answers = _answers;
    const QString attempt = _session->attemptId;
    _exchange->run<ExamResult>(
        [&exams, answers, attempt] { return exams.submitExam(answers, attempt); },
        [this](ExamResult result) {
            // A failure while recording the certificate shows the error message instead of the
            // result.
            try {
                // Kept even when the attempt is not passed: the back-end issued it.
                if (result.certificate)
                    providers().appStateNotifier().recordIssuedCertificate(*result.certificate);
            } catch (...) {
                showError(std::current_exception());
                return;
            }
            auto* view = new ExamResultView(result);
            connect(view, &ExamResultView::certificateRequested, this,
                    [this](const QString& id) { router().go(RoutePaths::certificate(id)); });
            connect(view, &ExamResultView::backRequested, this,
                    [this] { router().go(RoutePaths::certification()); });
            _question = nullptr;
            // The phase is set directly because setPhase would put the loading ring back in place
            // of the result.
            _phase = Phase::result;
            showView(view);
        },
        [this](std::exception_ptr error) { showError(error); });
}

void CertificationExamScreen::choose(int option)
{
    // Replaces any earlier choice for this question. setAnswer then checks the row and enables the
    // next button.
    _answers.insert(_session->questions[_index].id, option);
    _question->setAnswer(option);
}

// Each call builds a fresh view from the stored answer and the current seconds, replacing the old
// view. The index must lie within the questions: previous is offered only past index 0, and next
// checks the upper bound.
void CertificationExamScreen::showQuestion(int index)
{
    _index = index;
    const QList<ExamQuestion>& questions = _session->questions;
    if (questions.isEmpty()) {
        // Nothing to answer: the deadline still hands the attempt in.
        _question = nullptr;
        showView(messageView({}, QStringLiteral("Cet examen ne contient aucune question.")));
        return;
    }
    const ExamQuestion& question = questions[index];
    const auto answer = _answers.constFind(question.id);
    _question = new ExamQuestionView(question, index, int(questions.size()),
                                     answer == _answers.constEnd() ? std::nullopt : std::optional(*answer),
                                     _remainingSeconds);
    connect(_question, &ExamQuestionView::optionChosen, this, &CertificationExamScreen::choose);
    connect(_question, &ExamQuestionView::previousRequested, this, [this] { showQuestion(_index - 1); });
    connect(_question, &ExamQuestionView::nextRequested, this, [this] {
        // On the last question the same button submits instead.
        if (_index + 1 < _session->questions.size())
            showQuestion(_index + 1);
        else
            submit();
    });
    showView(_question);
}

void CertificationExamScreen::showError(std::exception_ptr error)
{
    // Stopping the countdown keeps the deadline from submitting after an error.
    _countdown->stop();
    _question = nullptr;
    _phase = Phase::error;
    showView(messageView(QStringLiteral("error"), examErrorMessage(error)));
}

void CertificationExamScreen::showView(QWidget* view)
{
    // Read before setContent, while the old view still exists. Focus is moved only if nothing had
    // it or it was inside this page, so focus elsewhere in the window stays put.
    const bool focusHere = !QApplication::focusWidget() || isAncestorOf(QApplication::focusWidget());
    setContent(view);
    // Keys go on with what the page now shows (the next question, the
    // result), not with the close button the old view's focus fell back to.
    if (focusHere && isVisible())
        focusPageStart(this);
}

void CertificationExamScreen::setPhase(Phase phase)
{
    // Only loading and submitting come through here besides inProgress; result and error set
    // _phase themselves.
    _phase = phase;
    if (phase == Phase::inProgress) {
        showQuestion(_index);
        return;
    }
    // Cleared so ticks no longer reach a view that has been replaced.
    _question = nullptr;
    auto* ring = new ui::CircularProgress;
    ring->setAccessibleName(QStringLiteral("Chargement"));
    setContent(centred(ring));
}

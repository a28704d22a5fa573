// The question page with 10,000 mastery records and 50 stored sessions,
// through the whole application: opening a fresh session's first question
// until its first frame, validating an answer (grade, record the mastery,
// show the correction) until the next frame, and moving on to the next
// question until its first frame.

#include "bench_app.h"
#include "core/router/route_paths.h"
#include "large_state.h"
#include "state/app_state_notifier.h"

#include <QAbstractButton>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

struct QuestionApp : bench::BenchApp {
    QStringList choiceIds;

    QuestionApp()
        : BenchApp({}, largeSavedState())
    {
        // The shipped corpus's single-choice questions make the session.
        for (const Exercise& exercise : providers.contentGraph().graph()->exercises)
            if (exercise.type == ExerciseType::qcmSingle && choiceIds.size() < 20)
                choiceIds << exercise.id;
    }

    // A fresh session "now", saved; returns the path of its first question.
    QString freshSession()
    {
        PracticeSession session;
        session.id = QStringLiteral("now");
        session.exerciseIds = choiceIds;
        session.size = int(choiceIds.size());
        session.startedAt = Instant::nowLocal();
        providers.appStateNotifier().saveSession(session);
        return RoutePaths::sessionQuestion(session.id, 0);
    }

    // A fresh session "now" at question 0, answered with its first option.
    QAbstractButton* answeredQuestion()
    {
        providers.router().go(freshSession());
        frame();
        QTest::mouseClick(page()->findChild<QWidget*>(QStringLiteral("answerOption0")), Qt::LeftButton);
        frame();
        return page()->findChild<QAbstractButton*>(QStringLiteral("questionAction"));
    }
};

void BM_OpenFirstQuestion(benchmark::State& state)
{
    QuestionApp app;
    for (auto _ : state) {
        state.PauseTiming();
        app.providers.router().go(RoutePaths::home());
        app.frame();
        const QString first = app.freshSession();
        state.ResumeTiming();
        app.providers.router().go(first);
        app.frame();
    }
}
BENCHMARK(BM_OpenFirstQuestion)->Unit(benchmark::kMillisecond);

void BM_ValidateAnswer(benchmark::State& state)
{
    QuestionApp app;
    for (auto _ : state) {
        state.PauseTiming();
        QAbstractButton* action = app.answeredQuestion();
        state.ResumeTiming();
        QTest::mouseClick(action, Qt::LeftButton);
        app.frame();
    }
    state.counters["mastery"] = double(app.providers.appStateNotifier().state().mastery.size());
}
BENCHMARK(BM_ValidateAnswer)->Unit(benchmark::kMillisecond);

void BM_MoveToNextQuestion(benchmark::State& state)
{
    QuestionApp app;
    for (auto _ : state) {
        state.PauseTiming();
        QAbstractButton* action = app.answeredQuestion();
        QTest::mouseClick(action, Qt::LeftButton);
        app.frame();
        state.ResumeTiming();
        QTest::mouseClick(action, Qt::LeftButton);
        app.frame();
    }
    state.counters["sessions"] = double(app.providers.appStateNotifier().state().sessions.size());
    state.counters["widgets"] = double(app.root->findChildren<QWidget*>().size());
}
BENCHMARK(BM_MoveToNextQuestion)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runPageBenchmarks(argc, argv);
}

// The question page with 10,000 mastery records and 50 stored sessions,
// through the whole application: validating an answer (grade, record the
// mastery, show the correction) until the next frame, and moving on to the
// next question until its first frame.

#include "app.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "data/local_store/app_state_store.h"
#include "memory_preferences.h"
#include "state/app_state_notifier.h"
#include "state/content_graph_holder.h"
#include "state/providers.h"
#include "ui/motion.h"
#include "ui/shell/page_stack_view.h"
#include "widget_bench_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QTest>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

namespace {

// A saved state of 10,000 mastery records and 50 sessions of 20 questions.
std::shared_ptr<MemoryPreferences> busyPreferences(const QStringList& exerciseIds)
{
    AppState state;
    for (int i = 0; i < 10000; ++i) {
        MasteryRecord record;
        record.exerciseId = QStringLiteral("ex-%1").arg(i);
        record.lastAnsweredOn = QStringLiteral("2025-03-01");
        state.mastery = state.mastery.withRecord(record.exerciseId, record);
    }
    for (int i = 0; i < 50; ++i) {
        PracticeSession session;
        session.id = QStringLiteral("old-%1").arg(i);
        session.exerciseIds = exerciseIds;
        session.startedAt = Instant::nowLocal();
        state.sessions.append(session);
    }
    auto prefs = std::make_shared<MemoryPreferences>();
    (void)prefs->setString(AppStateStore::entryKey, AppStateStore::encode(state));
    return prefs;
}

struct QuestionApp {
    platform::PluginRegistry registry;
    std::unique_ptr<Providers> providers;
    std::unique_ptr<KestralonApp> root;
    QStringList choiceIds;

    QuestionApp()
    {
        // The shipped corpus's single-choice questions make the sessions.
        QFile file(QStringLiteral(TALVORIN_SOURCE_DIR "/assets/content/exercises_starter.json"));
        file.open(QIODevice::ReadOnly);
        for (const auto& e : nlohmann::ordered_json::parse(file.readAll().toStdString()))
            if (e.value("type", "") == "qcm_single" && choiceIds.size() < 20)
                choiceIds << QString::fromStdString(e.value("id", ""));
        providers = std::make_unique<Providers>(registry,
                                                std::make_shared<AppStateStore>(busyPreferences(choiceIds)));
        providers->setContentFolder(QStringLiteral(TALVORIN_SOURCE_DIR "/assets/content"));
        root = std::make_unique<KestralonApp>(*providers);
        root->resize(1280, 820);
        root->show();
        while (providers->contentGraph().isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }

    void frame()
    {
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(root->grab());
    }

    // A fresh session "now" at question 0, answered with its first option.
    QAbstractButton* answeredQuestion()
    {
        PracticeSession session;
        session.id = QStringLiteral("now");
        session.exerciseIds = choiceIds;
        session.startedAt = Instant::nowLocal();
        providers->appStateNotifier().saveSession(session);
        providers->router().go(RoutePaths::sessionQuestion(session.id, 0));
        frame();
        QWidget* page = root->pages()->currentPage();
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("answerOption0")), Qt::LeftButton);
        frame();
        return page->findChild<QAbstractButton*>(QStringLiteral("questionAction"));
    }
};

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
    state.counters["mastery"] = double(app.providers->appStateNotifier().state().mastery.size());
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
    state.counters["sessions"] = double(app.providers->appStateNotifier().state().sessions.size());
}
BENCHMARK(BM_MoveToNextQuestion)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}

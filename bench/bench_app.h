#pragma once

// The whole application for a page benchmark: root view, shell, router and
// screens on an in-memory preference store, shown offscreen at 1280 × 820,
// its corpus loaded from a folder.

#include "app.h"
#include "core/router/router.h"
#include "data/local_store/app_state_store.h"
#include "state/content_graph_holder.h"
#include "state/providers.h"
#include "ui/motion.h"
#include "ui/shell/page_stack_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace bench {

class MemoryPreferences : public platform::PreferenceStore {
public:
    std::optional<QString> getString(const QString& key) const override
    {
        const auto it = _values.constFind(key);
        return it == _values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    QCoro::Task<> setString(const QString& key, const QString& value) override
    {
        _values.insert(key, value);
        co_return;
    }

private:
    QHash<QString, QString> _values;
};

// A copy of the shipped corpus in `folder`, for a benchmark to replace some of its assets.
inline void copyShippedCorpus(const QDir& folder)
{
    const QDir shipped(QStringLiteral(TALVORIN_SOURCE_DIR "/assets/content"));
    for (const QString& name : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(name), folder.filePath(name));
}

struct BenchApp {
    platform::PluginRegistry registry;
    Providers providers;
    std::unique_ptr<KestralonApp> root;

    // An empty folder keeps the shipped corpus; `saved` is the state the store holds at start.
    explicit BenchApp(const QString& contentFolder = {}, const std::optional<AppState>& saved = std::nullopt)
        : providers(registry, std::make_shared<AppStateStore>(preferencesHolding(saved)))
    {
        if (!contentFolder.isEmpty())
            providers.setContentFolder(contentFolder);
        root = std::make_unique<KestralonApp>(providers);
        root->resize(1280, 820);
        root->show();
        while (providers.contentGraph().isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!providers.contentGraph().graph())
            qFatal("the corpus failed to load: %s", qPrintable(providers.contentGraph().error()));
    }

    // Runs what is queued, deletes what was left (a page replaced), and paints
    // the window: the next frame, as the event loop would run it.
    void frame()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(root->grab());
    }

    QWidget* page() { return root->pages()->currentPage(); }

    // Each iteration shows `from` and measures going to `to` up to its first frame.
    void measureGoing(benchmark::State& state, const QString& from, const QString& to)
    {
        for (auto _ : state) {
            state.PauseTiming();
            providers.router().go(from);
            frame();
            state.ResumeTiming();
            providers.router().go(to);
            frame();
        }
    }

private:
    static std::shared_ptr<MemoryPreferences> preferencesHolding(const std::optional<AppState>& saved)
    {
        auto preferences = std::make_shared<MemoryPreferences>();
        if (saved)
            (void)preferences->setUtf8(AppStateStore::entryKey, AppStateStore::encode(*saved));
        return preferences;
    }
};

// The main of a page benchmark: offscreen unless told otherwise, no motion.
inline int runPageBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    motion::setAnimationsEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench

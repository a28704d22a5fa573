#pragma once

// The whole application for the screen benchmarks: root view, shell and
// router on an in-memory preference store, with a corpus folder of the
// benchmark's own, measured frame by frame.

#include "app.h"
#include "core/router/router.h"
#include "data/local_store/app_state_store.h"
#include "state/content_graph_holder.h"
#include "state/providers.h"
#include "ui/motion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>

#include <memory>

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

// Copies the shipped corpus into `folder`, for a benchmark to replace one of its assets.
inline void copyShippedCorpus(const QDir& folder)
{
    const QDir shipped(QStringLiteral(TALVORIN_SOURCE_DIR "/assets/content"));
    for (const QString& name : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(name), folder.filePath(name));
}

// Shown at 1280 × 820 with its corpus loaded; a failed load ends the run.
struct AppUnderTest {
    platform::PluginRegistry registry;
    Providers providers{registry, std::make_shared<AppStateStore>(std::make_shared<MemoryPreferences>())};
    std::unique_ptr<KestralonApp> root;

    explicit AppUnderTest(const QString& corpusFolder)
    {
        providers.setContentFolder(corpusFolder);
        root = std::make_unique<KestralonApp>(providers);
        root->resize(1280, 820);
        root->show();
        while (providers.contentGraph().isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!providers.contentGraph().graph())
            qFatal("generated corpus failed to load: %s", qPrintable(providers.contentGraph().error()));
    }

    // Runs what is queued and paints the next frame.
    void frame()
    {
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(root->grab());
    }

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
};

// The main of a screen benchmark: offscreen unless told otherwise, and no
// animation, so that a measure covers the whole change.
inline int runScreenBenchmarks(int argc, char** argv)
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

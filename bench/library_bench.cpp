// The library through the whole application, with 50 favourites and 50
// history entries, and with 1,000 of each: opening "/library" on each tab
// until its first frame is painted. Target: 16 ms.

#include "bench_app.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "state/app_state_notifier.h"

#include <benchmark/benchmark.h>

namespace {

// Before timing, state.range(0) accounts (50 or 1000) are each favourited and added to history.
// Each iteration then returns home untimed and times only the push of the library route on `tab`,
// up to its first painted frame.
void openLibrary(benchmark::State& state, const QString& tab)
{
    bench::BenchApp app;
    AppStateNotifier& notifier = app.providers.appStateNotifier();
    for (int i = 0; i < state.range(0); ++i) {
        // Numbers from 6000 upward give every entry its own id.
        const QString number = QString::number(6000 + i);
        const QString title = QStringLiteral("Compte de charges numéro %1 au titre assez long").arg(i);
        notifier.toggleFavorite(QStringLiteral("account"), QStringLiteral("acc-") + number, title, number);
        notifier.addHistory(QStringLiteral("account"), QStringLiteral("acc-") + number, title, number);
    }
    for (auto _ : state) {
        state.PauseTiming();
        app.providers.router().go(RoutePaths::home());
        app.frame();
        state.ResumeTiming();
        // Pushed rather than replaced, so the library opens on top of the home page.
        app.providers.router().push(RoutePaths::library(tab));
        app.frame();
    }
}

void BM_OpenLibraryFavorites(benchmark::State& state)
{
    openLibrary(state, QStringLiteral("favorites"));
}
BENCHMARK(BM_OpenLibraryFavorites)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_OpenLibraryHistory(benchmark::State& state)
{
    openLibrary(state, QStringLiteral("history"));
}
BENCHMARK(BM_OpenLibraryHistory)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Shared entry point: offscreen unless the platform is already set, with animations disabled.
    return bench::runPageBenchmarks(argc, argv);
}

// Switching the display settings on an open page: the time from the change in
// the user state to the page painted again in the new look (one frame).

#include "app.h"
#include "bench_app.h"
#include "data/local_store/app_state_store.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/text.h"
#include "ui/motion.h"

#include <QApplication>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

// A page of a typical size: headings, paragraphs and buttons.
QWidget* samplePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (int i = 0; i < 12; ++i) {
        layout->addWidget(
            new ui::Text(QStringLiteral("Classe %1 — Comptes de capitaux").arg(i), TextStyle::TitleMedium));
        layout->addWidget(
            new ui::Text(QStringLiteral("Les comptes de cette classe enregistrent les ressources "
                                        "durables de l’entité."),
                         TextStyle::BodyMedium));
        if (i % 3 == 0)
            layout->addWidget(new ui::Button(QStringLiteral("Ouvrir"), ui::Button::Variant::Outlined));
    }
    layout->addStretch();
    return page;
}

struct OpenPage {
    platform::PluginRegistry registry;
    Providers providers{registry,
                        std::make_shared<AppStateStore>(std::make_shared<bench::MemoryPreferences>())};
    KestralonApp root{providers};

    OpenPage()
    {
        root.screens().registerScreen(QStringLiteral("/learn"),
                                      [](const RouteMatch&, Providers&) { return samplePage(); });
        providers.router().go(QStringLiteral("/learn"));
        root.resize(1280, 820);
        root.show();
        frame();
    }

    // Lets the change reach every widget, then paints the window.
    void frame()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(root.grab());
    }
};

void BM_SwitchThemeMode(benchmark::State& state)
{
    OpenPage open;
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        open.providers.appStateNotifier().setThemeMode(dark ? ThemeMode::dark : ThemeMode::light);
        open.frame();
    }
}
BENCHMARK(BM_SwitchThemeMode)->Unit(benchmark::kMillisecond);

void BM_SwitchHighContrast(benchmark::State& state)
{
    OpenPage open;
    bool on = false;
    for (auto _ : state) {
        on = !on;
        open.providers.appStateNotifier().setHighContrast(on);
        open.frame();
    }
}
BENCHMARK(BM_SwitchHighContrast)->Unit(benchmark::kMillisecond);

void BM_SwitchTextSize(benchmark::State& state)
{
    OpenPage open;
    bool large = false;
    for (auto _ : state) {
        large = !large;
        open.providers.appStateNotifier().setTextScalePercent(large ? 150 : 100);
        open.frame();
    }
}
BENCHMARK(BM_SwitchTextSize)->Unit(benchmark::kMillisecond);

} // namespace

// Motion off: the whole switch is measured, not the first step of a 200 ms blend.
int main(int argc, char** argv)
{
    return bench::runPageBenchmarks(argc, argv);
}

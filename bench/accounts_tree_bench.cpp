// The accounts tree on a chart of 50,000 accounts, through the whole
// application: opening "/reference/accounts" until its first frame is painted,
// and a tap that opens or closes a node until the next frame.

#include "bench_app.h"
#include "core/router/router.h"
#include "ui/screens/reference/account_tree.h"
#include "ui/screens/reference/account_tree_model.h"
#include "ui/screens/reference/accounts_screen.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

namespace {

// The shipped corpus with its chart replaced by a generated one: per class,
// 10 groups, each with 9 accounts of 3 digits, each holding 9 sub-accounts
// of 4 digits with 6 of 5 digits each (51,930 accounts).
class GeneratedCorpus {
public:
    GeneratedCorpus()
    {
        bench::copyShippedCorpus(QDir(_dir.path()));
        QFile::remove(_dir.filePath(QStringLiteral("content_items.jsonl")));
        QFile out(_dir.filePath(QStringLiteral("content_items.jsonl")));
        out.open(QIODevice::WriteOnly);
        const auto line = [&](const std::string& reference) {
            nlohmann::ordered_json record = {
                {"kind", "account"},
                {"id", "acc-" + reference},
                {"reference", reference},
                {"title", "Compte généré " + reference + " aux intitulés parfois longs"},
                {"body", "COMPTE " + reference + " : Compte généré\nContenu\nUn passage."},
                {"is_published", true},
            };
            out.write(QByteArray::fromStdString(record.dump() + "\n"));
            ++_accounts;
        };
        for (int c = 1; c <= 9; ++c)
            for (int g = 0; g < 10; ++g) {
                const std::string group = std::to_string(c) + std::to_string(g);
                line(group);
                for (int a = 1; a <= 9; ++a) {
                    const std::string account = group + std::to_string(a);
                    line(account);
                    for (int s = 1; s <= 9; ++s) {
                        const std::string sub = account + std::to_string(s);
                        line(sub);
                        for (int t = 1; t <= 6; ++t)
                            line(sub + std::to_string(t));
                    }
                }
            }
    }

    QString folder() const { return _dir.path(); }
    int accounts() const { return _accounts; }

private:
    QTemporaryDir _dir;
    int _accounts = 0;
};

// The generated corpus first, so that its folder exists when the app loads it.
struct OpenApp : GeneratedCorpus, bench::BenchApp {
    OpenApp()
        : BenchApp(folder())
    {
    }

    AccountsScreen* screen() { return qobject_cast<AccountsScreen*>(page()); }
};

void BM_OpenAccountsTree(benchmark::State& state)
{
    OpenApp app;
    for (auto _ : state) {
        state.PauseTiming();
        app.providers.router().go(QStringLiteral("/reference"));
        app.frame();
        state.ResumeTiming();
        app.providers.router().go(QStringLiteral("/reference/accounts"));
        app.frame();
    }
    state.counters["accounts"] = double(app.providers.contentGraph().graph()->accounts.size());
}
BENCHMARK(BM_OpenAccountsTree)->Unit(benchmark::kMillisecond);

// A tap on class 5 (which holds 5,770 accounts) opens it; the next tap closes it.
void BM_ToggleNode(benchmark::State& state)
{
    OpenApp app;
    app.providers.router().go(QStringLiteral("/reference/accounts"));
    app.frame();
    AccountsScreen* screen = app.screen();
    for (auto _ : state) {
        const int row = screen->model()->rowOf(QStringLiteral("5"));
        const QRect rect = screen->list()->visualRect(screen->model()->index(row));
        QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + 30, rect.center().y()));
        app.frame();
    }
    state.counters["rows"] = double(screen->model()->rows().size());
}
BENCHMARK(BM_ToggleNode)->Unit(benchmark::kMillisecond);

// The tree alone, without painting: de-duplication, parents, sorting and the walk.
void BM_BuildTree(benchmark::State& state)
{
    OpenApp app;
    const auto graph = app.providers.contentGraph().graph();
    const QSet<QString> expanded{QStringLiteral("1"), QStringLiteral("2")};
    for (auto _ : state)
        benchmark::DoNotOptimize(AccountTree::_buildTree(graph->accounts, AccountTree::fullView, expanded));
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runPageBenchmarks(argc, argv);
}

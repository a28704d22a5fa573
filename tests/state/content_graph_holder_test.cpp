#include "core/content/content_error.h"
#include "core/search/search_index.h"
#include "data/content_loader/content_loader.h"
#include "state/content_graph_holder.h"
#include "support/screenshot.h"
#include "support/task_runner.h"

#include <QThreadPool>

#include <future>

#include <gtest/gtest.h>

namespace {

// Whether the holder's index is one of its current graph.
bool indexesTheGraph(const ContentGraphHolder& holder)
{
    const auto index = holder.searchIndex();
    const auto graph = holder.graph();
    return index && graph && index->accounts.constData() == graph->accounts.constData() &&
           index->textItems.constData() == graph->textItems.constData();
}

// The index comes in two steps, the folded columns then the complete index,
// each handed over only while its graph is the current one: a reload as soon
// as the first graph is published leaves both steps of its index in flight.
TEST(ContentGraphHolder, HandsOverBothStepsOfTheIndexOfTheCurrentGraphOnly)
{
    ContentGraphHolder holder(test::sourcePath(QStringLiteral("tests/content/fixtures/valid")));
    int loads = 0;
    QObject::connect(&holder, &ContentGraphHolder::changed, [&] {
        if (holder.isLoaded() && ++loads == 1)
            holder.invalidate();
    });
    std::vector<std::pair<bool, bool>> handedOver; // (of the current graph, accelerated)
    QObject::connect(&holder, &ContentGraphHolder::searchIndexReady, [&] {
        handedOver.emplace_back(indexesTheGraph(holder),
                                holder.searchIndex() && holder.searchIndex()->textBodies.hasAccelerators());
    });
    ASSERT_TRUE(test::waitUntil([&] { return handedOver.size() >= 2; }));
    // Whatever of the first graph's index was still building is over and delivered.
    QThreadPool::globalInstance()->waitForDone();
    test::waitUntil([] { return false; }, std::chrono::milliseconds(100));

    EXPECT_EQ(loads, 2);
    EXPECT_EQ(handedOver, (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}}));
    EXPECT_TRUE(indexesTheGraph(holder));
}

// A load started before the holder (at start-up, before the application
// object) is published as the holder's own: its graph, or its error's text.
TEST(ContentGraphHolder, PublishesALoadStartedBeforeIt)
{
    const QString folder = test::sourcePath(QStringLiteral("tests/content/fixtures/valid"));
    ContentGraphHolder loaded(
        ContentLoader::load(std::async(
            std::launch::async,
            [folder] { return std::make_shared<const ContentGraph>(ContentLoader::loadFrom(folder)); })),
        nullptr);
    ContentGraphHolder failed(ContentLoader::load(std::async(std::launch::async,
                                                             []() -> std::shared_ptr<const ContentGraph> {
                                                                 throw ContentError(
                                                                     QStringLiteral("Fichier manquant : x"));
                                                             })),
                              nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !loaded.isLoading() && !failed.isLoading(); }));
    ASSERT_TRUE(loaded.isLoaded());
    EXPECT_EQ(loaded.graph()->accounts.size(), ContentLoader::loadFrom(folder).accounts.size());
    EXPECT_EQ(failed.status(), ContentGraphHolder::Status::failed);
    EXPECT_EQ(failed.error(), QStringLiteral("Fichier manquant : x"));
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace

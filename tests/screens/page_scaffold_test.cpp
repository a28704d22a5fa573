// The page scaffold under the built screens: the corpus states, and a refresh
// that throws contained in its page.

#include "corpus_fixture.h"
#include "screen_fixture.h"
#include "support/screenshot.h"
#include "ui/scaffold/page.h"
#include "ui/screens/reference/reference_screen.h"
#include "ui/widgets/build_error_view.h"
#include "ui/widgets/corpus_views.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// This returns the first child of type T that is visible relative to the page, or null.
// isVisibleTo does not depend on the page itself being shown.
template <typename T> T* shown(QWidget* page)
{
    for (T* widget : page->findChildren<T*>())
        if (widget->isVisibleTo(page))
            return widget;
    return nullptr;
}

TEST(PageScaffold, CorpusScreensShowLoadingThenTheirErrorView)
{
    test::CorpusFixture corpus;
    corpus.remove("text_items.jsonl");
    // The app reads the fixture's folder, which lacks text_items.jsonl, so every corpus screen
    // ends on its error view.
    test::TestApp app({1280, 820}, corpus.folder());
    const struct {
        QString location;
        bool appBar;
    } screens[] = {{"/reference/accounts", true}, {"/reference/comptes/acc-601", false}};
    for (const auto& screen : screens) {
        // Invalidating before each route makes the loading view show. It is checked right after
        // go(), before any settling.
        app.providers->contentGraph().invalidate();
        app.router().go(screen.location);
        QWidget* page = app.page();
        EXPECT_TRUE(shown<ui::CorpusLoadingView>(page)) << screen.location.toStdString();
        ASSERT_TRUE(app.waitForCorpus());
        EXPECT_FALSE(shown<ui::CorpusLoadingView>(page));
        auto* error = shown<ui::CorpusErrorView>(page);
        ASSERT_TRUE(error) << screen.location.toStdString();
        // "Erreur : " is 9 characters long, so a size above 9 means a message follows the prefix.
        EXPECT_TRUE(error->text().startsWith(QStringLiteral("Erreur : "))) << error->text().toStdString();
        EXPECT_TRUE(error->text().size() > 9);
        // The accounts tree keeps its app bar; a reader has none until its item shows.
        EXPECT_EQ(test::findText(page, "Plan comptable") != nullptr, screen.appBar);
        EXPECT_FALSE(test::findText(page, "Réessayer")) << "only the reference hub retries";
    }
    test::grabToPng(*app.root, "page_corpus_error_reader_1280");
}

// A page whose refreshes throw on demand.
class FragilePage : public ui::Page {
public:
    // The handler throws whenever the new state has highContrast set. followCorpus() is called
    // last, after the content and the handler are in place.
    explicit FragilePage(Providers& providers)
        : Page(providers)
    {
        setObjectName(QStringLiteral("fragilePage"));
        setContent(new QLabel(QStringLiteral("Contenu fragile")));
        onStateChanged([](const AppState& state, const AppState&) {
            if (state.highContrast)
                throw std::runtime_error("rafraîchissement impossible");
        });
        followCorpus();
    }
    // The flag is static and shared by every FragilePage. The test raises it only around one
    // corpus reload.
    static inline bool throwOnCorpus = false;

protected:
    void corpusLoaded(const std::shared_ptr<const ContentGraph>&) override
    {
        if (throwOnCorpus)
            throw std::runtime_error("corpus illisible ici");
    }
};

// This returns the label text of the visible BuildErrorView, or an empty string when none is
// shown. The view's widget() is taken to be a QLabel.
QString errorTextOf(QWidget* page)
{
    auto* view = shown<BuildErrorView>(page);
    return view ? qobject_cast<QLabel*>(view->widget())->text() : QString();
}

TEST(PageScaffold, AThrowingRefreshIsContainedInItsPage)
{
    test::TestApp app;
    ASSERT_TRUE(app.waitForCorpus());
    // /profile is routed to a FragilePage built with the app's providers.
    app.root->screens().registerScreen(
        "/profile", [](const RouteMatch&, Providers& p) -> QWidget* { return new FragilePage(p); });
    app.router().go("/profile");
    auto* page = qobject_cast<ui::Page*>(app.page());
    ASSERT_TRUE(page);
    EXPECT_TRUE(test::findText(page, "Contenu fragile"));

    // Turning high contrast on makes the handler throw. The page must then report hasFailed and
    // show the error text in place of its content.
    app.notifier().setHighContrast(true);
    EXPECT_TRUE(page->hasFailed());
    EXPECT_EQ(errorTextOf(page), QStringLiteral("Erreur d'affichage :\n\nrafraîchissement impossible"));
    EXPECT_FALSE(test::findText(page, "Contenu fragile"));
    test::grabToPng(*app.root, "page_refresh_failed_1280");
    // The state changed all the same, and the rest of the window works.
    EXPECT_TRUE(app.notifier().state().highContrast);
    // The rail still navigates after the failure.
    test::click(test::findText<QAbstractButton>(app.root.get(), "Référentiel"));
    EXPECT_TRUE(qobject_cast<ReferenceScreen*>(app.page()));

    // A new corpus that the page cannot show is contained the same way.
    FragilePage::throwOnCorpus = true;
    app.notifier().setHighContrast(false);
    app.router().go("/profile");
    page = qobject_cast<ui::Page*>(app.page());
    app.providers->contentGraph().invalidate();
    ASSERT_TRUE(app.waitForCorpus());
    FragilePage::throwOnCorpus = false;
    EXPECT_EQ(errorTextOf(page), QStringLiteral("Erreur d'affichage :\n\ncorpus illisible ici"));
}

} // namespace

/*
 * Tests PageStackView, which turns the Router's stack into widgets built by a ScreenTable. A page
 * pushed on top leaves the widget below alive with its state, and a builder that throws yields a
 * BuildErrorView. A page that navigates away from inside its own click handler is deleted later
 * instead of while its signal runs. The fixture registers four screens, records each location it
 * builds in built, and deletes the view in TearDown. A separate test covers pattern lookup and
 * duplicate patterns in ScreenTable.
 */
#include "core/router/router.h"
#include "state/providers.h"
#include "ui/shell/page_stack_view.h"
#include "ui/shell/screen_table.h"
#include "ui/widgets/build_error_view.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct PageStackFixture : testing::Test {
    platform::PluginRegistry registry;
    Providers providers{registry, nullptr};
    Router& router = providers.router();
    ScreenTable screens;
    PageStackView* view = nullptr;
    QStringList built;

    void SetUp() override
    {
        // Builders receive the matched route and the Providers. Appending to built shows how many
        // times each location is built.
        screens.registerScreen(QStringLiteral("/search"), [this](const RouteMatch& match, Providers&) {
            built << match.location;
            return new QLineEdit;
        });
        screens.registerScreen(QStringLiteral("/reference/comptes/:id"),
                               [this](const RouteMatch& match, Providers&) {
                                   built << match.location;
                                   return new QLabel(match.pathParameter(QStringLiteral("id")));
                               });
        screens.registerScreen(QStringLiteral("/learn/guided/:id"),
                               [](const RouteMatch&, Providers&) -> QWidget* {
                                   throw std::runtime_error("lecture guidée illisible");
                               });
        screens.registerScreen(QStringLiteral("/learn"), [this](const RouteMatch&, Providers&) {
            auto* button = new QPushButton(QStringLiteral("Rechercher"));
            // The button's own click navigates away, so the view must not destroy the button while
            // its clicked signal is still being delivered.
            QObject::connect(button, &QPushButton::clicked, [this] { router.go(QStringLiteral("/search")); });
            return button;
        });
        view = new PageStackView(router, screens, providers);
    }
    void TearDown() override { delete view; }
};

TEST_F(PageStackFixture, APageBelowAPushedOneKeepsItsWidgetAndState)
{
    router.go(QStringLiteral("/search"));
    auto* field = qobject_cast<QLineEdit*>(view->currentPage());
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("banque"));

    router.push(QStringLiteral("/reference/comptes/512"));
    EXPECT_EQ(qobject_cast<QLabel*>(view->currentPage())->text(), QStringLiteral("512"));
    // replace builds a fresh widget for 530 rather than reusing the one for 512, as the built list
    // below confirms.
    router.replace(QStringLiteral("/reference/comptes/530"));
    EXPECT_EQ(qobject_cast<QLabel*>(view->currentPage())->text(), QStringLiteral("530"));

    router.pop();
    EXPECT_EQ(view->currentPage(), field);
    EXPECT_EQ(field->text(), QStringLiteral("banque"));
    // Only the /search widget is left: the pushed and replaced pages' widgets were removed from
    // the stack.
    EXPECT_EQ(view->count(), 1);
    // /search was built once, so popping back shows the kept widget rather than a rebuilt one.
    EXPECT_EQ(built, (QStringList{"/search", "/reference/comptes/512", "/reference/comptes/530"}));
}

TEST_F(PageStackFixture, APageThatFailsToBuildShowsTheErrorView)
{
    router.push(QStringLiteral("/learn/guided/g1"));
    auto* error = qobject_cast<BuildErrorView*>(view->currentPage());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(error->widget())->text(),
              QStringLiteral("Erreur d'affichage :\n\nlecture guidée illisible"));
    // Popping the error page leaves only the page that lay below it.
    router.pop();
    EXPECT_EQ(view->count(), 1);
}

TEST_F(PageStackFixture, APageThatNavigatesAwayFromItselfIsDeletedSafely)
{
    router.go(QStringLiteral("/learn"));
    QPointer<QWidget> learn = view->currentPage();
    QTest::mouseClick(qobject_cast<QPushButton*>(learn.data()), Qt::LeftButton);
    EXPECT_NE(qobject_cast<QLineEdit*>(view->currentPage()), nullptr);
    // The QPointer becomes null only once the posted deferred deletes are delivered, which shows
    // the old page was scheduled for deletion and not kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(learn.isNull());
}

TEST(ScreenTable, ScreensRegisterByPattern)
{
    ScreenTable screens;
    screens.registerScreen(QStringLiteral("/reference/comptes/:id"),
                           [](const RouteMatch&, Providers&) { return static_cast<QWidget*>(nullptr); });
    // screenBuilder returns null for a path that matches no pattern, including one that carries a
    // query string.
    EXPECT_NE(screens.screenBuilder(matchLocation(QStringLiteral("/reference/comptes/x"))), nullptr);
    EXPECT_EQ(screens.screenBuilder(matchLocation(QStringLiteral("/reference/textes/x"))), nullptr);
    EXPECT_EQ(screens.screenBuilder(matchLocation(QStringLiteral("/nowhere?x=1"))), nullptr);
    // A pattern that differs only in its parameter name counts as a duplicate and throws
    // std::invalid_argument, even with an empty builder.
    EXPECT_THROW(screens.registerScreen(QStringLiteral("/reference/comptes/:numero"), {}),
                 std::invalid_argument);
}

} // namespace

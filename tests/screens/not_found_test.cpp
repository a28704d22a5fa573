// Every page whose route can name a missing record shows the one not-found
// view: the page's own text under the plain bar, whose back arrow, Alt+Left
// and the keyboard alone leave the page.

#include "page_fit.h"
#include "page_keyboard.h"
#include "ui/kit/text.h"
#include "ui/widgets/empty_state.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

using NotFoundPages = test::KeyboardPageTest;

struct Missing {
    const char* location;
    const char* text;
    // Where the back arrow leads when no page lies below.
    const char* fallback;
};

const Missing everyPage[] = {
    {"/reference/comptes/inconnu", "Compte introuvable", "/reference/accounts"},
    {"/reference/etats/inconnu", "État introuvable", "/reference?tab=etats"},
    {"/reference/textes/inconnu", "Contenu introuvable", "/reference?tab=textes"},
    {"/learn/session/inconnue/question/0", "Séance introuvable", "/learn"},
    {"/learn/results/inconnue", "Résultats introuvables", "/learn"},
    {"/learn/guided/inconnu", "Contenu introuvable", "/learn/guided"},
    {"/learn/certification/certificate/inconnu", "Certificat introuvable", "/learn/certification"},
    {"/nulle-part", "Page introuvable", "/"},
};

QAbstractButton* backArrow(QWidget* page)
{
    for (auto* button : page->findChildren<QAbstractButton*>(QStringLiteral("readerBack")))
        if (button->isVisibleTo(page))
            return button;
    return nullptr;
}

TEST_F(NotFoundPages, ShowTheirTextUnderABarThatLeavesThePage)
{
    for (const Missing& missing : everyPage) {
        SCOPED_TRACE(missing.location);
        const QString location = QString::fromUtf8(missing.location);

        // Pushed over home: Alt+Left returns to it.
        open("/");
        app.router().push(location);
        test::TestApp::settle();
        auto* view = app.page()->findChild<ui::EmptyState*>();
        ASSERT_TRUE(view && view->isVisibleTo(app.page()));
        EXPECT_EQ(view->titleText()->text(), QString::fromUtf8(missing.text));
        press(Qt::Key_Left, Qt::AltModifier);
        EXPECT_EQ(app.router().currentLocation(), "/");
        EXPECT_FALSE(app.router().canPop());

        // Reached with go: the arrow leads to the page's fallback.
        open(location);
        QAbstractButton* back = backArrow(app.page());
        ASSERT_TRUE(back);
        test::click(back);
        test::TestApp::settle();
        EXPECT_EQ(app.router().currentLocation(), QString::fromUtf8(missing.fallback));
    }
}

TEST_F(NotFoundPages, FocusStartsOnTheWayOut)
{
    // The question page's not-found state once left no way out but a shortcut.
    open("/learn/session/inconnue/question/3");
    EXPECT_EQ(QApplication::focusWidget(), backArrow(app.page()));
    press(Qt::Key_Space);
    EXPECT_EQ(app.router().currentLocation(), "/learn");
}

TEST_F(NotFoundPages, ARecordThatAppearsReplacesTheView)
{
    open("/learn/results/tardive");
    ASSERT_TRUE(app.page()->findChild<ui::EmptyState*>());
    PracticeSession session;
    session.id = QStringLiteral("tardive");
    app.notifier().saveSession(session);
    test::TestApp::settle();
    EXPECT_FALSE(app.page()->findChild<ui::EmptyState*>());
    EXPECT_TRUE(test::findText(app.page(), QStringLiteral("0/0")));
}

TEST(NotFoundLooks, FitAtEveryTextSize)
{
    test::expectPagesFit({}, {{"missing session", "/learn/session/inconnue/question/0", {}},
                              {"missing certificate", "/learn/certification/certificate/inconnu", {}},
                              {"unknown path", "/nulle-part", {}}});
}

} // namespace

// Screenshots of the built pages at large text sizes, in the light and dark
// themes and with sepia reading, and of a menu of each kind, to look at.

#include "screen_fixture.h"
#include "support/screenshot.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/text_field.h"
#include "ui/widgets/account_row.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// A Look holds the name used in the screenshot suffix, the theme mode and the sepia flag. Sepia is
// tried on the light theme only.
struct Look {
    const char* name;
    ThemeMode mode;
    bool sepia;
};
const Look looks[] = {
    {"light", ThemeMode::light, false}, {"dark", ThemeMode::dark, false}, {"sepia", ThemeMode::light, true}};

// Settling, then waiting 20 ms, gives the window a chance to paint before a grab.
void nextFrame()
{
    test::TestApp::settle();
    QTest::qWait(20);
}

// Unlike the fit test's helper, this one neither checks the list nor fails. With no matching row
// it does nothing.
void openTreeNode(QWidget* page, const QString& number)
{
    auto* list = page->findChild<QAbstractItemView*>(QStringLiteral("accountsList"));
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (index.data(ui::AccountRowDelegate::AccountRole).value<Account>().reference == number) {
            list->scrollTo(index);
            test::click(list->viewport(), list->visualRect(index).center());
            return;
        }
    }
}

// The menu shown now, once it has had a frame.
QMenu* shownMenu()
{
    // Menus show as top-level widgets. The first visible QMenu among them is returned, or null if
    // there is none.
    nextFrame();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible())
            return menu;
    return nullptr;
}

TEST(PageLooks, LargeTextInEveryTheme)
{
    // Three looks at two sizes give six runs. Each run uses a fresh 1280x820 TestApp whose
    // settings are set before the corpus is waited for.
    for (const Look& look : looks) {
        for (const int percent : {150, 200}) {
            test::TestApp app({1280, 820});
            app.notifier().setThemeMode(look.mode);
            app.notifier().setReadingSepia(look.sepia);
            app.notifier().setTextScalePercent(percent);
            app.notifier().addHistory(QStringLiteral("account"), QStringLiteral("acc-101"),
                                      QStringLiteral("Capital social"), QStringLiteral("101"));
            ASSERT_TRUE(app.waitForCorpus());
            // This gives a suffix such as "_dark_150", so every run writes distinct files.
            const QString suffix = QStringLiteral("_%1_%2").arg(QLatin1String(look.name)).arg(percent);
            // shoot navigates, waits one frame and grabs the whole window.
            const auto shoot = [&](const QString& location, const QString& name) {
                app.router().go(location);
                nextFrame();
                return test::grabToPng(*app.root, name + suffix);
            };
            shoot("/", "looks_home");
            app.router().go("/reference/accounts");
            nextFrame();
            // Row 101 can only be clicked once 10 has been opened. A wrong order would make the
            // second call quietly do nothing.
            openTreeNode(app.page(), "10");
            openTreeNode(app.page(), "101");
            nextFrame();
            test::grabToPng(*app.root, "looks_tree" + suffix);
            shoot("/reference/comptes/acc-101", "looks_account");
            shoot("/reference/textes/titre-1", "looks_text");
            shoot("/reference/etats/etat-bilan", "looks_statement");
            // The page is still the statement that the previous shoot opened. Segment 1 is its
            // table view.
            auto* views = app.page()->findChild<ui::SegmentedControl*>();
            test::click(views, views->segmentRect(1).center());
            nextFrame();
            test::grabToPng(*app.root, "looks_statement_table" + suffix);
            app.router().go("/reference?tab=textes");
            nextFrame();
            auto* field = app.page()->findChild<ui::TextField*>(QStringLiteral("referenceFilter"));
            QTest::keyClicks(field->lineEdit(), QStringLiteral("zzz"));
            nextFrame();
            test::grabToPng(*app.root, "looks_texts_empty" + suffix);

            // A context menu of Qt's own, in French and in the theme.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                    field->lineEdit()->mapToGlobal(QPoint(10, 10)));
            // The event's local point and global point name the same spot. The check that follows
            // expects the line edit's own menu to show its entries in French.
            QApplication::sendEvent(field->lineEdit(), &event);
            QMenu* context = shownMenu();
            ASSERT_TRUE(context);
            QStringList entries;
            for (QAction* action : context->actions())
                entries << action->text();
            EXPECT_TRUE(entries.contains(QStringLiteral("Tout sélectionner\tCtrl+A")))
                << entries.join(u", ").toStdString();
            test::grabToPng(*context, "looks_context_menu" + suffix);
            // The menu is closed so that shownMenu() cannot find it again when the next menu is
            // looked for.
            context->close();

            app.router().go("/reference/comptes/acc-101");
            nextFrame();
            test::click(app.page()->findChild<QWidget*>(QStringLiteral("accountMenu")));
            QMenu* more = shownMenu();
            ASSERT_TRUE(more);
            test::grabToPng(*more, "looks_more_menu" + suffix);
            // Within the window, though its button is at the window's right end.
            const QRect window(app.root->mapToGlobal(QPoint()), app.root->size());
            // Both rectangles are in global coordinates, and the whole menu must fit inside the
            // window.
            EXPECT_TRUE(window.contains(more->geometry())) << look.name << " " << percent;
            more->close();
        }
    }
}

} // namespace

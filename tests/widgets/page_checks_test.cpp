// The shared page checks see what a user would: a text that its container
// cuts, and a page that scrolls on into blank space.

#include "support/text_fit.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(PageChecks, SeeATextCutByItsContainer)
{
    QWidget window;
    window.resize(400, 200);
    auto* card = new QWidget(&window);
    card->setGeometry(10, 10, 120, 60);
    auto* value = new ui::Text(QStringLiteral("KESTRALON 2017"), TextStyle::BodyLarge, card);
    value->adjustSize();
    value->move(80, 10);
    window.show();
    const QList<test::MisfitText> misfits = test::misfitTexts(&window);
    ASSERT_EQ(misfits.size(), 1) << test::describe(misfits);
    EXPECT_EQ(misfits.first().fault, QStringLiteral("clipped by a parent"));

    value->move(0, 10);
    card->resize(value->width() + 8, 60);
    EXPECT_TRUE(test::misfitTexts(&window).isEmpty()) << test::describe(test::misfitTexts(&window));
}

TEST(PageChecks, SeeAPageThatScrollsIntoBlankSpace)
{
    QWidget window;
    window.resize(400, 300);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addWidget(new ui::Text(QStringLiteral("Première ligne")));
    column->addStretch();
    auto* area = new ui::ScrollArea(content, &window);
    area->setGeometry(window.rect());
    window.show();
    EXPECT_TRUE(test::blankScrollSpace(&window).isEmpty());

    // Content that claims more than it shows: the page scrolls on past its text.
    content->setMinimumHeight(900);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(test::blankScrollSpace(&window).size(), 1);
}

} // namespace

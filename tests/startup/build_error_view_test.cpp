/*
 * Checks buildOrErrorView. When the builder throws, it returns a BuildErrorView whose resizable
 * content label shows the exception message in fixed error colours at a 12-pixel font, and the
 * rest of the window keeps working. When the builder succeeds, the widget it made is returned
 * unchanged and gets the parent passed in.
 */
#include "support/screenshot.h"
#include "ui/widgets/build_error_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(BuildErrorView, AFailingViewIsReplacedWhileTheRestOfTheWindowWorks)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Continuer"));
    layout->addWidget(button);
    // No parent is given here. Adding the result to the layout reparents it into the window.
    QWidget* page = buildOrErrorView([]() -> QWidget* { throw std::runtime_error("page cassée"); });
    layout->addWidget(page);
    window.resize(600, 300);
    window.show();

    auto* view = qobject_cast<BuildErrorView*>(page);
    ASSERT_NE(view, nullptr);
    auto* label = qobject_cast<QLabel*>(view->widget());
    ASSERT_NE(label, nullptr);
    // The label reads "Erreur d'affichage :", then a blank line, then the exception's what() text.
    EXPECT_EQ(label->text(), QStringLiteral("Erreur d'affichage :\n\npage cassée"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xB4, 0x23, 0x18));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0xFD, 0xEC, 0xEA));
    EXPECT_EQ(label->font().pixelSize(), 12);
    EXPECT_TRUE(view->widgetResizable());

    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    // A sibling button still receives its click next to the error view.
    EXPECT_EQ(clicked.count(), 1);
    test::grabToPng(window, QStringLiteral("build_error_view"));
}

TEST(BuildErrorView, AViewThatBuildsIsReturnedAsItIs)
{
    QWidget parent;
    auto* built = new QLabel(QStringLiteral("ok"));
    EXPECT_EQ(buildOrErrorView([&] { return built; }, &parent), built);
    EXPECT_EQ(built->parentWidget(), &parent);
}

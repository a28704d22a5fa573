#pragma once

// The keyboard walk of whole pages: a fixture that opens a page through the
// router of an activated application, presses keys on the window as a user
// would, and lists the page's Tab stops in order.

#include "screen_fixture.h"
#include "support/keyboard_walk.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string>

namespace test {

class KeyboardPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.waitForCorpus());
        ASSERT_TRUE(activate(app.root.get()));
    }

    // Goes to `location` as a user's move would, and lets the page settle.
    void open(const QString& location)
    {
        app.router().go(location);
        TestApp::settle();
    }
    QWidget* root() { return app.root.get(); }
    std::string focusName() const
    {
        QWidget* focus = QApplication::focusWidget();
        return (focus ? stopName(focus) : QStringLiteral("(none)")).toStdString();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        pressKey(root(), key, modifiers);
        TestApp::settle();
    }
    QWidget* tabToName(const QString& name)
    {
        return tabTo(root(), [&](QWidget* w) { return stopName(w) == name; });
    }
    // The page's stops, in order, from its first one; each must be visible
    // and named for assistive technologies.
    std::string pageStops()
    {
        const QList<QWidget*> stops = tabStops(root());
        EXPECT_TRUE(invisibleStops(stops, root()).isEmpty())
            << invisibleStops(stops, root()).join(u", ").toStdString();
        EXPECT_TRUE(unnamedStops(stops).isEmpty()) << unnamedStops(stops).join(u", ").toStdString();
        QStringList names;
        for (QWidget* stop : stops)
            if (app.page()->isAncestorOf(stop))
                names << stopName(stop);
        return names.join(u" | ").toStdString();
    }

    TestApp app;
};

} // namespace test

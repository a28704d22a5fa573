#pragma once

// The clipped-text check of whole pages: each page opened through the router
// of a signed-in application, at the window sizes and text sizes a learner
// may use.

#include "screen_fixture.h"
#include "support/text_fit.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace test {

inline const QSize windowSizes[] = {{820, 600}, {1280, 820}};
inline const int textPercents[] = {100, 150, 200};

// Lets delayed item layouts and resizes run, as the next frame would.
inline void nextFrame()
{
    TestApp::settle();
    QTest::qWait(20);
}

struct FitPage {
    const char* name;
    QString location;
    // Brings the page into the state to check, once it is shown.
    std::function<void(TestApp&)> prepare;
    // What the store holds at start, for a state no setter reaches.
    std::optional<AppState> saved = std::nullopt;
};

// Opens each page and checks it in every window size and text size.
inline void expectPagesFit(const QString& corpusFolder, const std::vector<FitPage>& pages)
{
    for (const FitPage& page : pages) {
        TestApp app(windowSizes[0], corpusFolder, page.saved);
        // Signed in: the avatar shows initials.
        app.notifier().setProfile(UserProfile{QStringLiteral("Wanda Mwangi"), QStringLiteral("w@x.fr")});
        app.notifier().addHistory(QStringLiteral("account"), QStringLiteral("acc-1011"),
                                  QStringLiteral("Capital souscrit - non appelé"), QStringLiteral("1011"));
        ASSERT_TRUE(app.waitForCorpus());
        app.router().go(page.location);
        nextFrame();
        if (page.prepare)
            page.prepare(app);
        for (const QSize size : windowSizes) {
            app.root->resize(size);
            for (const int percent : textPercents) {
                app.notifier().setTextScalePercent(percent);
                nextFrame();
                SCOPED_TRACE(testing::Message() << page.name << " " << size.width() << "×" << size.height()
                                                << " @ " << percent << " %");
                const QList<MisfitText> misfits = misfitTexts(app.root.get());
                EXPECT_TRUE(misfits.isEmpty()) << describe(misfits);
                const QStringList blank = blankScrollSpace(app.root.get());
                EXPECT_TRUE(blank.isEmpty()) << blank.join(u'\n').toStdString();
                grabLooks(app, QStringLiteral("%1_%2x%3_%4")
                                   .arg(QString::fromUtf8(page.name))
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(percent));
            }
        }
    }
}

} // namespace test

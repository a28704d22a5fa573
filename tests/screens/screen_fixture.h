#pragma once

#include "app.h"
#include "core/router/router.h"
#include "data/local_store/app_state_store.h"
#include "state/app_state_notifier.h"
#include "state/content_graph_holder.h"
#include "state/providers.h"
#include "support/fakes/fake_preference_store.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "ui/shell/page_stack_view.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace test {

// The whole application as the user sees it: root view, shell, router and
// every registered screen, on an in-memory preference store. A content folder
// replaces the shipped corpus; a saved state is what the store holds at start.
struct TestApp {
    platform::PluginRegistry registry;
    std::unique_ptr<Providers> providers;
    std::unique_ptr<KestralonApp> root;

    explicit TestApp(QSize size = {1280, 820}, const QString& contentFolder = {},
                     const std::optional<AppState>& saved = std::nullopt)
    {
        auto prefs = std::make_shared<fakes::FakePreferenceStore>();
        if (saved)
            prefs->entries.insert(AppStateStore::entryKey, QString::fromStdString(saved->toJson().dump()));
        auto store = std::make_shared<AppStateStore>(prefs);
        providers = std::make_unique<Providers>(registry, store);
        if (!contentFolder.isEmpty())
            providers->setContentFolder(contentFolder);
        root = std::make_unique<KestralonApp>(*providers);
        root->resize(size);
        root->show();
    }
    ~TestApp()
    {
        root.reset();
        providers.reset();
    }

    Router& router() { return providers->router(); }
    AppStateNotifier& notifier() { return providers->appStateNotifier(); }
    QWidget* page() { return root->pages()->currentPage(); }
    // The corpus loaded, with its search index, or failed.
    bool waitForCorpus()
    {
        const ContentGraphHolder& corpus = providers->contentGraph();
        return waitUntil(
            [&] { return corpus.status() == ContentGraphHolder::Status::failed || corpus.searchIndex(); });
    }
    // Lets queued work (deferred deletes, post-frame calls) run.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(1);
    }
};

inline QString textOf(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

// The visible widget under `root` that shows exactly `text`, or null.
template <typename T = QWidget> T* findText(QWidget* root, const QString& text)
{
    for (T* widget : root->findChildren<T*>())
        if (widget->isVisibleTo(root) && textOf(widget) == text)
            return widget;
    return nullptr;
}

// Every visible text (labels and buttons) under `root`.
inline QStringList visibleTexts(QWidget* root)
{
    QStringList texts;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (widget->isVisibleTo(root) && !textOf(widget).isEmpty())
            texts << textOf(widget);
    return texts;
}

// When screenshots are asked for, grabs the window as it stands in each look
// (light, dark, light with sepia readers) to <name>_<look>.png, then gives it
// back the look it had.
inline void grabLooks(TestApp& app, QString name)
{
    if (!screenshotsAsked())
        return;
    for (QChar& c : name)
        if (!c.isLetterOrNumber())
            c = u'_';
    const struct {
        const char* name;
        ThemeMode mode;
        bool sepia;
    } looks[] = {{"light", ThemeMode::light, false},
                 {"dark", ThemeMode::dark, false},
                 {"sepia", ThemeMode::light, true}};
    const AppState before = app.notifier().state();
    for (const auto& look : looks) {
        app.notifier().setThemeMode(look.mode);
        app.notifier().setReadingSepia(look.sepia);
        // Lets delayed item layouts run, as the next frame would.
        QTest::qWait(50);
        grabToPng(*app.root, name + u'_' + QLatin1String(look.name));
    }
    app.notifier().setThemeMode(before.themeMode);
    app.notifier().setReadingSepia(before.readingSepia);
    TestApp::settle();
}

inline void click(QWidget* widget, QPoint at = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

} // namespace test

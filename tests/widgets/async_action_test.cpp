// The guarded asynchronous action behind the views' buttons, through a real
// button: success, failure, the view closed while waiting, a second press.

#include "support/task_runner.h"
#include "ui/kit/async_action.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Holds the work open until released.
class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

// Test fixture: a shown view holding a button wired to an AsyncAction. Each run's work suspends on
// `gate` until `release()`, so a test can check the waiting state first. `view` is a QPointer, so
// once a test deletes the view, the destructor's delete is a no-op.
struct ActionView {
    QPointer<QWidget> view = new QWidget;
    QPushButton* button = new QPushButton(QStringLiteral("Envoyer"), view);
    ui::AsyncAction* action = new ui::AsyncAction(view);
    // The gate is a plain member, not a child of the view, so `release()` can still emit after a
    // test has deleted the view.
    Gate gate;
    int started = 0;
    QStringList outcomes;
    bool failing = false;

    ActionView()
    {
        // The button is disabled exactly while the action reports busy.
        QObject::connect(action, &ui::AsyncAction::busyChanged, button, &QWidget::setDisabled);
        // The action is the connection's context, so the click handler goes away together with the
        // action.
        QObject::connect(button, &QPushButton::clicked, action, [this] {
            action->run<int>([this] { return work(); },
                             [this](int value) { outcomes << QStringLiteral("ok %1").arg(value); },
                             [this](std::exception_ptr error) {
                                 // The error arrives as an exception_ptr; rethrowing it is how its
                                 // message is read, and only std::exception messages are recorded.
                                 try {
                                     std::rethrow_exception(error);
                                 } catch (const std::exception& e) {
                                     outcomes << QString::fromUtf8(e.what());
                                 }
                             });
        });
        view->show();
    }
    ~ActionView() { delete view; }

    QCoro::Task<int> work()
    {
        ++started;
        // The flag is read before suspending, so the value set before the press decides the
        // outcome.
        const bool fail = failing;
        co_await qCoro(&gate, &Gate::opened);
        if (fail)
            throw std::runtime_error("Envoi impossible");
        co_return 42;
    }
    void press() { QTest::mouseClick(button, Qt::LeftButton); }
    void release()
    {
        emit gate.opened();
        // Lets the resumed work and its handlers run before the caller checks outcomes and the
        // busy state.
        QCoreApplication::processEvents();
    }
};

TEST(AsyncAction, SuccessAndFailureEachEndTheBusyState)
{
    ActionView v;
    for (const bool failing : {false, true}) {
        v.failing = failing;
        v.outcomes.clear();
        v.press();
        // Right after the press the work is suspended on the gate: busy, button disabled, nothing
        // recorded yet.
        EXPECT_TRUE(v.action->isBusy());
        EXPECT_FALSE(v.button->isEnabled());
        EXPECT_TRUE(v.outcomes.isEmpty());
        v.release();
        EXPECT_EQ(v.outcomes, QStringList{failing ? "Envoi impossible" : "ok 42"});
        EXPECT_FALSE(v.action->isBusy());
        EXPECT_TRUE(v.button->isEnabled());
    }
}

TEST(AsyncAction, ASecondPressWhileBusyStartsNothing)
{
    ActionView v;
    v.press();
    // A direct call bypasses the disabled button. The following press hits a disabled button, so
    // `started` staying at 1 shows that neither started new work.
    v.action->run<int>([&] { return v.work(); }, {}, {}); // as a keyboard shortcut would
    v.press();
    EXPECT_EQ(v.started, 1);
    v.release();
    EXPECT_EQ(v.outcomes, QStringList{"ok 42"});
    v.press();
    EXPECT_EQ(v.started, 2) << "free again once done";
    v.release();
}

TEST(AsyncAction, AViewClosedWhileWaitingIsNotTouched)
{
    for (const bool failing : {false, true}) {
        ActionView v;
        v.failing = failing;
        // The action is a child of the view, so this pointer turns null when the view is deleted.
        QPointer<ui::AsyncAction> action(v.action);
        v.press();
        // Deleting the view also clears `v.view`, so the fixture's destructor deletes nothing a
        // second time.
        delete v.view;
        EXPECT_TRUE(action.isNull()) << "the action ends with its view";
        v.release();
        // Opening the gate after the view is gone must run neither the success nor the failure
        // handler.
        EXPECT_TRUE(v.outcomes.isEmpty());
    }
}

} // namespace

#include "async_action_test.moc"

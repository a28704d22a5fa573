#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

class QWidget;

namespace ui {

namespace detail {
template <typename T> struct SuccessOf {
    using type = std::function<void(T)>;
};
template <> struct SuccessOf<void> {
    using type = std::function<void()>;
};
} // namespace detail

// One asynchronous action of a view (a sign-in, a submission, a share):
// busy on, await the work, then — only while the view still lives — the
// result to `onSuccess` or the error to `onError` (where the view writes its
// error text or shows a snack bar), and busy off in every case, even when a
// callback throws. The action is a child of its view and ends with it. The
// control that had the keyboard focus gets it back once busy is off (disabling
// it meanwhile sent the focus on to the next control).
//
//   _signIn = new ui::AsyncAction(this);
//   connect(_signIn, &ui::AsyncAction::busyChanged, button, &QWidget::setDisabled);
//   _signIn->run<UserProfile>([repo] { return repo->loginWithGoogle(); },
//                             [this](UserProfile p) { ... }, [this](std::exception_ptr e) { ... });
class AsyncAction : public QObject {
    Q_OBJECT
public:
    // What a start does while the action runs: nothing (the control is
    // disabled meanwhile), or another run beside it.
    enum class WhileBusy { ignore, runAgain };

    explicit AsyncAction(QWidget* view, WhileBusy whileBusy = WhileBusy::ignore);

    bool isBusy() const { return _running > 0; }

    template <typename T> using Work = std::function<QCoro::Task<T>()>;
    template <typename T> using Success = typename detail::SuccessOf<T>::type;
    using Failure = std::function<void(std::exception_ptr)>;

    // Starts `work` unless the action is busy and ignores starts meanwhile.
    template <typename T> void run(Work<T> work, Success<T> onSuccess, Failure onError)
    {
        if (isBusy() && _whileBusy == WhileBusy::ignore)
            return;
        setRunning(_running + 1);
        // Detached: it ends on its own, and touches nothing once the view is gone.
        guarded<T>(QPointer<AsyncAction>(this), std::move(work), std::move(onSuccess), std::move(onError));
    }

signals:
    void busyChanged(bool busy);

private:
    template <typename T>
    static QCoro::Task<> guarded(QPointer<AsyncAction> self, Work<T> work, Success<T> onSuccess,
                                 Failure onError)
    {
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> done{};
        std::exception_ptr error;
        try {
            if (!work)
                throw std::logic_error("no work for the action");
            QCoro::Task<T> running = work();
            if constexpr (std::is_void_v<T>) {
                co_await std::move(running);
                done = true;
            } else {
                done = co_await std::move(running);
            }
        } catch (...) {
            error = std::current_exception();
        }
        if (!self)
            co_return;
        try {
            if (error) {
                if (onError)
                    onError(error);
            } else if (onSuccess) {
                if constexpr (std::is_void_v<T>)
                    onSuccess();
                else
                    onSuccess(std::move(*done));
            }
        } catch (...) {
            // A failing callback must not leave the control disabled.
        }
        if (self)
            self->setRunning(self->_running - 1);
    }

    void setRunning(int running);
    void giveFocusBack();

    WhileBusy _whileBusy;
    int _running = 0;
    QPointer<QWidget> _focusBefore;
    QPointer<QWidget> _focusMovedTo;
};

} // namespace ui

/*
 * Builds the column that the sign-in pages fill. Each add call appends to the column in call
 * order, so the order of a page's calls is the order on screen. The error line exists only once
 * addGoogleSignIn has run: before that, setError does nothing and error() reports none.
 * authErrorText turns a captured exception into the text that line shows.
 */
#include "auth_form.h"

#include "core/theme/spacing.h"
#include "repositories/auth_repository.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/card.h"
#include "ui/kit/text.h"
#include "ui/kit/text_field.h"
#include "ui/widgets/build_error_view.h"
#include "ui/widgets/google_sign_in_button.h"

#include <QVBoxLayout>

AuthForm::AuthForm(QWidget* parent)
    : QWidget(parent)
    , _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(Spacing::sm);
}

void AuthForm::addGoogleSignIn(Providers& providers, std::function<void(const UserProfile&)> onSuccess)
{
    // The sign-in goes through the auth repository reached by a reference to providers, so
    // providers must outlive this form. A failure comes back as an exception_ptr and goes through
    // authErrorText to the error line.
    auto* google = new ui::GoogleSignInButton(
        [&providers] { return providers.authRepository().loginWithGoogle(); }, std::move(onSuccess),
        [this](std::exception_ptr error) { setError(authErrorText(error)); });
    google->setExpanding(true);
    _column->addWidget(google);
    _column->addWidget(new ui::Divider);
    // The error line is made after the divider, so it sits above every field and button added
    // later.
    _error = new ui::Text({}, TextStyle::BodyMedium);
    _error->setObjectName(QStringLiteral("authError"));
    _error->setColorRole(ColorRole::Error);
    _error->setWordWrap(true);
    _error->hide();
    _column->addWidget(_error);
}

ui::TextField* AuthForm::addField(const QString& label, bool obscured)
{
    auto* field = new ui::TextField(label);
    field->setPassword(obscured);
    // Named by its label for the keyboard and screen readers.
    field->editor()->setAccessibleName(label);
    _column->addWidget(field);
    return field;
}

ui::Button* AuthForm::addSubmit(const QString& label)
{
    auto* submit = new ui::Button(label, ui::Button::Variant::Filled);
    submit->setExpanding(true);
    _column->addWidget(submit);
    return submit;
}

void AuthForm::add(QWidget* widget, Qt::Alignment alignment)
{
    _column->addWidget(widget, 0, alignment);
}

void AuthForm::setError(const std::optional<QString>& error)
{
    // A form without the Google row has no error line, so the call is dropped.
    if (!_error)
        return;
    _error->setText(error.value_or(QString()));
    // std::nullopt empties and hides the line; any value shows it.
    _error->setVisible(error.has_value());
}

std::optional<QString> AuthForm::error() const
{
    // A hidden line counts as no error, so an error that was set and then cleared reads as none.
    if (!_error || _error->isHidden())
        return std::nullopt;
    return _error->text();
}

QString authErrorText(std::exception_ptr error)
{
    try {
        // The exception is rethrown so the catch clauses can sort it. An AuthFailure is shown by
        // its message as it stands; anything else is described by BuildErrorView.
        std::rethrow_exception(error);
    } catch (const AuthFailure& failure) {
        return failure.message;
    } catch (...) {
        return BuildErrorView::describe(std::current_exception());
    }
}

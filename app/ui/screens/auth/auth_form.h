#pragma once

#include "data/models/app_state.h"

#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class Providers;
class QVBoxLayout;

namespace ui {
class Button;
class Text;
class TextField;
} // namespace ui

// The form the sign-in pages put in their AuthLayout card: a column of
// fields and buttons, 12 apart. The sign-in and registration pages open it
// with the Google button, a divider and the error line.
class AuthForm : public QWidget {
    Q_OBJECT
public:
    explicit AuthForm(QWidget* parent = nullptr);

    // The Google button (through the sign-in service), a divider and the
    // error line, shown only while an error is set. A failure becomes the error.
    void addGoogleSignIn(Providers& providers, std::function<void(const UserProfile&)> onSuccess);
    ui::TextField* addField(const QString& label, bool obscured = false);
    // The page's own action, a filled button across the card.
    ui::Button* addSubmit(const QString& label);
    void add(QWidget* widget, Qt::Alignment alignment = {});

    void setError(const std::optional<QString>& error);
    std::optional<QString> error() const;

private:
    QVBoxLayout* _column;
    ui::Text* _error = nullptr;
};

// How the sign-in pages show an error: an AuthFailure by its French message
// alone, any other error by its own description.
QString authErrorText(std::exception_ptr error);

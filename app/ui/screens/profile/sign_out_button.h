#pragma once

#include "ui/kit/button.h"

class Providers;

namespace ui {
class AsyncAction;
} // namespace ui

// "Se déconnecter": signs out, then, while the button is still shown, goes to
// "/" in place of the whole page stack. A failed sign-out leaves the page as it is.
class SignOutButton : public ui::Button {
    Q_OBJECT
public:
    explicit SignOutButton(Providers& providers, QWidget* parent = nullptr);

private:
    ui::AsyncAction* _signingOut;
};

#pragma once

#include "ui/scaffold/page.h"

// "/reset-password": reached only by its route, when a reset link has expired.
class ResetPasswordScreen : public ui::Page {
    Q_OBJECT
public:
    explicit ResetPasswordScreen(Providers& providers, QWidget* parent = nullptr);
};

#pragma once

#include "ui/scaffold/page.h"

// The page at "/profile/notifications": two switches that live only while
// the page is open; they are neither saved nor read anywhere else.
class NotificationsScreen : public ui::Page {
    Q_OBJECT
public:
    explicit NotificationsScreen(Providers& providers, QWidget* parent = nullptr);
};

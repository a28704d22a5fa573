#pragma once

#include "ui/screens/reference/reader_app_bar.h"

#include <QString>

class Router;
class QWidget;

// The plain bar of the pages opened from the profile (and of the referral
// page): the title and a back arrow that pops, or goes to the profile when no
// page lies below. `page` owns the connection.
ReaderAppBar* settingsAppBar(const QString& title, Router& router, QWidget* page);

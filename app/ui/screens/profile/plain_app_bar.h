#pragma once

#include "ui/screens/reference/reader_app_bar.h"

class Router;

// The plain bar of the profile pages: the title, and a back arrow that pops,
// shown only while a page lies below.
class PlainAppBar : public ReaderAppBar {
    Q_OBJECT
public:
    PlainAppBar(const QString& title, Router& router, QWidget* parent = nullptr);

protected:
    // Only the page on top is shown: a page below it exists when the router can pop.
    void showEvent(QShowEvent* event) override;

private:
    Router& _router;
};

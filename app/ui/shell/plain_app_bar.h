#pragma once

#include "ui/shell/reader_app_bar.h"

#include <QString>

#include <optional>

class Router;

// The plain bar of the pages opened from a list: the title and a back arrow.
// Without a fallback the arrow shows only while a page lies below, and pops
// it; with one it always shows, and goes to the fallback when nothing lies
// below (the page was reached with go).
class PlainAppBar : public ReaderAppBar {
    Q_OBJECT
public:
    PlainAppBar(const QString& title, Router& router, std::optional<QString> fallback = std::nullopt,
                QWidget* parent = nullptr);

protected:
    // Only the page on top is shown: a page below it exists when the router can pop.
    void showEvent(QShowEvent* event) override;

private:
    void back();

    Router& _router;
    std::optional<QString> _fallback;
};

#pragma once

#include <QString>
#include <QWidget>

class Router;

// What a page shows when its route names nothing: a plain bar whose back
// arrow (pressed by Alt+Left too) pops the page or goes to `fallback`, over
// `text` centred under `icon`, with an optional message and action.
struct NotFound {
    QString text;
    QString fallback;
    QString title = {};
    QString icon = QStringLiteral("search_off");
    QString message = {};
    QWidget* action = nullptr;
};

class NotFoundView : public QWidget {
    Q_OBJECT
public:
    NotFoundView(Router& router, const NotFound& notFound, QWidget* parent = nullptr);
};

#pragma once

#include <QWidget>

class Router;

// Shown for a path the application has no page for.
class NotFoundPage : public QWidget {
    Q_OBJECT
public:
    NotFoundPage(Router& router, const QString& path, QWidget* parent = nullptr);
};

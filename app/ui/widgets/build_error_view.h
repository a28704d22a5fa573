#pragma once

#include <QScrollArea>

#include <functional>

// Stands in place of a view whose construction failed: the error's text on a
// pale-red surface, scrollable, while the rest of the window keeps working.
class BuildErrorView : public QScrollArea {
    Q_OBJECT
public:
    explicit BuildErrorView(const QString& description, QWidget* parent = nullptr);
};

// Builds a view, or the error view when the builder throws.
QWidget* buildOrErrorView(const std::function<QWidget*()>& build, QWidget* parent = nullptr);

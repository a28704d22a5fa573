#pragma once

#include <QScrollArea>

#include <exception>
#include <functional>

// Stands in place of a view whose construction failed: the error's text on a
// pale-red surface, scrollable, while the rest of the window keeps working.
class BuildErrorView : public QScrollArea {
    Q_OBJECT
public:
    explicit BuildErrorView(const QString& description, QWidget* parent = nullptr);

    // The text the view shows for a failure.
    static QString describe(std::exception_ptr error);
};

// Builds a view, or the error view when the builder throws.
QWidget* buildOrErrorView(const std::function<QWidget*()>& build, QWidget* parent = nullptr);

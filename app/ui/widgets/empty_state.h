#pragma once

#include "ui/kit/themed.h"

#include <QWidget>

namespace ui {

class Text;

// The placeholder of an empty list or a failed load: an icon in a circle, a
// title, an optional message and an optional action, centred across the
// width it is given, from the top; it scrolls where the place is too short.
class EmptyState : public Themed<QWidget> {
    Q_OBJECT
public:
    // `action` (optional) is reparented into the view.
    EmptyState(const QString& icon, const QString& title, const QString& message = {},
               QWidget* action = nullptr, QWidget* parent = nullptr);

    Text* titleText() const { return _title; }
    // Null when no message was given.
    Text* messageText() const { return _message; }
    QWidget* action() const { return _action; }

private:
    Text* _title;
    Text* _message = nullptr;
    QWidget* _action;
};

} // namespace ui

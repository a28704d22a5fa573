#pragma once

class QWidget;

namespace ui {

// Moves the keyboard focus to the next (or previous) focusable widget inside
// `container`, wrapping around, so that Tab never leaves a modal overlay.
bool moveFocusWithin(QWidget* container, bool next);

} // namespace ui

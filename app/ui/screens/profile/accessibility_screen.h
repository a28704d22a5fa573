#pragma once

#include "ui/scaffold/page.h"

struct AppState;

namespace ui {
class SegmentedControl;
class StepSlider;
class SwitchRow;
class Text;
} // namespace ui

// The page at "/profile/accessibility": the theme mode, the text size, sepia
// reading, high contrast and reduced motion, and their reset. It keeps
// nothing: every control shows the user state and every change goes to the
// notifier, which saves it; the root view applies it to the whole window.
class AccessibilityScreen : public ui::Page {
    Q_OBJECT
public:
    explicit AccessibilityScreen(Providers& providers, QWidget* parent = nullptr);

private:
    void showState(const AppState& state);

    ui::SegmentedControl* _themeMode;
    ui::Text* _sizeLine;
    ui::StepSlider* _size;
    ui::SwitchRow* _sepia;
    ui::SwitchRow* _highContrast;
    ui::SwitchRow* _reduceMotion;
};

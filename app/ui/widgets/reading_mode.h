#pragma once

#include "ui/kit/icon_button.h"
#include "ui/kit/themed.h"

#include <QList>
#include <QWidget>

class AppStateNotifier;
struct AppState;

namespace ui {

class BottomSheet;
class SegmentedControl;
class StepSlider;
class Text;

// The text-size steps, in percent, shared with the accessibility settings.
inline const QList<int> textScaleSteps{75, 90, 100, 125, 150, 200};
// The position of `percent` among the steps; a value off the steps counts as 0.
int textScaleStepIndex(int percent);
// The step at a slider position, held to the ends.
int textScaleStepAt(int position);

// The app-bar button of the reading pages that opens the reading-comfort sheet.
class ReadingModeButton : public IconButton {
    Q_OBJECT
public:
    explicit ReadingModeButton(AppStateNotifier& notifier, QWidget* parent = nullptr);
};

// The reading-comfort sheet's content: sepia or standard, and the text size.
// It follows the whole state live and changes it only through the notifier.
class ReadingModeSheet : public Themed<QWidget> {
    Q_OBJECT
public:
    explicit ReadingModeSheet(AppStateNotifier& notifier, QWidget* parent = nullptr);

    SegmentedControl* themeChoice() const { return _theme; }
    Text* sizeLine() const { return _size; }
    IconButton* decreaseButton() const { return _decrease; }
    StepSlider* slider() const { return _slider; }
    IconButton* increaseButton() const { return _increase; }

private:
    void showState(const AppState& state);

    AppStateNotifier& _notifier;
    SegmentedControl* _theme;
    Text* _size;
    IconButton* _decrease;
    StepSlider* _slider;
    IconButton* _increase;
};

// Opens the reading-comfort sheet over the window of `context` and returns at once.
BottomSheet* showReadingModeSheet(QWidget* context, AppStateNotifier& notifier);

// Wraps a reading page's body: under the sepia theme, on the sepia page
// background, while sepia reading is on; unchanged otherwise. The rest of the
// application keeps its theme.
class SepiaReaderScope : public Themed<QWidget> {
    Q_OBJECT
public:
    SepiaReaderScope(AppStateNotifier& notifier, QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return _child; }
    bool isSepia() const { return _sepia; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void apply(bool sepia);

    QWidget* _child;
    bool _sepia = false;
};

} // namespace ui

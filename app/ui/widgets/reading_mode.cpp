/*
 * Builds the reading-comfort controls and the sepia wrapper for reading pages. The button opens a
 * bottom sheet holding a ReadingModeSheet. The sheet changes settings only through
 * AppStateNotifier and redraws itself from its stateChanged signal, so what it shows always comes
 * from the state. SepiaReaderScope listens to the same signal and sets or clears the sepia theme
 * on its own subtree. The two helper functions map between slider positions and the six
 * percentages in textScaleSteps.
 */
#include "reading_mode.h"

#include "core/theme/spacing.h"
#include "state/app_state_notifier.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/step_slider.h"
#include "ui/kit/text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

// For example, 125 gives 3, while 110 is not a step and gives 0. An off-step size therefore shows
// as the smallest step, with decrease disabled.
int textScaleStepIndex(int percent)
{
    const qsizetype index = textScaleSteps.indexOf(percent);
    return index < 0 ? 0 : int(index);
}

int textScaleStepAt(int position)
{
    // Out-of-range positions hold to the ends: 9 gives 200, and -1 gives 75.
    return textScaleSteps[std::clamp(position, 0, int(textScaleSteps.size()) - 1)];
}

ReadingModeButton::ReadingModeButton(AppStateNotifier& notifier, QWidget* parent)
    : IconButton(QStringLiteral("format_size"), QStringLiteral("Confort de lecture"), parent)
{
    setObjectName(QStringLiteral("ReadingModeButton"));
    // The lambda keeps `notifier` by reference, so the notifier must outlive the button.
    connect(this, &QAbstractButton::clicked, this,
            [this, &notifier] { showReadingModeSheet(this, notifier); });
}

ReadingModeSheet::ReadingModeSheet(AppStateNotifier& notifier, QWidget* parent)
    : Themed<QWidget>(parent)
    , _notifier(notifier)
    , _theme(new SegmentedControl({QStringLiteral("Standard"), QStringLiteral("Sépia")}))
    , _size(new Text(QString(), TextStyle::TitleMedium))
    , _decrease(new IconButton(QStringLiteral("text_decrease"), QStringLiteral("Réduire")))
    , _slider(new StepSlider(5))
    , _increase(new IconButton(QStringLiteral("text_increase"), QStringLiteral("Agrandir")))
{
    setObjectName(QStringLiteral("ReadingModeSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::xl, 0, Spacing::xl, Spacing::xl);
    column->setSpacing(Spacing::sm);
    auto* title = new Text(QStringLiteral("Confort de lecture"), TextStyle::TitleLarge);
    title->setHeading(true);
    column->addWidget(title);
    auto* themeHeading = new Text(QStringLiteral("Thème"), TextStyle::TitleMedium);
    themeHeading->setHeading(true);
    column->addWidget(themeHeading);
    column->addWidget(_theme);
    column->addSpacing(Spacing::xs);
    column->addWidget(_size);
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::xs);
    row->addWidget(_decrease);
    row->addWidget(_slider, 1);
    row->addWidget(_increase);
    column->addLayout(row);

    connect(_theme, &SegmentedControl::segmentChosen, this,
            [this](int index) { _notifier.setReadingSepia(index == 1); });
    connect(_slider, &StepSlider::valueChosen, this,
            [this](int value) { _notifier.setTextScalePercent(textScaleStepAt(value)); });
    connect(_decrease, &QAbstractButton::clicked, this, [this] {
        const int index = textScaleStepIndex(_notifier.state().textScalePercent);
        // At index 0 (75%, or any off-step size) there is no smaller step, so the click does
        // nothing.
        if (index >= 1)
            _notifier.setTextScalePercent(textScaleSteps[index - 1]);
    });
    connect(_increase, &QAbstractButton::clicked, this, [this] {
        const int index = textScaleStepIndex(_notifier.state().textScalePercent);
        // Keeps index + 1 within the last of the six steps (200%, index 5).
        if (index <= 4)
            _notifier.setTextScalePercent(textScaleSteps[index + 1]);
    });
    connect(&notifier, &AppStateNotifier::stateChanged, this,
            [this](const AppState& state, const AppState& previous) {
                // Redraws only when one of the two reading fields changed, not on other state
                // changes.
                if (state.readingSepia != previous.readingSepia ||
                    state.textScalePercent != previous.textScalePercent)
                    showState(state);
            });
    // Shows the current state at once, since no signal arrives until the next change.
    showState(notifier.state());
}

void ReadingModeSheet::showState(const AppState& state)
{
    _theme->setSelectedIndex(state.readingSepia ? 1 : 0);
    _size->setText(QStringLiteral("Taille du texte : %1%").arg(state.textScalePercent));
    const int index = textScaleStepIndex(state.textScalePercent);
    _slider->setValue(index);
    // Uses the same bounds as the click handlers, so a disabled button matches a no-op click.
    _decrease->setEnabled(index >= 1);
    _increase->setEnabled(index <= 4);
}

BottomSheet* showReadingModeSheet(QWidget* context, AppStateNotifier& notifier)
{
    // As tall as its few lines need, even on a short window.
    BottomSheet::Options options;
    // Lets the sheet take the height its content needs rather than a fixed share.
    options.scrollControlled = true;
    return BottomSheet::show(context, new ReadingModeSheet(notifier), options);
}

SepiaReaderScope::SepiaReaderScope(AppStateNotifier& notifier, QWidget* child, QWidget* parent)
    : Themed<QWidget>(parent)
    , _child(child)
{
    setObjectName(QStringLiteral("SepiaReaderScope"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    apply(notifier.state().readingSepia);
    connect(&notifier, &AppStateNotifier::stateChanged, this, [this](const AppState& state, const AppState&) {
        // Compares with the cached `_sepia` rather than `previous`, so a change to any other field
        // does not re-apply the theme.
        if (state.readingSepia != _sepia)
            apply(state.readingSepia);
    });
}

void SepiaReaderScope::apply(bool sepia)
{
    _sepia = sepia;
    // The theme is set on this widget only, so the rest of the window keeps its own theme.
    if (sepia)
        ThemeScope::setTheme(this, AppTheme::sepia());
    else
        ThemeScope::clearTheme(this);
    // Asks for a repaint so paintEvent adds or drops the page background.
    update();
}

void SepiaReaderScope::paintEvent(QPaintEvent*)
{
    // Without sepia nothing is drawn here, and the child shows as it would unwrapped.
    if (!_sepia)
        return;
    QPainter p(this);
    p.fillRect(rect(), theme().pageBackground);
}

} // namespace ui

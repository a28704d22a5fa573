/*
 * Builds the accessibility page as one scrolling column of controls, and sends each change
 * straight to the application state notifier. The page keeps no setting of its own. The
 * constructor lays out the controls and wires each one to a notifier setter. It then calls
 * showState once, and again on every state change, so a control the user moves ends up showing
 * whatever the notifier now holds. segmentModes alone fixes the order of the theme segments, and
 * both directions of the mapping read it.
 */
#include "accessibility_screen.h"

#include "core/router/route_paths.h"
#include "core/theme/spacing.h"
#include "settings_list.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/step_slider.h"
#include "ui/kit/switch_row.h"
#include "ui/kit/text.h"
#include "ui/shell/plain_app_bar.h"
#include "ui/widgets/reading_mode.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

// The segments in order: system, light, dark.
constexpr ThemeMode segmentModes[] = {ThemeMode::system, ThemeMode::light, ThemeMode::dark};

// Titles in the column are marked as headings and wrap, so a larger text scale breaks them over
// several lines rather than widening the page.
ui::Text* heading(const QString& text)
{
    auto* title = new ui::Text(text, TextStyle::TitleMedium);
    title->setHeading(true);
    title->setWordWrap(true);
    return title;
}

} // namespace

AccessibilityScreen::AccessibilityScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
    , _themeMode(new ui::SegmentedControl(
          {QStringLiteral("Système"), QStringLiteral("Clair"), QStringLiteral("Sombre")}))
    , _sizeLine(heading(QString()))
    , _size(new ui::StepSlider(int(ui::textScaleSteps.size()) - 1))
    , _sepia(new ui::SwitchRow(
          QStringLiteral("Thème de lecture sépia"),
          QStringLiteral(
              "Fond chaud et faible contraste sur les écrans de lecture — fatigue moins les yeux.")))
    , _highContrast(new ui::SwitchRow(QStringLiteral("Contraste renforcé")))
    , _reduceMotion(new ui::SwitchRow(QStringLiteral("Réduire les animations")))
{
    setObjectName(QStringLiteral("accessibilityScreen"));
    AppStateNotifier& notifier = providers.appStateNotifier();

    // Only two pointers of the SettingsList are used: widgets go into its column, and its scroll
    // area is handed to setContent further down.
    const SettingsList body;
    QVBoxLayout* list = body.column;
    list->setSpacing(Spacing::sm);
    list->addWidget(heading(QStringLiteral("Thème")));
    list->addWidget(_themeMode, 0, Qt::AlignLeft);
    list->addWidget(_sizeLine);
    _size->setAccessibleName(QStringLiteral("Taille du texte"));
    list->addWidget(_size);
    // The application's text scale already applies to it: it shows the chosen size once.
    auto* preview = new ui::Text(QStringLiteral("Aperçu du texte à cette taille."), TextStyle::BodyLarge);
    preview->setObjectName(QStringLiteral("textSizePreview"));
    preview->setWordWrap(true);
    list->addWidget(preview);
    list->addWidget(_sepia);
    list->addWidget(_highContrast);
    list->addWidget(_reduceMotion);
    auto* reset = new ui::Button(QStringLiteral("Réinitialiser"), ui::Button::Variant::Outlined);
    list->addWidget(reset, 0, Qt::AlignLeft);
    list->addStretch();

    setAppBar(new PlainAppBar(QStringLiteral("Lecture et accessibilité"), router(), RoutePaths::profile()));
    setContent(body.scroll);

    // The index is clamped to 0..2 before it indexes segmentModes. An index outside the segments
    // still picks a mode, and -1 gives system.
    connect(_themeMode, &ui::SegmentedControl::segmentChosen, this,
            [&notifier](int index) { notifier.setThemeMode(segmentModes[std::clamp(index, 0, 2)]); });
    // The notifier receives the percentage that the step at this position stands for, not the
    // slider position itself.
    connect(_size, &ui::StepSlider::valueChosen, this,
            [&notifier](int position) { notifier.setTextScalePercent(ui::textScaleStepAt(position)); });
    // clicked carries the switch's checked state after the tap, and that state becomes the new
    // setting as it is.
    connect(_sepia, &QAbstractButton::clicked, this, [&notifier](bool on) { notifier.setReadingSepia(on); });
    connect(_highContrast, &QAbstractButton::clicked, this,
            [&notifier](bool on) { notifier.setHighContrast(on); });
    connect(_reduceMotion, &QAbstractButton::clicked, this,
            [&notifier](bool on) { notifier.setReduceMotion(on); });
    connect(reset, &QAbstractButton::clicked, this, [&notifier] { notifier.resetAccessibilityDefaults(); });

    // This first call fills the controls before any change arrives. Later calls come through
    // onStateChanged, which also passes the previous state, but this page ignores it and redraws
    // every control.
    showState(notifier.state());
    onStateChanged([this](const AppState& state, const AppState&) { showState(state); });
}

void AccessibilityScreen::showState(const AppState& state)
{
    // The selected segment is the position of state.themeMode in segmentModes, the reverse of the
    // constructor's mapping: dark gives 2.
    _themeMode->setSelectedIndex(
        int(std::find(std::begin(segmentModes), std::end(segmentModes), state.themeMode) -
            std::begin(segmentModes)));
    _sizeLine->setText(QStringLiteral("Taille du texte : %1%").arg(state.textScalePercent));
    // The slider is placed through textScaleStepIndex, the reverse of textScaleStepAt. The heading
    // above it shows the raw percentage, for example "Taille du texte : 120%".
    _size->setValue(ui::textScaleStepIndex(state.textScalePercent));
    _sepia->setChecked(state.readingSepia);
    _highContrast->setChecked(state.highContrast);
    _reduceMotion->setChecked(state.reduceMotion);
}

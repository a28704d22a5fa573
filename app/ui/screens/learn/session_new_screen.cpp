/*
 * Builds the page that starts a new session. Once the corpus arrives, corpusLoaded picks a form by
 * mode: a sentence and a start button for preview and daily, theme, level, count and correction
 * choices for practice, and only the count for every other mode. Each chip, drop-down and switch
 * writes straight into _choices. The start button reads _choices, the exercise list and the stored
 * mastery to pick exercise ids, stores a new session and replaces the page with its first
 * question. themeChoice and start dereference _graph, so they rely on corpusLoaded having set it
 * first.
 */
#include "session_new_screen.h"

#include "core/content/exercise_level.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "data/session/new_session.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/chip.h"
#include "ui/kit/dropdown.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/snack_bar.h"
#include "ui/kit/switch_row.h"
#include "ui/kit/text.h"
#include "ui/shell/reader_app_bar.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QSet>
#include <QShortcut>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace {

// This is both the mode used when the route gives none and the only mode that gets the full
// practice form.
const QString practiceMode = QStringLiteral("practice");
constexpr int sectionGap = Spacing::md;

// Word wrap lets a long section title break over lines instead of forcing the column wider.
ui::Text* sectionLabel(const QString& text)
{
    auto* label = new ui::Text(text, TextStyle::TitleSmall);
    label->setWordWrap(true);
    return label;
}

// A line of exclusive choice chips; `choose` hears the value of the chip tapped.
QWidget* chipChoice(const QList<std::pair<QString, QString>>& labelsAndValues, const QString& selected,
                    const std::function<void(const QString&)>& choose)
{
    auto* line = new QWidget;
    auto* flow = new ui::FlowLayout(line, Spacing::xs);
    // The exclusive group unchecks the other chips when one is checked. It is parented to the row,
    // so it lives exactly as long as the chips.
    auto* group = new QButtonGroup(line);
    group->setExclusive(true);
    for (const auto& [label, chipValue] : labelsAndValues) {
        // A plain copy gives the lambda below its own string to capture by value.
        const QString value = chipValue;
        auto* chip = new ui::ChoiceChip(label);
        // Only the chip whose value equals `selected` starts checked. If no value matches, the row
        // starts with none checked.
        chip->setChecked(value == selected);
        group->addButton(chip);
        flow->addWidget(chip);
        // Using clicked rather than toggled means `choose` runs only on user taps, including a tap
        // on the chip already checked. Using the row as context drops the connection when the row
        // is deleted.
        QObject::connect(chip, &QAbstractButton::clicked, line, [choose, value] { choose(value); });
    }
    return line;
}

// The start button of the short forms spans the page.
QWidget* fullWidth(QWidget* button)
{
    // Only the horizontal policy changes; the button keeps its own vertical policy.
    button->setSizePolicy(QSizePolicy::Expanding, button->sizePolicy().verticalPolicy());
    return button;
}

// Keeps first-seen order and drops repeats. For themes A, B, A, C the result is A, B, C. The set
// only answers membership; the list keeps the order.
QStringList distinctThemes(const QList<Exercise>& exercises)
{
    QStringList themes;
    QSet<QString> seen;
    for (const Exercise& exercise : exercises) {
        if (!seen.contains(exercise.theme)) {
            seen.insert(exercise.theme);
            themes.append(exercise.theme);
        }
    }
    return themes;
}

} // namespace

SessionNewScreen::SessionNewScreen(Providers& providers, const std::optional<QString>& mode, QWidget* parent)
    : Page(providers, parent)
{
    setObjectName(QStringLiteral("sessionNewScreen"));
    // An absent mode becomes "practice"; any other given value is kept as is, even an unknown one.
    _choices.mode = mode.value_or(practiceMode);

    auto* bar = new ReaderAppBar(title(_choices.mode), {});
    // The back control is shown as a close icon. It leads to the learn hub with router().go
    // instead of popping.
    bar->backButton()->setIconName(QStringLiteral("close"));
    bar->backButton()->setToolTip(QStringLiteral("Fermer"));
    bar->backButton()->setAccessibleName(QStringLiteral("Fermer"));
    connect(bar, &ReaderAppBar::backRequested, this, [this] { router().go(RoutePaths::learn()); });
    setAppBar(bar);
    // Escape closes the page like its close icon.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut fires only while focus is inside this page, not elsewhere in the window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // Escape emits the bar's own signal, so it takes the same path as tapping the close icon.
    connect(escape, &QShortcut::activated, bar, &ReaderAppBar::backRequested);
    // No form is built here; content waits for corpusLoaded.
    followCorpus();
}

// "practice" and any unknown mode share the title "Nouvelle séance".
QString SessionNewScreen::title(const QString& mode)
{
    if (mode == QStringLiteral("preview"))
        return QStringLiteral("Exercices découverte");
    if (mode == QStringLiteral("daily"))
        return QStringLiteral("Exercice du jour");
    if (mode == QStringLiteral("test"))
        return QStringLiteral("Test blanc");
    if (mode == QStringLiteral("errors"))
        return QStringLiteral("Erreurs à revoir");
    return QStringLiteral("Nouvelle séance");
}

QString SessionNewScreen::themeLabel(const QString& theme)
{
    if (theme == QStringLiteral("Organisation comptable et principes"))
        return QStringLiteral("Organisation et principes");
    if (theme == QStringLiteral("États financiers du système normal"))
        return QStringLiteral("États financiers");
    return theme;
}

void SessionNewScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    // Stored before any form is built, because themeChoice and start read it.
    _graph = graph;
    const QString& mode = _choices.mode;
    // "test", "errors" and any unrecognised mode all fall through to the count-only form.
    if (mode == QStringLiteral("preview"))
        setContent(sentenceForm(QStringLiteral("3 exercices pour découvrir la pratique.")));
    else if (mode == QStringLiteral("daily"))
        setContent(sentenceForm(QStringLiteral("Votre exercice du jour vous attend.")));
    else if (mode == practiceMode)
        setContent(practiceForm());
    else
        setContent(countForm());
}

QWidget* SessionNewScreen::sentenceForm(const QString& sentence)
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    auto* text = new ui::Text(sentence, TextStyle::BodyLarge);
    text->setWordWrap(true);
    column->addWidget(text);
    // The stretch pushes the start button to the bottom of the page.
    column->addStretch();
    column->addWidget(fullWidth(startButton(QStringLiteral("Commencer"))));
    return form;
}

QWidget* SessionNewScreen::countForm()
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    column->setSpacing(Spacing::xs);
    column->addWidget(sectionLabel(QStringLiteral("Nombre de questions")));
    column->addWidget(countChoice());
    column->addStretch();
    column->addWidget(fullWidth(startButton(QStringLiteral("Commencer la séance"))));
    return form;
}

QWidget* SessionNewScreen::practiceForm()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    // Gaps given explicitly: 16 between sections, not the column's spacing on top.
    column->setSpacing(0);
    // Each section adds its label, an xs gap, the control, then sectionGap, so all sections are
    // spaced alike.
    const auto section = [&](const QString& label, QWidget* control) {
        column->addWidget(sectionLabel(label));
        column->addSpacing(Spacing::xs);
        column->addWidget(control);
        column->addSpacing(sectionGap);
    };
    section(QStringLiteral("Thème"), themeChoice());
    section(QStringLiteral("Niveau"), levelChoice());
    section(QStringLiteral("Nombre de questions"), countChoice());

    auto* correction = new ui::SwitchRow(QStringLiteral("Correction après chaque question"));
    correction->setObjectName(QStringLiteral("sessionCorrection"));
    // The switch starts from the current choice, so a rebuilt form shows what was chosen before.
    correction->setChecked(_choices.correctionAfterEach);
    connect(correction, &QAbstractButton::toggled, this,
            [this](bool on) { _choices.correctionAfterEach = on; });
    column->addWidget(correction);
    column->addSpacing(sectionGap);
    // Unlike the short forms, this button is not made full width and sits above the stretch,
    // directly after the switch.
    column->addWidget(startButton(QStringLiteral("Commencer la séance")));
    column->addStretch();

    // The whole practice form scrolls, since its sections can be taller than the window.
    auto* scroll = new ui::ScrollArea(content);
    scroll->setObjectName(QStringLiteral("sessionForm"));
    return scroll;
}

QWidget* SessionNewScreen::themeChoice()
{
    auto* themes = new ui::Dropdown;
    themes->setObjectName(QStringLiteral("sessionTheme"));
    themes->setAccessibleName(QStringLiteral("Thème"));
    // "all" is always the first entry, ahead of the corpus themes in first-seen order.
    themes->addItem(QStringLiteral("Tous les thèmes"), QStringLiteral("all"));
    for (const QString& theme : distinctThemes(_graph->exercises))
        themes->addItem(themeLabel(theme), theme);
    // Item data that is not valid, such as for index -1 once the box is cleared, falls back to
    // "all".
    connect(themes, &QComboBox::currentIndexChanged, this, [this, themes](int index) {
        const QVariant value = themes->itemData(index);
        _choices.theme = value.isValid() ? value.toString() : QStringLiteral("all");
    });
    return themes;
}

QWidget* SessionNewScreen::levelChoice()
{
    // "adapted" comes first, then each level in allExerciseLevels order, with its label shown and
    // its name stored.
    QList<std::pair<QString, QString>> levels{{QStringLiteral("Adapté"), QStringLiteral("adapted")}};
    for (ExerciseLevel level : allExerciseLevels())
        levels.append({exerciseLevelLabel(level), exerciseLevelName(level)});
    QWidget* chips =
        chipChoice(levels, _choices.level, [this](const QString& value) { _choices.level = value; });
    chips->setObjectName(QStringLiteral("sessionLevels"));
    return chips;
}

QWidget* SessionNewScreen::countChoice()
{
    QList<std::pair<QString, QString>> counts;
    // Each chip's label and value are the same number as text; the callback turns it back with
    // toInt.
    for (int count : {5, 10, 20})
        counts.append({QString::number(count), QString::number(count)});
    // If _choices.count is not 5, 10 or 20, no count chip starts checked.
    QWidget* chips = chipChoice(counts, QString::number(_choices.count),
                                [this](const QString& value) { _choices.count = value.toInt(); });
    chips->setObjectName(QStringLiteral("sessionCounts"));
    return chips;
}

QWidget* SessionNewScreen::startButton(const QString& text)
{
    auto* button = new ui::Button(text, ui::Button::Variant::Filled);
    // The start button of every form has the same object name.
    button->setObjectName(QStringLiteral("sessionStart"));
    connect(button, &QAbstractButton::clicked, this, &SessionNewScreen::start);
    return button;
}

void SessionNewScreen::start()
{
    AppStateNotifier& notifier = providers().appStateNotifier();
    // One timestamp serves both the selection and the new session, so the two agree on "now".
    const std::int64_t nowMs = QDateTime::currentMSecsSinceEpoch();
    const QStringList ids =
        selectSessionExercises(_graph->exercises, _choices, notifier.state().mastery, nowMs);
    // An empty pick stores nothing and leaves the page open with a snack bar, so the user can
    // change the criteria.
    if (ids.isEmpty()) {
        ui::SnackBar::show(this, QStringLiteral("Aucun exercice disponible pour ces critères."));
        return;
    }
    const PracticeSession session = newPracticeSession(_choices, ids, nowMs, Instant::nowLocal());
    notifier.saveSession(session);
    // The question replaces this form, so going back from the first question does not return here.
    router().replace(RoutePaths::sessionQuestion(session.id, 0));
}

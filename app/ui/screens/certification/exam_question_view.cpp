/*
 * Builds one question page from an ExamQuestion and its position, keeping only the countdown, the
 * option group and the next button for later updates. A click comes out through the group's
 * idClicked as optionChosen with the option's index. The view does not mark the choice itself: it
 * waits for setAnswer, which the screen calls back. The screen then calls setRemaining on each
 * tick.
 */
#include "exam_question_view.h"

#include "core/theme/spacing.h"
#include "countdown_text.h"
#include "ui/kit/button.h"
#include "ui/kit/choice_row.h"
#include "ui/kit/progress_bar.h"
#include "ui/kit/text.h"
#include "ui/widgets/reader_list.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

ExamQuestionView::ExamQuestionView(const ExamQuestion& question, int index, int count,
                                   std::optional<int> answer, qint64 remainingSeconds, QWidget* parent)
    : Themed<QWidget>(parent)
    , _countdown(new CountdownText)
    , _options(new QButtonGroup(this))
    , _next(new ui::Button(index + 1 == count ? QStringLiteral("Terminer et soumettre")
                                              : QStringLiteral("Question suivante"),
                           ui::Button::Variant::Filled))
{
    setObjectName(QStringLiteral("examQuestionView"));
    // The practice question page's frame: the reading column, with the
    // buttons under it, outside the scrolling part, at the same margins.
    auto* reader = new ui::ReaderList;
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(new ui::Text(QStringLiteral("Question %1 sur %2").arg(index + 1).arg(count)));
    headerRow->addStretch();
    headerRow->addWidget(_countdown);
    reader->addBlock(header);
    reader->addGap(Spacing::sm);
    // Counts the current question as done: index 2 of 10 fills 0.3.
    reader->addBlock(new ui::ProgressBar(double(index + 1) / count));
    reader->addGap(Spacing::sm);
    auto* prompt = new ui::Text(question.prompt, TextStyle::TitleLarge);
    prompt->setWordWrap(true);
    reader->addBlock(prompt);
    reader->addGap(Spacing::md);
    // Spaced as the practice page's choice rows.
    auto* options = new QWidget;
    auto* rows = new QVBoxLayout(options);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(Spacing::xs);
    for (int i = 0; i < question.options.size(); ++i) {
        auto* row = new ui::RadioRow(question.options[i]);
        // The button id is the option's index in question.options, the number that optionChosen
        // and setAnswer carry.
        _options->addButton(row, i);
        rows->addWidget(row);
    }
    reader->addBlock(options);
    connect(_options, &QButtonGroup::idClicked, this, &ExamQuestionView::optionChosen);

    auto* bottom = new QWidget;
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(Spacing::md, Spacing::xs, Spacing::md, Spacing::md);
    buttons->setSpacing(Spacing::sm);
    // Previous only exists past the first question.
    if (index > 0) {
        auto* previous = new ui::Button(QStringLiteral("Précédent"), ui::Button::Variant::Outlined);
        previous->setExpanding(true);
        connect(previous, &QAbstractButton::clicked, this, &ExamQuestionView::previousRequested);
        buttons->addWidget(previous, 1);
    }
    _next->setExpanding(true);
    // Starts disabled; only setAnswer enables it, from a stored answer here or after a choice.
    _next->setEnabled(false);
    connect(_next, &QAbstractButton::clicked, this, &ExamQuestionView::nextRequested);
    buttons->addWidget(_next, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(reader, 1);
    column->addWidget(bottom);

    // A stored answer checks its row and enables the button before the view is shown.
    if (answer)
        setAnswer(*answer);
    // The countdown gets a value now instead of waiting for the next tick.
    setRemaining(remainingSeconds);
}

void ExamQuestionView::setRemaining(qint64 remainingSeconds)
{
    _countdown->setRemaining(remainingSeconds);
}

void ExamQuestionView::setAnswer(int option)
{
    // An id with no row checks nothing but still enables the button.
    if (QAbstractButton* row = _options->button(option))
        row->setChecked(true);
    _next->setEnabled(true);
}

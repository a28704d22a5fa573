#include "exam_question_view.h"

#include "core/theme/spacing.h"
#include "countdown_text.h"
#include "ui/kit/button.h"
#include "ui/kit/choice_row.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/step_slider.h"
#include "ui/kit/text.h"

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
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    column->setSpacing(Spacing::sm);

    auto* header = new QHBoxLayout;
    header->addWidget(new ui::Text(QStringLiteral("Question %1 sur %2").arg(index + 1).arg(count)));
    header->addStretch();
    header->addWidget(_countdown);
    column->addLayout(header);

    auto* progress = new ui::LinearProgress;
    progress->setValue(double(index + 1) / count);
    progress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(progress);

    // The prompt scrolls with the options: with large text in a small window
    // it may not fit above them.
    auto* options = new QWidget;
    auto* optionColumn = new QVBoxLayout(options);
    optionColumn->setContentsMargins(0, 0, 0, 0);
    optionColumn->setSpacing(Spacing::xs);
    auto* prompt = new ui::Text(question.prompt, TextStyle::TitleLarge);
    prompt->setWordWrap(true);
    optionColumn->addWidget(prompt);
    optionColumn->addSpacing(Spacing::xxs);
    for (int i = 0; i < question.options.size(); ++i) {
        auto* row = new ui::RadioRow(question.options[i]);
        _options->addButton(row, i);
        optionColumn->addWidget(row);
    }
    optionColumn->addStretch();
    column->addWidget(new ui::ScrollArea(options), 1);
    connect(_options, &QButtonGroup::idClicked, this, &ExamQuestionView::optionChosen);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Spacing::sm);
    if (index > 0) {
        auto* previous = new ui::Button(QStringLiteral("Précédent"), ui::Button::Variant::Outlined);
        previous->setExpanding(true);
        connect(previous, &QAbstractButton::clicked, this, &ExamQuestionView::previousRequested);
        buttons->addWidget(previous, 1);
    }
    _next->setExpanding(true);
    _next->setEnabled(false);
    connect(_next, &QAbstractButton::clicked, this, &ExamQuestionView::nextRequested);
    buttons->addWidget(_next, 1);
    column->addLayout(buttons);

    if (answer)
        setAnswer(*answer);
    setRemaining(remainingSeconds);
}

void ExamQuestionView::setRemaining(qint64 remainingSeconds)
{
    _countdown->setRemaining(remainingSeconds);
}

void ExamQuestionView::setAnswer(int option)
{
    if (QAbstractButton* row = _options->button(option))
        row->setChecked(true);
    _next->setEnabled(true);
}

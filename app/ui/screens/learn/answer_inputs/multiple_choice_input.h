#pragma once

#include "answer_input.h"

#include <QList>
#include <QStringList>

// One check row per option; the answer lists the ticked indices in the order
// they were ticked (unticking removes the first occurrence).
class MultipleChoiceInput : public AnswerInput {
    Q_OBJECT
public:
    explicit MultipleChoiceInput(const QStringList& options, QWidget* parent = nullptr);

private:
    void toggle(int row, bool ticked);

    QList<int> _chosen;
};

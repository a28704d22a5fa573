#pragma once

#include "answer_input.h"

#include <QList>
#include <QStringList>

class QWidget;

// The chosen order as numbered chips ("1. …", each removed by a press), then
// the items not chosen yet, in item order; pressing one appends it. The
// answer lists item indices in the chosen order.
class OrderingInput : public AnswerInput {
    Q_OBJECT
public:
    explicit OrderingInput(const QStringList& items, QWidget* parent = nullptr);

private:
    void choose(int item);
    void remove(int position);
    // Draws both groups again; focus goes to the chip at `focusName`.
    void rebuild(const QString& focusName = {});

    QStringList _items;
    QList<int> _chosen;
    QWidget* _chosenChips;
    QWidget* _remainingChips;
};

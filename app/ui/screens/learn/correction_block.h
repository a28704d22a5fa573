#pragma once

#include "core/content/exercise.h"
#include "core/exercise/exercise_engine.h"
#include "ui/kit/themed.h"

#include <QWidget>

#include <functional>

// The verdict after a validated answer: the framed verdict with the expected
// answer, the explanation when there is one, the source, and "Signaler un
// problème", which calls `report`.
class CorrectionBlock : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    CorrectionBlock(const Exercise& exercise, const EvalResult& result, std::function<void()> report,
                    QWidget* parent = nullptr);
};

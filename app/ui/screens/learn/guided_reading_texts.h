#pragma once

#include "core/content/practice_item.h"

#include <QString>

// What the guided-reading pages write for an item, widget-free.
namespace guided {

// "Difficulté : " and the difficulty as stored ("unrated" when the content gives none).
QString difficultyLine(const PracticeItem& item);
// The explained answer: the feedback, else the bare answer.
QString explainedAnswer(const PracticeItem& item);
// "Pages PDF : 3, 7", or empty without pages (the source block then reads as unavailable).
QString sourceText(const PracticeItem& item);

} // namespace guided

#pragma once

#include <QString>

// The one folding of the application: lower case, the accents of French
// folded, typographic apostrophes made plain, trimmed. Search, the texts filter
// and short-answer grading compare texts in this form.
QString normalizeText(const QString& text);

#pragma once

#include <QString>

// The avatar's text for a user name: its first two characters once trimmed,
// upper-cased; "?" for a blank name. A character is a code point, so a name
// starting with an emoji keeps its glyph whole.
QString initialsOfName(const QString& name);

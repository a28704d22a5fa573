#pragma once

class QWidget;

namespace ui {
class Card;
class Text;
} // namespace ui

// A card holding one row: `leading`, then `title` with `subtitle` below it,
// then `trailing`; any of leading, subtitle and trailing may be null.
ui::Card* cardRow(QWidget* leading, ui::Text* title, ui::Text* subtitle, QWidget* trailing);

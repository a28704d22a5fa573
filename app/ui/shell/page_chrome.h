#pragma once

class QAbstractButton;
class QWidget;

// The parts of a page's chrome that the shell acts on for every page.

// Marks the app bar of a page: a page's keyboard focus starts after it, on
// what the page is about, not on its back arrow.
void markAsAppBar(QWidget* appBar);

// Marks a page's back arrow, which Alt+Left and the mouse's back button press.
void markAsBackButton(QAbstractButton* button);

// Puts the keyboard focus where a page starts: on the page's focus proxy when
// it names one (QWidget::setFocusProxy, the hook of a page that knows
// better), else on the first widget of its tab chain outside its app bar,
// else on the first one in it.
void focusPageStart(QWidget* page);

// Presses the page's back arrow when it shows one; false when it has none.
bool pressBackButton(QWidget* page);

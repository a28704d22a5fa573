#pragma once

class ScreenTable;

// Registers every screen with its route. A route left out shows the
// not-found page until its screen is registered here.
void registerScreens(ScreenTable& screens);

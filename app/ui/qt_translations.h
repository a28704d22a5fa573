#pragma once

// Loads Qt’s own French texts (context menus, standard dialogs) once, so that the
// menus Qt makes read like the rest of the application. Does nothing when the
// system has no French Qt translation.
void installFrenchQtTranslations();

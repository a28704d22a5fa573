#pragma once

#include <QString>

// The locations the application navigates to, built in one place so no
// screen spells a path. Ids and query values are percent-encoded, as the
// router decodes them.
namespace RoutePaths {

QString home();
QString search();
// "/reference", with "?tab=" and the tab when one is given ("etats", "textes").
QString reference(const QString& tab = {});
// "/reference/accounts", with "?view=" and the view when one is given.
QString accounts(const QString& view = {});
QString account(const QString& id);
QString text(const QString& id);
QString statement(const QString& id);
QString learn();
QString newSession();
QString guidedReading(const QString& id);
QString profile();
// "/library", with "?tab=" and the tab when one is given ("favorites", "history").
QString library(const QString& tab = {});
QString help();

} // namespace RoutePaths

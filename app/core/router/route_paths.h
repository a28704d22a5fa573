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
QString guidedReading(const QString& id);
QString profile();
QString progress();
// "/library", with "?tab=" and the tab when one is given ("favorites", "history").
QString library(const QString& tab = {});
QString referral();
QString accountSecurity();
QString accessibility();
QString notifications();
QString privacy();
QString help();
// "/login", with "?returnTo=" and the path to go to once signed in, when one is given.
QString login(const QString& returnTo = {});
QString registration();
QString forgotPassword();
QString certification();
QString certificationExam();
QString certificatePreview();
QString certificate(const QString& id);
// The session setup in its mode that replays the exercises to review.
QString errorsSession();
// "/learn/session/<id>/question/<n>", n counted from 0.
QString sessionQuestion(const QString& sessionId, int n);
QString sessionResults(const QString& sessionId);
// "/learn/session/new", with "?mode=" and the mode when one is given.
QString newSession(const QString& mode = {});
QString guidedReadings();

} // namespace RoutePaths

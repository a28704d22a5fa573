/*
 * Records a reading page's history entry at most once per ReadingHistory object, and after a
 * zero-delay timer instead of at once.
 */
#include "reading_history.h"

#include "state/app_state_notifier.h"

#include <QTimer>

void ReadingHistory::recordOnce(QObject* page, AppStateNotifier& notifier, const QString& contentType,
                                const QString& id, const QString& title, const QString& number)
{
    if (_recorded)
        return;
    _recorded = true;
    // With `page` as context, the queued call is dropped if the page is deleted first; the strings
    // are copied, but `notifier` is held by reference.
    QTimer::singleShot(0, page, [&notifier, contentType, id, title, number] {
        notifier.addHistory(contentType, id, title, number);
    });
}

#pragma once

#include <QString>

class QObject;
class AppStateNotifier;

// The one history entry of a reading page: recorded after the frame that
// first shows the item, and never again while the page lives, whatever
// rebuilds it (a favourite, a theme change, a corpus reload).
class ReadingHistory {
public:
    void recordOnce(QObject* page, AppStateNotifier& notifier, const QString& contentType, const QString& id,
                    const QString& title, const QString& number = {});

private:
    bool _recorded = false;
};

#pragma once

#include "url_launcher.h"

#include <QList>

namespace fakes {

// Records every address it is asked to open; opens nothing.
class FakeUrlLauncher : public platform::UrlLauncher {
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

} // namespace fakes

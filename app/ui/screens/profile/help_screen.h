#pragma once

#include "ui/scaffold/page.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace platform {
class PackageInfo;
}

namespace ui {
class AsyncAction;
class ExpansionRow;
class ListRow;
} // namespace ui

// The page at "/profile/help": questions and answers (one open at a time),
// contact, web site and the application's version, asked for once per
// opening of the page.
class HelpScreen : public ui::Page {
    Q_OBJECT
public:
    explicit HelpScreen(Providers& providers, QWidget* parent = nullptr);

    // "1.2.0 (7)": the version and, in parentheses, the build number. Throws
    // when the package information cannot be read.
    static QCoro::Task<QString> _appVersionLabel(std::shared_ptr<platform::PackageInfo> info);

private:
    void toggleQuestion(int index);

    QList<ui::ExpansionRow*> _questions;
    // The open question, -1 when none is.
    int _open = -1;
    ui::ListRow* _version;
    ui::AsyncAction* _versionRead;
    ui::AsyncAction* _siteOpening;
};

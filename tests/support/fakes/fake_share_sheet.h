#pragma once

#include "share_sheet.h"

#include <QStringList>

namespace fakes {

// Records every text handed to it.
class FakeShareSheet : public platform::ShareSheet {
public:
    QCoro::Task<> shareText(const QString& text) override
    {
        shared.append(text);
        co_return;
    }
    QStringList shared;
};

} // namespace fakes

#pragma once

#include "clipboard.h"

namespace fakes {

// A clipboard of its own, apart from the system's.
class FakeClipboard : public platform::Clipboard {
public:
    void setText(const QString& text) override { _text = text; }
    QString text() const override { return _text; }

private:
    QString _text;
};

} // namespace fakes

/*
 * Declares a platform::Clipboard whose text is set and read through two overrides.
 */
#pragma once

#include "clipboard.h"

namespace plugins {

class SystemClipboard : public platform::Clipboard {
public:
    void setText(const QString& text) override;
    QString text() const override;
};

} // namespace plugins

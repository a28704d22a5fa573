/*
 * A platform clipboard for plain text that implementations set and read through two virtual calls.
 */
#pragma once

#include "platform_export.h"

#include <QString>

namespace platform {

class TALVORIN_PLATFORM_EXPORT Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

} // namespace platform

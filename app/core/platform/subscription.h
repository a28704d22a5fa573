#pragma once

#include "platform_export.h"

namespace platform {

// A live feed of values (sign-in changes, document snapshots). Destroying the
// handle ends the feed: no callback runs after the destructor returns.
class TALVORIN_PLATFORM_EXPORT Subscription {
public:
    virtual ~Subscription() = default;
};

} // namespace platform

#pragma once

namespace platform {

// A live feed of values (sign-in changes, document snapshots). Destroying the
// handle ends the feed: no callback runs after the destructor returns.
class Subscription {
public:
    virtual ~Subscription() = default;
};

} // namespace platform

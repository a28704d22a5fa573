#pragma once

struct RouteMatch;

// A page that can follow a new location of its own route in place: when the
// router goes to the path the page shows, with other query parameters, the
// page stays (keeping its state) and hears the new match here.
class RoutedPage {
public:
    virtual ~RoutedPage() = default;
    virtual void followRoute(const RouteMatch& match) = 0;
};

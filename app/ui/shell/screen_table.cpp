/*
 * Maps each route to a screen builder through the route's index in routeTable(), found by its
 * pattern, so a match's routeIndex finds its builder in one lookup.
 */
#include "screen_table.h"

#include <stdexcept>

void ScreenTable::registerScreen(const QString& pattern, ScreenBuilder builder)
{
    const auto& table = routeTable();
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (table[index].pattern == pattern) {
            _builders.insert(int(index), std::move(builder));
            return;
        }
    }
    throw std::invalid_argument("no route with the pattern " + pattern.toStdString());
}

const ScreenTable::ScreenBuilder* ScreenTable::screenBuilder(const RouteMatch& match) const
{
    const auto it = _builders.constFind(match.routeIndex);
    return it == _builders.cend() ? nullptr : &*it;
}

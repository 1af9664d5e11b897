#pragma once

#include <string>
#include <utility>

namespace Torvik::Aeloria {

/// The stored moment of one timed action.
struct TimeAction {
    TimeAction() = default;
    TimeAction(std::string actionKey, std::string moment)
        : key(std::move(actionKey)), value(std::move(moment)) {}

    std::string key;   ///< the action's name followed by "_time"
    std::string value; ///< the moment, local seconds since 1970 as decimal text

    template <class Visitor> void VisitFields(Visitor& v) {
        v("key", key);
        v("value", value);
    }
};

} // namespace Torvik::Aeloria

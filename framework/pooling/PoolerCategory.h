#pragma once

#include <string>
#include <utility>

namespace Torvik::Cistern {

/// A display group for the pools of one pooler.
struct PoolerCategory {
    PoolerCategory() = default;
    PoolerCategory(std::string _name, std::string _id) : name(std::move(_name)), id(std::move(_id)) {}

    /// Display name.
    std::string name;
    /// Unique id, made once when the category is authored; pools refer to it.
    std::string id;
};

} // namespace Torvik::Cistern

#pragma once

#include "engine/core/Result.h"
#include "engine/core/Template.h"
#include "framework/pooling/ObjectPooler.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Torvik::Cistern {

/// The pool configuration as authored: what `PoolersManager` is built with.
struct PoolConfig {
    bool dontDestroyOnloadPool = false;
    std::vector<std::shared_ptr<ObjectPooler>> poolers;

    /// Every pool key of the poolers of `target`.
    std::set<std::string> KeysOf(PoolerTarget target) const;
};

/// Finds the object template that a pool's "template" entry names; null when none has that name.
using TemplateResolver = std::function<eng::TemplatePtr(const std::string& templateName)>;

/// Reads the pool configuration file at `path` (named `shownName` in messages):
///     { "dontDestroyOnloadPool": false,
///       "poolers": [ { "id": "o-…", "target": "NONE",
///                      "categories": [ { "id": "c-…", "name": "Platforms" } ],
///                      "pools": [ { "id": "p-…", "poolName": "Small platform", "template": "…",
///                                   "startingQuantity": 10, "category": "c-…" } ] } ] }
/// Ids are made once when an entry is authored and never change; names are for people. Every id
/// must be unique, every category must name one of its pooler's categories and every template
/// must be known to `resolveTemplate`. On the first fault, refuses it with a message naming the
/// file, the entry and the reason, and leaves `out` untouched.
[[nodiscard]] eng::Check LoadPoolConfig(const std::filesystem::path& path, const std::string& shownName,
                                        const TemplateResolver& resolveTemplate, PoolConfig& out);

} // namespace Torvik::Cistern

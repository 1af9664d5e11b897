#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <string>
#include <utility>

namespace Torvik::Cistern {

/// One pool of a pooler: a key, the template its instances are made from, and how many are made
/// at start.
struct Pool {
    Pool() = default;
    /// Leaves the key `id` empty: keys are made once when a pool is authored, not here.
    Pool(std::string _poolName, eng::TemplatePtr _objectTemplate, eng::Ref<eng::GameObject> _startingParent,
         int _startingQuantity, std::string _category)
        : poolName(std::move(_poolName)), objectTemplate(std::move(_objectTemplate)),
          startingParent(_startingParent), startingQuantity(_startingQuantity),
          category(std::move(_category)) {}

    /// Display name.
    std::string poolName;
    /// The pool key: every request and every key field elsewhere holds this value.
    std::string id;
    /// What instances are made from; may be absent.
    eng::TemplatePtr objectTemplate;
    /// Parent of the instances made at start; the top level of the scene when absent.
    eng::Ref<eng::GameObject> startingParent;
    /// Instances made at start.
    int startingQuantity = 10;
    /// The id of one of the pooler's categories.
    std::string category;
};

} // namespace Torvik::Cistern

#pragma once

#include "framework/pooling/PooledObject.h"
#include "framework/pooling/PoolerTarget.h"

#include <utility>
#include <vector>

namespace Torvik::Cistern {

/// The pooled objects of one category. The list only refers to objects; the scene owns them.
using PooledObjects = std::vector<PooledObject>;

/// The manager's record of one configured pooler.
struct PoolerItem {
    PoolerItem() = default;
    PoolerItem(PoolerTarget _target, PooledObjects _pooledObjects)
        : target(_target), pooledObjects(std::move(_pooledObjects)) {}

    PoolerTarget target = PoolerTarget::NONE;
    PooledObjects pooledObjects;
};

} // namespace Torvik::Cistern

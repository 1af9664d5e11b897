#pragma once

#include "engine/core/Math.h"
#include "framework/pooling/Pool.h"
#include "framework/pooling/PoolerCategory.h"
#include "framework/pooling/PoolerItem.h"
#include "framework/pooling/PoolerTarget.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class Transform;
class World;
} // namespace eng

namespace Torvik::Cistern {

/// A configured pooler: the pools of one category, as authored in the pool configuration.
/// It keeps no objects itself; the manager hands it the category's list on every call.
class ObjectPooler {
public:
    /// Unique id of the pooler, made once when it is authored.
    std::string id;
    /// The category this pooler serves.
    PoolerTarget target = PoolerTarget::NONE;
    /// Display groups for the pools.
    std::vector<PoolerCategory> categories;
    /// The pools, in authored order.
    std::vector<Pool> pools;

    /// An active object of the pool keyed `poolId`: the oldest free instance in `pooledObjects`
    /// (activated first, then placed at local `position`, `rotation` degrees, and attached under
    /// `parentTransform` when given), else a new instance at world `position` appended to the list.
    /// Null when no pool has that key or a new instance is needed and the pool has no template.
    /// Logs nothing. Entries whose object the scene has destroyed are dropped from the list as
    /// the search passes them.
    eng::GameObject* Spawn(eng::World& world, PooledObjects& pooledObjects, const std::string& poolId,
                           eng::Vec2 position, float rotation, eng::Transform* parentTransform) const;
    /// Forgets every object in the list; the objects stay in the scene as they are.
    void ClearPooledObjects(PooledObjects& pooledObjects) const { pooledObjects.clear(); }
    /// Deactivates every object of the list that still exists, wherever it is attached.
    void BackToPools(const PooledObjects& pooledObjects) const;
    /// Whether one of `pools` has the key `id`.
    bool IsPoolerExist(const std::string& id) const { return FindPool(id) != nullptr; }
    /// Key → category name + "/" + pool name, for every pool with a non-empty key; a repeated
    /// key keeps the last pool's text.
    std::map<std::string, std::string> GetPoolIds() const;
    /// The name of the first category with that id; empty when there is none.
    std::string GetCategoryName(const std::string& id) const;
    /// The first pool keyed `id`, or null.
    const Pool* FindPool(const std::string& id) const;

private:
    /// The oldest free instance of `key`; drops the destroyed entries it passes.
    static eng::GameObject* TakeFree(PooledObjects& pooledObjects, const std::string& key);
};

} // namespace Torvik::Cistern

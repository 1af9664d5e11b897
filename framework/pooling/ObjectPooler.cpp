/*
 * Supplies game objects by pool key, reusing an inactive one before making another from the pool's
 * template. There is no separate free list: an object counts as free when its own active flag is
 * off, so deactivating it is what returns it. One list can mix the objects of several pools, and
 * the id in each object's Pooler marker tells them apart. The caller owns that list and passes it
 * to each call.
 */
#include "framework/pooling/ObjectPooler.h"

#include "engine/core/World.h"
#include "framework/pooling/Pooler.h"

namespace Torvik::Cistern {

eng::GameObject* ObjectPooler::Spawn(eng::World& world, PooledObjects& pooledObjects,
                                     const std::string& poolId, eng::Vec2 position, float rotation,
                                     eng::Transform* parentTransform) const {
    const Pool* pool = FindPool(poolId);
    if (!pool) {
        return nullptr;
    }
    if (eng::GameObject* reused = TakeFree(pooledObjects, pool->id)) {
        // Activated before it is moved: its enable reactions still see where it was.
        reused->SetActive(true);
        eng::Transform& transform = reused->GetTransform();
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
        // Without a parent argument a reused object stays under whatever parent it had.
        if (parentTransform) {
            transform.SetParent(parentTransform, false);
        }
        return reused;
    }
    if (!pool->objectTemplate) {
        return nullptr;
    }
    eng::GameObject& created = world.Instantiate(*pool->objectTemplate, position, rotation);
    // TakeFree matches on this marker's id, so an object without one would never be reused. A
    // marker that came with the template is left with the id it has.
    if (!created.GetComponent<Pooler>()) {
        created.AddComponent<Pooler>().id = pool->id;
    }
    // Appending keeps the list in order of creation, which is why the search from the front finds
    // the oldest instance.
    pooledObjects.emplace_back(created);
    return &created;
}

// With key "a" and a list of destroyed, active "a", inactive "b", inactive "a", the walk erases
// the first, passes the next two and returns the last.
eng::GameObject* ObjectPooler::TakeFree(PooledObjects& pooledObjects, const std::string& key) {
    for (auto it = pooledObjects.begin(); it != pooledObjects.end();) {
        PooledObject& entry = *it;
        eng::GameObject* object = entry.Get();
        // An instance the scene destroyed (every scene load does, unless the pool's objects
        // survive loads) is never handed out again; dropping it as the walk meets it keeps the
        // list from growing with each load.
        if (!object) {
            // Erasing invalidates `it`, so the walk goes on from the iterator that erase returns.
            it = pooledObjects.erase(it);
            continue;
        }
        // Stepping on here lets the checks below use `continue` freely; `entry` still refers to
        // the element just left.
        ++it;
        if (object->ActiveSelf()) {
            continue;
        }
        if (const Pooler* marker = entry.MarkerOf(*object); marker && marker->id == key) {
            return object;
        }
    }
    return nullptr;
}

// The list itself is unchanged, so the deactivated objects can be found again by the next Spawn.
void ObjectPooler::BackToPools(const PooledObjects& pooledObjects) const {
    for (const eng::Ref<eng::GameObject>& ref : pooledObjects) {
        if (eng::GameObject* object = ref.Get()) {
            object->SetActive(false);
        }
    }
}

std::map<std::string, std::string> ObjectPooler::GetPoolIds() const {
    std::map<std::string, std::string> ids;
    for (const Pool& pool : pools) {
        if (!pool.id.empty()) {
            // A pool "Small" in category "Platforms" gives "Platforms/Small"; an unknown category
            // id gives "/Small", as its name comes back empty.
            ids[pool.id] = GetCategoryName(pool.category) + "/" + pool.poolName;
        }
    }
    return ids;
}

std::string ObjectPooler::GetCategoryName(const std::string& id) const {
    for (const PoolerCategory& category : categories) {
        if (category.id == id) {
            return category.name;
        }
    }
    return {};
}

const Pool* ObjectPooler::FindPool(const std::string& id) const {
    for (const Pool& pool : pools) {
        if (pool.id == id) {
            return &pool;
        }
    }
    return nullptr;
}

} // namespace Torvik::Cistern

/*
 * Builds the pools when the manager wakes and then serves requests from them. `Init` turns each
 * configured pooler into a record in `m_items`, holding its target and a list of inactive, marked
 * instances. `Spawn` and the clearing and roll-back calls walk `objectPoolers`, find the matching
 * list by target through `GetPooleds`, and leave the work on that list to the `ObjectPooler`.
 * Failed lookups end in two warning helpers, one of which keeps a flag that a scene load resets.
 */
#include "framework/pooling/PoolersManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/pooling/Pooler.h"

#include <cmath>
#include <cstdint>

namespace Torvik::Cistern {

// `MakeSingleton` has to run before the test below, which relies on `Ins()` being settled.
void PoolersManager::Awake() {
    MakeSingleton(true);
    // A second manager destroys itself and must not build a second set of pools.
    if (Ins() == this) {
        Init();
    }
}

void PoolersManager::OnEnable() {
    // The world outlives its components, so `this` is safe until OnDisable removes the listener.
    m_sceneToken =
        GetWorld().onSceneLoaded.AddListener([this](const std::string&) { m_emptyKeyNoted = false; });
}

void PoolersManager::OnDisable() {
    GetWorld().onSceneLoaded.RemoveListener(m_sceneToken);
}

// Dropping the old records destroys nothing: instances from an earlier call stay in the scene, but
// no list refers to them. Null poolers get no record, so positions in `m_items` and
// `objectPoolers` can differ: poolers A, null, B give two records. That is why lookups go by
// target and not by index.
void PoolersManager::Init() {
    m_items.clear();
    for (const std::shared_ptr<ObjectPooler>& pooler : objectPoolers) {
        if (!pooler) {
            continue;
        }
        // This reference holds only until the next `emplace_back`, which may move the records, so
        // it must not be kept beyond this pass of the loop.
        PoolerItem& item = m_items.emplace_back(pooler->target, PooledObjects{});
        for (const Pool& pool : pooler->pools) {
            MakeStartingInstances(pool, item.pooledObjects);
        }
    }
}

void PoolersManager::MakeStartingInstances(const Pool& pool, PooledObjects& pooledObjects) {
    if (!pool.objectTemplate) {
        return;
    }
    eng::GameObject* parent = pool.startingParent.Get();
    for (int i = 0; i < pool.startingQuantity; ++i) {
        eng::GameObject& instance = GetWorld().Instantiate(*pool.objectTemplate, {}, 0.0f,
                                                           parent ? &parent->GetTransform() : nullptr);
        // A template may bring its own marker. It is overwritten rather than joined by a second
        // one, since `PooledObject::MarkerOf` reads the first marker of an object.
        Pooler* marker = instance.GetComponent<Pooler>();
        if (!marker) {
            marker = &instance.AddComponent<Pooler>();
        }
        marker->id = pool.id;
        // One instance is enough, as the others come from the same template under the same parent.
        // A pool with a starting quantity of 0 prepares nothing here.
        if (i == 0) {
            PrepareAnimations(instance);
        }
        instance.SetActive(false);
        // Added after the marker is in place, because the `PooledObject` constructor looks the
        // marker up and remembers it.
        pooledObjects.emplace_back(instance);
    }
}

void PoolersManager::PrepareAnimations(const eng::GameObject& instance) {
    eng::Renderer* renderer = GetWorld().FindService<eng::Renderer>();
    if (!renderer) {
        return;
    }
    const eng::Animator* animator = instance.GetComponent<eng::Animator>();
    const eng::SpriteRenderer* sprite = instance.GetComponent<eng::SpriteRenderer>();
    if (animator && sprite) {
        // Held long enough for a level to reach its first use; drawn, they stay as any picture.
        constexpr std::uint64_t kHeldFrames = 2 * 60 * 60;
        // Mirroring by a negative scale must not give a negative size: a 2 by 3 sprite at scale
        // (-1.5, 1) is prepared at 3 by 3.
        const eng::Vec2 scale = instance.GetTransform().LossyScale();
        const eng::Vec2 size{sprite->Size().x * std::abs(scale.x), sprite->Size().y * std::abs(scale.y)};
        // `kHeldFrames` comes to 7200 frames, two minutes at 60 frames per second.
        for (const eng::AnimationClip* clip : animator->Clips()) {
            for (const std::string& frame : clip->frames) {
                renderer->PrepareSpriteSizes(frame, size, size, kHeldFrames);
            }
        }
    }
    // Children are visited even when this object lacks an animator or sprite, so animated parts
    // deeper in the hierarchy are prepared too.
    for (const eng::Transform* child : instance.GetTransform().Children()) {
        PrepareAnimations(child->Owner());
    }
}

// Poolers of the category are tried in their configured order, and the first to return an object
// wins.
eng::GameObject* PoolersManager::Spawn(PoolerTarget target, const std::string& poolId, eng::Vec2 position,
                                       float rotation, eng::Transform* parentTransform) {
    bool hasPooler = false;
    for (const std::shared_ptr<ObjectPooler>& pooler : objectPoolers) {
        if (!pooler || pooler->target != target) {
            continue;
        }
        hasPooler = true;
        PooledObjects* pooledObjects = GetPooleds(target);
        // Happens when a pooler was added to `objectPoolers` after `Init` and its category has no
        // record yet.
        if (!pooledObjects) {
            continue;
        }
        eng::GameObject* spawned =
            pooler->Spawn(GetWorld(), *pooledObjects, poolId, position, rotation, parentTransform);
        if (spawned) {
            if (dontDestroyOnloadPool) {
                GetWorld().DontDestroyOnLoad(*spawned);
            }
            return spawned;
        }
    }
    // There is no return here, so a category without a pooler also goes through `WarnNoKey`.
    if (!hasPooler) {
        WarnNoPooler(target);
    }
    WarnNoKey(target, poolId);
    return nullptr;
}

eng::TemplatePtr PoolersManager::GetObjectTemplate(PoolerTarget target, const std::string& poolId) const {
    bool hasPooler = false;
    for (const std::shared_ptr<ObjectPooler>& pooler : objectPoolers) {
        if (!pooler || pooler->target != target) {
            continue;
        }
        hasPooler = true;
        // A pool found without a template does not end the search; a later pooler of the category
        // may still supply one.
        if (const Pool* pool = pooler->FindPool(poolId); pool && pool->objectTemplate) {
            return pool->objectTemplate;
        }
    }
    if (!hasPooler) {
        WarnNoPooler(target);
    }
    WarnNoKey(target, poolId);
    return nullptr;
}

// The pointer leads into `m_items`, so it must not be kept across a call to `Init`.
PooledObjects* PoolersManager::GetPooleds(PoolerTarget target) {
    for (PoolerItem& item : m_items) {
        if (item.target == target) {
            return &item.pooledObjects;
        }
    }
    return nullptr;
}

// Only the list is emptied; its record stays, so a later `Spawn` still finds a list to work with.
void PoolersManager::Clear(PoolerTarget target) {
    for (const std::shared_ptr<ObjectPooler>& pooler : objectPoolers) {
        if (!pooler || pooler->target != target) {
            continue;
        }
        if (PooledObjects* pooledObjects = GetPooleds(target)) {
            pooler->ClearPooledObjects(*pooledObjects);
        }
    }
}

void PoolersManager::ClearAll() {
    for (const std::shared_ptr<ObjectPooler>& pooler : objectPoolers) {
        if (pooler) {
            Clear(pooler->target);
        }
    }
}

void PoolersManager::RollBackAllToPools() {
    for (const std::shared_ptr<ObjectPooler>& pooler : objectPoolers) {
        if (!pooler) {
            continue;
        }
        // The list is passed as const: the objects change state, but the list keeps its entries.
        if (const PooledObjects* pooledObjects = GetPooleds(pooler->target)) {
            pooler->BackToPools(*pooledObjects);
        }
    }
}

void PoolersManager::WarnNoPooler(PoolerTarget target) {
    eng::Log::Warning("Pooler for " + std::string(PoolerTargetName(target)) +
                      " is Null.Please add it to Pooler Manager!.");
}

// One flag covers every category: after an empty key for `AI` is noted, one for `VFX` stays silent
// until the next scene load. The flag is mutable because the const `GetObjectTemplate` reports
// through here as well.
void PoolersManager::WarnNoKey(PoolerTarget target, const std::string& poolId) const {
    const std::string message =
        "Pool key does not exist in pooler for " + std::string(PoolerTargetName(target));
    if (!poolId.empty()) {
        eng::Log::Warning(message);
    } else if (!m_emptyKeyNoted) {
        m_emptyKeyNoted = true;
        eng::Log::Debug(message + " (an empty key; noted once per scene)");
    }
}

} // namespace Torvik::Cistern

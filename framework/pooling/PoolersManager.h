#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "framework/Singleton.h"
#include "framework/pooling/ObjectPooler.h"
#include "framework/pooling/PoolerItem.h"
#include "framework/pooling/PoolerTarget.h"

#include <memory>
#include <string>
#include <vector>

namespace Torvik::Cistern {

/// The one pool manager: builds the configured pools when it is created and hands out objects
/// by category and pool key. An object goes back to its pool by being deactivated; the manager
/// never destroys anything. It persists across scene loads.
///
/// Set `objectPoolers` (and `dontDestroyOnloadPool`) while the manager's object is being built
/// (`World::Build`): the pools are made when the manager wakes.
class PoolersManager : public Singleton<PoolersManager> {
public:
    /// Mark every handed-out object to survive scene loads.
    bool dontDestroyOnloadPool = false;
    /// The configured poolers, in order; null entries are skipped.
    std::vector<std::shared_ptr<ObjectPooler>> objectPoolers;

    /// Builds one record per present pooler and its starting instances (inactive, marked with
    /// their pool key). Runs when the manager wakes; calling it again starts over with new lists.
    void Init();
    /// An active object of pool `poolId` in category `target` at `position` (world units) with
    /// `rotation` (degrees), under `parentTransform` when given and the object is reused; null,
    /// with a warning, when no pooler of the category can serve the key.
    eng::GameObject* Spawn(PoolerTarget target, const std::string& poolId, eng::Vec2 position = {},
                           float rotation = 0.0f, eng::Transform* parentTransform = nullptr);
    /// The template of pool `poolId` in category `target`, creating nothing; null, with a
    /// warning, when there is none.
    eng::TemplatePtr GetObjectTemplate(PoolerTarget target, const std::string& poolId) const;
    /// The pooled objects of the first record of that category, or null.
    PooledObjects* GetPooleds(PoolerTarget target);
    /// Forgets the pooled objects of one category; they stay in the scene as they are.
    void Clear(PoolerTarget target);
    /// Forgets the pooled objects of every category.
    void ClearAll();
    /// Deactivates every pooled object of every category, wherever it is attached.
    void RollBackAllToPools();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MakeStartingInstances(const Pool& pool, PooledObjects& pooledObjects);
    /// Makes the pictures of every animation in `instance` at its sprites' sizes while the level
    /// loads, so that the first one handed out in play rasterises nothing.
    void PrepareAnimations(const eng::GameObject& instance);
    static void WarnNoPooler(PoolerTarget target);
    /// An unknown key is a content fault and warns every time. The empty key names no pool: a
    /// platform asks for it when the drawn enemy does not fit it, which the content does by
    /// design, so that is noted once per scene at debug level.
    void WarnNoKey(PoolerTarget target, const std::string& poolId) const;

    std::vector<PoolerItem> m_items;
    mutable bool m_emptyKeyNoted = false;
    eng::Event<const std::string&>::Token m_sceneToken = 0;
};

} // namespace Torvik::Cistern

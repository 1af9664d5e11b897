#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameEnums.h"
#include "game/world/FairStart.h"

#include <functional>
#include <optional>
#include <string>

namespace eng {
class GameObject;
class Random;
class World;
} // namespace eng

namespace Torvik::Aeloria {

class Breakable;
class Enemy;
class HozMovingController;
struct LevelDataSO;
struct SpawnItem;

/// A platform the player lands on. Each placement (`Init`) rolls its kind (plain, breakable or
/// moving), its score bonus, and whether it carries an enemy or an item on its spawn point.
class Platform : public eng::Component {
public:
    /// Score bonus bounds: `minScore` included, `maxScore` excluded.
    int minScore = 1;
    int maxScore = 2;
    /// The kind; rolled anew at every `Init`.
    GameObjectType type = GameObjectType::None;
    /// The size class, fixed by the template.
    PlatformSize size = PlatformSize::Small;
    /// Where an enemy or item is placed and attached; may be absent.
    eng::Ref<eng::GameObject> spawnPoint;
    eng::Ref<HozMovingController> hozMovingCtr;
    eng::Ref<Breakable> breakable;
    /// Pictures (paths in the content folder) that tell the kinds apart by shape as well as by
    /// tint, for players who cannot tell the tints apart: the plain slab, a cracked one and one
    /// with arrows. `Init` shows the rolled kind's; an empty path keeps the picture shown.
    std::string plainSp;
    std::string breakableSp;
    std::string movingSp;

    /// Sequence number within the run; set by the gameplay controller before `Init`.
    int Id() const { return m_id; }
    void SetId(int id) { m_id = id; }
    /// The base bonus times the level multiplier.
    int ScoreBonus() const;

    /// Makes the platform ready for a new placement, right after the pool has placed it.
    void Init();
    /// The reaction to a landing: a breakable platform breaks.
    void PlatformAction();
    /// Detaches and deactivates everything on the spawn point, so it returns to its pools.
    void Clear();
    /// The pool key of what the last `Init` placed on the spawn point (empty: nothing), and what
    /// it does to the player.
    const std::string& CarriedKey() const { return m_carried.key; }
    FairStart::Threat CarriedThreat() const { return m_carried.threat; }

    /// The placement rules: the pool key to request for a platform of `kind` and `platformSize`
    /// whose roll is `spawnRoll`, given the drawn item entry (or none); nothing when nothing is to
    /// be requested. An empty key is still requested (the pool manager warns about it).
    /// `random` picks among the level's enemies; `findEnemy` gives the `Enemy` of an enemy key's
    /// template, or null when the key has no template or the template has no enemy.
    struct EnemyLookup {
        bool hasTemplate = false;
        const Enemy* enemy = nullptr;
    };
    static std::optional<std::string>
    ChooseKey(GameObjectType kind, PlatformSize platformSize, float spawnRoll, const LevelDataSO& level,
              const struct SpawnItem* drawn, eng::Random& random,
              const std::function<EnemyLookup(const std::string&)>& findEnemy);

protected:
    void Awake() override;

private:
    /// Makes the pictures a platform that gives way trembles through, ahead of play.
    void PrepareTremble(const eng::SpriteRenderer& image);
    void ShowKindPicture(eng::SpriteRenderer& image) const;
    /// The definition the run places this platform from; null outside a run.
    static const LevelDataSO* PlacingLevel();
    /// The item entry for this placement: with a trap chance of the level's own, among its traps
    /// for that chance and among the other entries otherwise; else from the whole table.
    static const struct SpawnItem* DrawItem(const LevelDataSO& level, eng::Random& random);
    /// What the spawn point got: the key placed (empty: nothing) and what it does to the player.
    struct Carried {
        std::string key;
        FairStart::Threat threat = FairStart::Threat::Harmless;
    };
    Carried SpawnItem(const FairStart* fair);
    /// Whether the platform is plain and its mover, if any, stands still.
    bool IsPlainAndStill() const;
    EnemyLookup FindEnemy(const std::string& key) const;
    /// What an object of pool `key` does to the player, read from its template's tag.
    static FairStart::Threat ThreatOf(const std::string& key, eng::World& world);

    int m_id = 0;
    float m_spawnRate = 0.0f;
    int m_scoreBonus = 0;
    Carried m_carried;
    /// The platform's picture, found on its own object; its tint shows the kind.
    eng::Ref<eng::SpriteRenderer> m_sp;
};

} // namespace Torvik::Aeloria

/*
 * Readies a platform for each placement and decides what it carries. `Init` rolls the kind, makes
 * it plain in the opening climb, shows its picture and calls `SpawnItem`, which goes from
 * `DrawItem` through `ChooseKey` and the level's replacement to a fairness check and the pool.
 * `FindEnemy` and `ThreatOf` read pool templates, so a choice is judged before an object is taken.
 * The rolls share the layout random stream, so their number and order shape the layout that
 * follows.
 */
#include "game/world/Platform.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "framework/RandomStream.h"
#include "framework/pooling/PoolersManager.h"
#include "game/data/LevelDataSO.h"
#include "game/world/Breakable.h"
#include "game/world/Enemy.h"
#include "game/world/HazardCue.h"
#include "game/world/HozMovingController.h"
#include "game/world/ItemManager.h"
#include "game/world/WorldRun.h"

#include <algorithm>

namespace Torvik::Aeloria {
namespace {

template <class T> bool Contains(const std::vector<T>& values, T value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

void Platform::Awake() {
    // Each platform template carries its mover and its give-way behaviour on its own object.
    if (!hozMovingCtr) {
        hozMovingCtr = Owner().GetComponent<HozMovingController>();
    }
    if (!breakable) {
        breakable = Owner().GetComponent<Breakable>();
    }
    if (eng::SpriteRenderer* image = Owner().GetComponent<eng::SpriteRenderer>()) {
        m_sp = *image;
        PrepareTremble(*image);
    }
}

void Platform::PrepareTremble(const eng::SpriteRenderer& image) {
    // The pools make their platforms while the level loads: the trembling sizes of a platform
    // that gives way are made then, not when the first one shows. Already made, this only looks
    // them up.
    eng::Renderer* renderer = GetWorld().FindService<eng::Renderer>();
    if (renderer && !breakableSp.empty() && Owner().GetComponent<HazardCue>()) {
        constexpr std::uint64_t kHeldFrames = 5 * 60 * 60;
        HazardCue::PrepareMotion(*renderer, breakableSp, image.Size(), HazardCue::Motion::Tremble,
                                 kHeldFrames);
    }
}

int Platform::ScoreBonus() const {
    return m_scoreBonus * WorldRun::LevelMultiplier();
}

void Platform::Init() {
    eng::Random& random = GetWorld().GetRandom(RandomStream::Layout);
    // Kept for `ChooseKey`, which weighs it against the level's enemy rate. Moving this roll, or
    // another on this stream, changes the values the later ones get.
    m_spawnRate = random.Value();
    eng::SpriteRenderer* image = m_sp.Get();
    if (image) {
        image->color = eng::Color::White();
    }
    // `Range` leaves out its upper bound, so the enum's count itself is not rolled. The roll is
    // taken in the opening climb too, where its result is then replaced.
    type = static_cast<GameObjectType>(random.Range(0, EnumCount<GameObjectType>()));
    WorldRun* run = WorldRun::Current();
    FairStart* fair = run ? run->Fairness() : nullptr;
    // The opening climb is all plain and still, so nothing gives way or slides off under a new
    // player.
    const bool opening = fair && fair->InOpening(GetTransform().Position().y);
    if (opening) {
        type = GameObjectType::None;
        if (hozMovingCtr) {
            hozMovingCtr->SetCanMove(false);
        }
    }
    if (type == GameObjectType::Moving && hozMovingCtr) {
        hozMovingCtr->SetCanMove(true);
    } else if (type == GameObjectType::Breakable && image) {
        image->color = eng::Color::Grey();
    }
    if (image) {
        ShowKindPicture(*image);
    }
    // Needs the final kind and this placement's `m_spawnRate`, so it comes after both. `Placed`
    // hears of a bare platform too, as an empty key and a harmless threat.
    m_carried = SpawnItem(fair);
    if (fair) {
        fair->Placed(m_carried.key, m_carried.threat);
    }
    m_scoreBonus = random.Range(minScore, maxScore);
}

void Platform::ShowKindPicture(eng::SpriteRenderer& image) const {
    const std::string& picture = type == GameObjectType::Breakable ? breakableSp
                                 : type == GameObjectType::Moving  ? movingSp
                                                                   : plainSp;
    if (!picture.empty()) {
        image.SetImage(picture);
    }
}

const LevelDataSO* Platform::PlacingLevel() {
    const WorldRun* run = WorldRun::Current();
    return run ? run->LevelDefinition() : nullptr;
}

const struct SpawnItem* Platform::DrawItem(const LevelDataSO& level, eng::Random& random) {
    const ItemManager* items = ItemManager::Ins();
    if (!items) {
        return nullptr;
    }
    // Only a level that sets its own trap chance takes the extra roll, so other levels' draws stay.
    if (!level.trapSpawnRate || level.trapPools.empty()) {
        return items->spawnItem(random);
    }
    // With a trap chance of 0.25, a roll of 0.1 draws among the traps and a roll of 0.25 among the
    // rest. The trap side gives null when the table has no entry of those pools.
    return random.Value() < *level.trapSpawnRate ? items->spawnItemAmong(level.trapPools, random)
                                                 : items->spawnItemOutside(level.trapPools, random);
}

bool Platform::IsPlainAndStill() const {
    const HozMovingController* mover = hozMovingCtr.Get();
    return type == GameObjectType::None && !(mover && mover->CanMove());
}

// Reads the tag from the template's prototype, so nothing has to be spawned to judge it. A missing
// pool manager, template or prototype counts as harmless, as does a tag not named here.
FairStart::Threat Platform::ThreatOf(const std::string& key, eng::World& world) {
    const Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins();
    const eng::TemplatePtr tmpl =
        pools ? pools->GetObjectTemplate(Cistern::PoolerTarget::NONE, key) : nullptr;
    const eng::GameObject* root = tmpl ? tmpl->Prototype(world) : nullptr;
    if (!root) {
        return FairStart::Threat::Harmless;
    }
    if (root->CompareTag(ToString(GameTag::Enemy)) || root->CompareTag(ToString(GameTag::Trap))) {
        return FairStart::Threat::Deadly;
    }
    if (root->CompareTag(ToString(GameTag::Rocket)) || root->CompareTag(ToString(GameTag::Bouncer))) {
        return FairStart::Threat::Launcher;
    }
    return FairStart::Threat::Harmless;
}

Platform::Carried Platform::SpawnItem(const FairStart* fair) {
    const LevelDataSO* level = PlacingLevel();
    eng::GameObject* point = spawnPoint.Get();
    if (!point || !level || type == GameObjectType::Breakable) {
        return {};
    }
    eng::Random& random = GetWorld().GetRandom(RandomStream::Layout);
    // Drawn even when an enemy may be chosen, because `ChooseKey` checks this entry's sizes on
    // both paths. `struct` is needed since the method `SpawnItem` hides the type's name here.
    const struct SpawnItem* drawn = DrawItem(*level, random);
    const std::optional<std::string> key =
        ChooseKey(type, size, m_spawnRate, *level, drawn, random,
                  [this](const std::string& enemyKey) { return FindEnemy(enemyKey); });
    Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins();
    if (!key || !pools) {
        return {};
    }
    // The level may put another key in place of the chosen one, and an empty one leaves the
    // platform bare. The threat and the fairness check go by the replacement.
    const std::string& placing = level->ItemInPlaceOf(*key);
    if (placing.empty()) {
        return {};
    }
    const FairStart::Threat threat = ThreatOf(placing, GetWorld());
    // A danger held back leaves the platform bare rather than drawing again, so the layout's
    // draws stay the same count either way.
    if (fair && !fair->Allows(GetTransform().Position().y, IsPlainAndStill(), placing, threat)) {
        return {};
    }
    eng::GameObject* placed =
        pools->Spawn(Cistern::PoolerTarget::NONE, placing, point->GetTransform().Position());
    if (!placed) {
        return {};
    }
    // Attached so that it moves with the platform and `Clear` can find it; `true` keeps its world
    // position.
    placed->GetTransform().SetParent(&point->GetTransform(), true);
    return {placing, threat};
}

std::optional<std::string>
Platform::ChooseKey(GameObjectType kind, PlatformSize platformSize, float spawnRoll, const LevelDataSO& level,
                    const struct SpawnItem* drawn, eng::Random& random,
                    const std::function<EnemyLookup(const std::string&)>& findEnemy) {
    std::string key;
    // At an enemy rate of 0.3, a roll of 0.5 takes the drawn item, while a roll of 0.3 or less
    // tries an enemy.
    if (spawnRoll > level.enemySpawnRate) {
        if (!drawn) {
            return std::nullopt;
        }
        key = drawn->itemPool;
    } else {
        const std::string enemyKey = level.enemyPools.empty()
                                         ? std::string{}
                                         : level.enemyPools[static_cast<std::size_t>(
                                               random.Range(0, static_cast<int>(level.enemyPools.size())))];
        const EnemyLookup lookup = findEnemy(enemyKey);
        if (lookup.hasTemplate) {
            if (!lookup.enemy || lookup.enemy->platformTypes.empty()) {
                return std::nullopt;
            }
            // An enemy that doesn't suit this kind and size leaves `key` empty, which is a result
            // of its own and not the same as `nullopt`.
            if (Contains(lookup.enemy->platformTypes, kind) &&
                Contains(lookup.enemy->platformSizes, platformSize)) {
                key = enemyKey;
            }
        }
        // The size check below reads `drawn` on the enemy path as well, so a missing entry has to
        // end it here.
        if (!drawn) {
            return std::nullopt;
        }
    }
    if (!Contains(drawn->spawnOnSizes, platformSize)) {
        return std::nullopt;
    }
    return key;
}

Platform::EnemyLookup Platform::FindEnemy(const std::string& key) const {
    const Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins();
    const eng::TemplatePtr tmpl =
        pools ? pools->GetObjectTemplate(Cistern::PoolerTarget::NONE, key) : nullptr;
    if (!tmpl) {
        return {};
    }
    const eng::GameObject* root = tmpl->Prototype(GetWorld());
    if (!root) {
        // Not the same as having no template: `ChooseKey` returns nothing for this, but carries on
        // with an empty key when there is no template.
        return {true, nullptr};
    }
    const Enemy* enemy = root->GetComponent<Enemy>();
    if (!enemy && root->GetTransform().ChildCount() > 0) {
        enemy = root->GetTransform().Child(0).Owner().GetComponent<Enemy>();
    }
    return {true, enemy};
}

void Platform::PlatformAction() {
    // `Awake` looks for the `Breakable` whatever the kind, so the kind rolled by `Init` decides
    // whether it is used.
    if (type == GameObjectType::Breakable) {
        if (Breakable* give = breakable.Get()) {
            give->Break();
        }
    }
}

void Platform::Clear() {
    eng::GameObject* point = spawnPoint.Get();
    if (!point) {
        return;
    }
    eng::Transform& pointTransform = point->GetTransform();
    // Detaching shortens the child list, and the loop would not end without it. `m_carried` is
    // untouched, so `CarriedKey` still names the last placement until the next `Init`.
    while (pointTransform.ChildCount() > 0) {
        eng::GameObject& placed = pointTransform.Child(pointTransform.ChildCount() - 1).Owner();
        placed.GetTransform().SetParent(nullptr, true);
        placed.SetActive(false);
    }
}

} // namespace Torvik::Aeloria

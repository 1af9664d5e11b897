// The cost of handing out pooled objects, and of placing and clearing platforms.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/pooling/PoolersManager.h"
#include "game/GameLayers.h"
#include "game/data/GameData.h"
#include "game/run/LevelManager.h"
#include "game/world/Breakable.h"
#include "game/world/Collectable.h"
#include "game/world/HozMovingController.h"
#include "game/world/ItemManager.h"
#include "game/world/Platform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Torvik::Cistern::ObjectPooler;
using Torvik::Cistern::Pool;
using Torvik::Cistern::PoolersManager;
using Torvik::Cistern::PoolerTarget;

constexpr int kKeys = 20;
constexpr int kPerKey = 10;

std::string KeyOf(int index) {
    return "p-bench-" + std::to_string(index);
}

/// A manager holding `kKeys` pools of `kPerKey` empty objects each (200 in one list).
PoolersManager& MakeBenchManager(eng::World& world) {
    auto pooler = std::make_shared<ObjectPooler>();
    for (int key = 0; key < kKeys; ++key) {
        auto tmpl =
            eng::MakeTemplate(KeyOf(key), [](eng::World& w) -> eng::GameObject& { return w.CreateObject(); });
        Pool pool(KeyOf(key), tmpl, nullptr, kPerKey, "");
        pool.id = KeyOf(key);
        pooler->pools.push_back(pool);
    }
    PoolersManager* manager = nullptr;
    world.Build([&] {
        manager = &world.CreateObject("PoolersManager").AddComponent<PoolersManager>();
        manager->objectPoolers = {pooler};
    });
    return *manager;
}

// One request for the last key, whose free instances sit at the far end of the 200-object list,
// then giving it back: the worst case of the linear walk.
void BM_SpawnFromTwoHundredOfTwentyKeys(benchmark::State& state) {
    eng::World world;
    PoolersManager& manager = MakeBenchManager(world);
    const std::string key = KeyOf(kKeys - 1);
    for (auto _ : state) {
        eng::GameObject* object = manager.Spawn(PoolerTarget::NONE, key, {1.0f, 2.0f});
        benchmark::DoNotOptimize(object);
        object->SetActive(false);
    }
    state.counters["pooled"] = static_cast<double>(manager.GetPooleds(PoolerTarget::NONE)->size());
}
BENCHMARK(BM_SpawnFromTwoHundredOfTwentyKeys)->Unit(benchmark::kNanosecond);

// Every key handed out in turn while half of each key's instances are in use.
void BM_SpawnRoundRobinHalfInUse(benchmark::State& state) {
    eng::World world;
    PoolersManager& manager = MakeBenchManager(world);
    for (int key = 0; key < kKeys; ++key) {
        for (int i = 0; i < kPerKey / 2; ++i) {
            manager.Spawn(PoolerTarget::NONE, KeyOf(key));
        }
    }
    std::vector<std::string> keys;
    for (int key = 0; key < kKeys; ++key) {
        keys.push_back(KeyOf(key));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        eng::GameObject* object = manager.Spawn(PoolerTarget::NONE, keys[next]);
        benchmark::DoNotOptimize(object);
        object->SetActive(false);
        next = (next + 1) % keys.size();
    }
}
BENCHMARK(BM_SpawnRoundRobinHalfInUse)->Unit(benchmark::kNanosecond);

using namespace Torvik::Aeloria;

eng::TemplatePtr PlatformTemplate() {
    return eng::MakeTemplate("Platform", [](eng::World& w) -> eng::GameObject& {
        eng::GameObject& root = w.CreateObject("Platform");
        root.SetLayer(GameLayers::kPlatform);
        root.AddComponent<eng::Rigidbody2D>(eng::RigidbodyType2D::Kinematic);
        root.AddComponent<eng::BoxCollider2D>(eng::Vec2{2.6f, 0.37f});
        root.AddComponent<HozMovingController>();
        root.AddComponent<Breakable>();
        Platform& platform = root.AddComponent<Platform>();
        eng::GameObject& point = w.CreateObject("SpawnPoint");
        point.GetTransform().SetParent(&root.GetTransform(), false);
        platform.spawnPoint = point;
        return root;
    });
}

eng::TemplatePtr CoinTemplate() {
    return eng::MakeTemplate("Coin", [](eng::World& w) -> eng::GameObject& {
        eng::GameObject& root = w.CreateObject("Coin");
        root.SetLayer(GameLayers::kItem);
        root.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.53f, 0.53f}).SetTrigger(true);
        root.AddComponent<Coin>();
        return root;
    });
}

// A run's worth of platforms: each handed out, placed (kind, bonus, a coin on it), then cleared
// and given back, 1,000 per iteration, with the pools already warm. No enemies are drawn.
// Argument 0: no physics (the colliders stay inert); 1: a physics world, so every hand-out makes
// the platform's body and fixtures and every clear removes them, with one physics step per
// platform placed.
void BM_PlaceAndClearThousandPlatforms(benchmark::State& state) {
    eng::World world;
    const bool withPhysics = state.range(0) != 0;
    if (withPhysics) {
        GameLayers::ConfigureCollisionMatrix(world.AddService<eng::PhysicsWorld>());
    }
    auto pooler = std::make_shared<ObjectPooler>();
    Pool platforms("Platform", PlatformTemplate(), nullptr, 12, "");
    platforms.id = "p-platform";
    Pool coins("Coin", CoinTemplate(), nullptr, 12, "");
    coins.id = "p-coin";
    pooler->pools = {platforms, coins};
    auto level = std::make_shared<LevelDataSO>();
    world.Build([&] {
        world.CreateObject("GameData").AddComponent<GameData>();
        world.CreateObject("PoolersManager").AddComponent<PoolersManager>().objectPoolers = {pooler};
        world.CreateObject("ItemManager").AddComponent<ItemManager>().items = {
            {"p-coin", {PlatformSize::Small, PlatformSize::Big}, 1.0f}};
        LevelManager& levels = world.CreateObject("LevelManager").AddComponent<LevelManager>();
        levels.levels = {{level}};
    });
    PoolersManager& manager = *PoolersManager::Ins();
    constexpr int kOnScreen = 10;
    std::vector<Platform*> live;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            eng::GameObject* object =
                manager.Spawn(PoolerTarget::NONE, "p-platform", {0.0f, static_cast<float>(i)});
            Platform* platform = object->GetComponent<Platform>();
            platform->SetId(i);
            platform->Init();
            live.push_back(platform);
            if (withPhysics) {
                world.RunFrame(eng::Time::kFixedDeltaTime);
            }
            if (live.size() == kOnScreen) {
                live.front()->Clear();
                live.front()->Owner().SetActive(false);
                live.erase(live.begin());
            }
        }
    }
    state.counters["pooled"] = static_cast<double>(manager.GetPooleds(PoolerTarget::NONE)->size());
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PlaceAndClearThousandPlatforms)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

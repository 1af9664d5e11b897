// The cost of handing out pooled objects, and of placing and clearing platforms.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/pooling/PoolersManager.h"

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

} // namespace

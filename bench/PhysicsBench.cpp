/*
 * Measures what a fixed physics step costs in a crowded scene that never comes to rest. The
 * benchmark builds platforms, a floor and falling bodies, runs untimed steps until the bodies are
 * bouncing, then times one frame per iteration. Each body carries a component that relaunches it
 * on contact and counts the landing, and those counts become the reported landings per step, which
 * shows how much contact work the timing covers.
 */
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kBodyLayer = 8;
constexpr int kPlatformLayer = 9;

/// Bounces like the game's character: every landing sets a fixed upward speed.
class BouncingBody final : public eng::Component {
public:
    // Runs on from creation and is never reset, so a reader wanting one period must subtract an
    // earlier total.
    int landings = 0;

protected:
    void Awake() override { m_body = Owner().GetComponent<eng::Rigidbody2D>(); }
    void OnCollisionEnter2D(const eng::Collision2D&) override {
        ++landings;
        if (eng::Rigidbody2D* body = m_body.Get()) {
            // Sideways speed is kept and the upward speed is set outright, not added, so bounces
            // neither die out nor build up however hard the landing.
            body->SetVelocity({body->Velocity().x, 8.0f});
        }
    }

private:
    eng::Ref<eng::Rigidbody2D> m_body;
};

/// One fixed step (FixedUpdate, the Box2D step, write-back, contact dispatch) with 200 dynamic
/// bodies bouncing on 12 static platforms over a floor; bodies pass through each other, as in the game.
void BM_PhysicsStep200Bodies(benchmark::State& state) {
    eng::World world(7);
    eng::PhysicsWorld& physics = world.AddService<eng::PhysicsWorld>();
    physics.SetLayerCollision(kBodyLayer, kBodyLayer, false);
    for (int i = 0; i < 12; ++i) {
        eng::GameObject& platform = world.CreateObject("platform");
        platform.SetLayer(kPlatformLayer);
        // Lays out a grid of four columns and three rows: x is -7.5, -2.5, 2.5 or 7.5 and y is 0,
        // 4 or 8. Platform 6, for example, lands at (2.5, 4).
        platform.GetTransform().SetPosition(
            {static_cast<float>(i % 4) * 5.0f - 7.5f, static_cast<float>(i / 4) * 4.0f});
        platform.AddComponent<eng::BoxCollider2D>(eng::Vec2{4.0f, 0.5f});
    }
    eng::GameObject& floor = world.CreateObject("floor");
    floor.SetLayer(kPlatformLayer);
    floor.GetTransform().SetPosition({0.0f, -3.0f});
    floor.AddComponent<eng::BoxCollider2D>(eng::Vec2{30.0f, 1.0f});
    std::vector<BouncingBody*> bodies;
    for (int i = 0; i < 200; ++i) {
        eng::GameObject& body = world.CreateObject("body");
        body.SetLayer(kBodyLayer);
        body.GetTransform().SetPosition(
            {world.GetRandom(0u).Range(-9.0f, 9.0f), world.GetRandom(0u).Range(1.0f, 12.0f)});
        // Even bodies are circles and odd ones boxes, 100 of each, so both shapes weigh equally in
        // the result.
        if (i % 2 == 0) {
            body.AddComponent<eng::CircleCollider2D>(0.3f);
        } else {
            body.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.5f, 0.7f});
        }
        // Added ahead of BouncingBody, whose Awake looks the rigidbody up on the same object;
        // without it no landing would relaunch the body.
        body.AddComponent<eng::Rigidbody2D>();
        bodies.push_back(&body.AddComponent<BouncingBody>());
    }
    // Let them settle into bouncing before measuring.
    for (int i = 0; i < 100; ++i) {
        world.RunFrame(eng::Time::kFixedDeltaTime);
    }
    int landingsBefore = 0;
    for (const BouncingBody* bouncing : bodies) {
        landingsBefore += bouncing->landings;
    }
    for (auto _ : state) {
        world.RunFrame(eng::Time::kFixedDeltaTime);
    }
    // Starting from the negated earlier total leaves only landings made during timing: 900 before
    // and 1500 after give 600, which over 300 iterations reports 2 per step.
    int landings = -landingsBefore;
    for (const BouncingBody* bouncing : bodies) {
        landings += bouncing->landings;
    }
    state.counters["landings/step"] =
        benchmark::Counter(static_cast<double>(landings) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond);

} // namespace

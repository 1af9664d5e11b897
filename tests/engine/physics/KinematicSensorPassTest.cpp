/*
 * Plays small scenes of static and kinematic colliders and compares the whole record of trigger
 * events with an expected list, order included. SensorScene::Make gives each object a SharedLog;
 * Run advances the step counter, lets the scene change something, then runs one frame, in which
 * the hooks write to the one journal. Both objects of a pair log for themselves, so a single
 * meeting shows as two lines, each naming its hearer first. A change in step length or visiting
 * order can therefore upset the expected lists.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng::test {
namespace {

/// Notes every trigger hook of its object into one journal shared by the scene, as
/// "step hearer enter|exit other", so that the order across objects shows.
class SharedLog : public Component {
public:
    // Holding the counter by reference lets a note carry the step in which its hook runs, not the
    // one in which the component was added.
    SharedLog(Journal& journal, const int& step) : m_journal(journal), m_step(step) {}

protected:
    void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }

private:
    void Note(const char* what, const Collider2D& other) {
        m_journal.push_back(std::to_string(m_step) + " " + Owner().Name() + " " + what + " " +
                            other.Owner().Name());
    }
    Journal& m_journal;
    const int& m_step;
};

/// A scene of static and kinematic colliders, stepped by hand; `during` runs before each step.
struct SensorScene {
    World world;
    // Must stay below world, as its initialiser adds the service to it.
    PhysicsWorld& physics = world.AddService<PhysicsWorld>();
    Journal journal;
    int step = 0;

    // Leaving out body gives a collider with no Rigidbody2D, the static kind in these scenes, and
    // velocity is then ignored.
    GameObject& Make(const std::string& name, Vec2 position, Vec2 size, bool trigger,
                     std::optional<RigidbodyType2D> body = std::nullopt, Vec2 velocity = {}) {
        GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider2D>(size).SetTrigger(trigger);
        if (body) {
            object.AddComponent<Rigidbody2D>(*body).SetVelocity(velocity);
        }
        object.AddComponent<SharedLog>(journal, step);
        return object;
    }
    void Run(int steps, const std::function<void(SensorScene&)>& during = {}) {
        for (int i = 0; i < steps; ++i) {
            // Counted before during runs, so that the change, the frame and its notes share one
            // number; the first step is 1.
            ++step;
            if (during) {
                during(*this);
            }
            world.RunFrame(Time::kFixedDeltaTime);
        }
    }
};

constexpr auto kKinematic = RigidbodyType2D::Kinematic;

// Each case's events are those the pass gave when it still queried the broad phase from every
// kinematic fixture: the same pairs, in the same order, at the same steps.
TEST(KinematicSensorPass, GivesTheSameEventsInTheSameOrderAsAQueryFromEveryKinematicFixture) {
    struct Case {
        const char* name;
        std::function<void(SensorScene&)> play;
        Journal expected;
    };
    const Case cases[] = {
        {"a moving trigger meets still platforms two at a time",
         [](SensorScene& s) {
             s.Make("left1", {-1, 2}, {1.5f, 0.5f}, false);
             s.Make("right1", {1, 2}, {1.5f, 0.5f}, false, kKinematic);
             s.Make("left2", {-1, 4}, {1.5f, 0.5f}, false, kKinematic);
             s.Make("right2", {1, 4}, {1.5f, 0.5f}, false);
             // The area meets a platform when their centres come within about 0.5 + 0.25 = 0.75 in
             // height. If a step lasts 0.02 s, it climbs 0.12 each time: after 11 steps it is at
             // 1.32, 0.68 below the platforms at 2, and enters; after 24 it is at 2.88, 0.88 above
             // them, and has left.
             s.Make("area", {0, 0}, {4, 1}, true, kKinematic, {0, 6});
             s.Run(60);
         },
         {"11 area enter right1", "11 right1 enter area", "11 area enter left1", "11 left1 enter area",
          "24 area exit right1", "24 right1 exit area", "24 area exit left1", "24 left1 exit area",
          "27 area enter right2", "27 right2 enter area", "27 area enter left2", "27 left2 enter area",
          "40 area exit right2", "40 right2 exit area", "40 area exit left2", "40 left2 exit area"}},
        {"a solid kinematic platform crosses three still triggers at once, then one",
         [](SensorScene& s) {
             s.Make("middle", {0, 0}, {1, 1}, true, kKinematic);
             s.Make("lower", {0, -0.3f}, {1, 1}, true);
             s.Make("upper", {0, 0.3f}, {1, 1}, true, kKinematic);
             s.Make("alone", {4, 0}, {1, 1}, true);
             s.Make("platform", {-3, 0}, {1, 1}, false, kKinematic, {6, 0});
             // This one and "lower" overlap as well, 0.9 apart with heights of 1, but neither has
             // a body, so the list holds no event between them.
             s.Make("top", {0, 0.6f}, {1, 1}, true);
             s.Run(80);
         },
         {"1 upper enter top",       "1 top enter upper",        "1 upper enter middle",
          "1 middle enter upper",    "1 upper enter lower",      "1 lower enter upper",
          "1 middle enter top",      "1 top enter middle",       "1 middle enter lower",
          "1 lower enter middle",    "17 platform enter middle", "17 middle enter platform",
          "17 platform enter upper", "17 upper enter platform",  "17 platform enter top",
          "17 top enter platform",   "17 platform enter lower",  "17 lower enter platform",
          "34 platform exit upper",  "34 upper exit platform",   "34 platform exit middle",
          "34 middle exit platform", "34 platform exit top",     "34 top exit platform",
          "34 platform exit lower",  "34 lower exit platform",   "50 platform enter alone",
          "50 alone enter platform", "67 platform exit alone",   "67 alone exit platform"}},
        {"two kinematic triggers cross, each sensing the other",
         [](SensorScene& s) {
             s.Make("rising", {0, -2}, {1, 1}, true, kKinematic, {0, 4});
             // The two start equally far from the post and move equally fast, so both reach it in
             // step 16, and they meet each other in step 19. With events falling in the same step,
             // the list also pins down that falling is reported before rising.
             s.Make("falling", {0, 2}, {1, 1}, true, kKinematic, {0, -4});
             s.Make("post", {0, 0}, {0.5f, 0.5f}, false);
             s.Run(70);
         },
         {"16 falling enter post", "16 post enter falling", "16 rising enter post", "16 post enter rising",
          "19 falling enter rising", "19 rising enter falling", "32 falling exit rising",
          "32 rising exit falling", "35 falling exit post", "35 post exit falling", "35 rising exit post",
          "35 post exit rising"}},
        {"nothing moves while a shape shrinks out of a trigger and grows back",
         [](SensorScene& s) {
             // The platform shrinks by less than its broad-phase margin: the boxes still meet.
             GameObject& platform = s.Make("platform", {0, 0}, {4, 1}, false, kKinematic);
             s.Make("pickup", {2.2f, 0}, {0.5f, 0.5f}, true, kKinematic);
             s.Make("zone", {-2.2f, 0}, {0.5f, 0.5f}, true);
             s.Run(3);
             // The platform's right side moves from 2 to 1.9 while the pickup begins at 1.95, so
             // the shapes part by 0.05 although no body has moved. Step 4 must therefore bring
             // exits, and step 7, after the size is restored, new enters.
             platform.GetComponent<BoxCollider2D>()->SetSize({3.8f, 1});
             s.Run(3);
             platform.GetComponent<BoxCollider2D>()->SetSize({4, 1});
             s.Run(3);
         },
         {"1 pickup enter platform", "1 platform enter pickup", "1 platform enter zone",
          "1 zone enter platform", "4 pickup exit platform", "4 platform exit pickup", "4 platform exit zone",
          "4 zone exit platform", "7 pickup enter platform", "7 platform enter pickup",
          "7 platform enter zone", "7 zone enter platform"}},
        {"still triggers and a platform carried in and out by its transform",
         [](SensorScene& s) {
             s.Make("gate", {0, 0}, {1, 1}, true, kKinematic);
             // Gate and flag overlap throughout, so they enter each other once in step 1 and never
             // exit.
             s.Make("flag", {0.5f, 0}, {1, 1}, true);
             GameObject& crate = s.Make("crate", {5, 0}, {1, 1}, false, kKinematic);
             s.Run(12, [&crate](SensorScene& scene) {
                 // True in steps 1, 4, 5, 8, 9 and 12, when the crate sits at 0.25 and overlaps
                 // both triggers; in the others it is out of reach at 5. Arriving in step 4 and
                 // staying for step 5 must give one enter, not two.
                 const float x = scene.step % 4 < 2 ? 0.25f : 5.0f;
                 crate.GetTransform().SetPosition({x, 0});
             });
         },
         {"1 crate enter flag",  "1 flag enter crate", "1 crate enter gate",  "1 gate enter crate",
          "1 gate enter flag",   "1 flag enter gate",  "2 crate exit flag",   "2 flag exit crate",
          "2 crate exit gate",   "2 gate exit crate",  "4 crate enter flag",  "4 flag enter crate",
          "4 crate enter gate",  "4 gate enter crate", "6 crate exit flag",   "6 flag exit crate",
          "6 crate exit gate",   "6 gate exit crate",  "8 crate enter flag",  "8 flag enter crate",
          "8 crate enter gate",  "8 gate enter crate", "10 crate exit flag",  "10 flag exit crate",
          "10 crate exit gate",  "10 gate exit crate", "12 crate enter flag", "12 flag enter crate",
          "12 crate enter gate", "12 gate enter crate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so the step count starts at 0 and no objects or notes carry
        // over.
        SensorScene scene;
        c.play(scene);
        EXPECT_EQ(scene.journal, c.expected);
    }
}

} // namespace
} // namespace eng::test

/*
 * Checks how singletons register, persist and give way to one another, and when scheduled tasks
 * run. The singleton tests build worlds whose objects carry a manager, then step frames, because
 * an object marked for destruction is removed only later. The timer tests schedule tasks for an
 * owner component and step frames of 0.1 s around the delay.
 */
#include "framework/Singleton.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

namespace Torvik {
namespace {

// Keeps the inherited Awake, so its instance survives a scene load.
struct Persistent : Singleton<Persistent> {};

struct SceneLocal : Singleton<SceneLocal> {
    // Passing false registers the instance without making it outlive its scene.
    void Awake() override { MakeSingleton(false); }
};

struct Owner : eng::Component {};

TEST(Singleton, ASecondInstanceDestroysItsOwnSceneObject) {
    eng::World world;
    eng::GameObject& first = world.CreateObject("first");
    Persistent& registered = first.AddComponent<Persistent>();
    eng::GameObject& second = world.CreateObject("second");
    second.AddComponent<Persistent>();
    // The reference `second` is no longer usable once the object is gone, so the check after the
    // frame goes through this handle.
    eng::Ref<eng::GameObject> secondRef(second);

    EXPECT_EQ(Persistent::Ins(), &registered);
    EXPECT_TRUE(second.IsDestroying());
    world.RunFrame(0.016);
    EXPECT_FALSE(secondRef.IsAlive());
    EXPECT_EQ(Persistent::Ins(), &registered);
}

TEST(Singleton, PersistingManagersSurviveALoadAndTheMenuCopyDestroysItself) {
    eng::World world;
    // The scene makes both managers on every load, so a second load produces a surplus GameData
    // next to the one that persisted.
    world.RegisterScene("Menu", [](eng::World& w) {
        w.CreateObject("GameData").AddComponent<Persistent>();
        w.CreateObject("GUIManager").AddComponent<SceneLocal>();
    });
    world.LoadSceneNow("Menu");
    Persistent* persistent = Persistent::Ins();
    SceneLocal* firstLocal = SceneLocal::Ins();
    ASSERT_TRUE(persistent && firstLocal);

    world.LoadScene("Menu");
    // Two frames let the requested load happen and the surplus copy be removed.
    world.RunFrame(0.016);
    world.RunFrame(0.016);
    EXPECT_EQ(Persistent::Ins(), persistent) << "the first instance stays";
    ASSERT_NE(SceneLocal::Ins(), nullptr) << "a scene-local manager registers again after a load";
    EXPECT_NE(SceneLocal::Ins(), firstLocal);
    int copies = 0;
    for (const auto& object : world.Objects()) {
        copies += object->Name() == "GameData";
    }
    EXPECT_EQ(copies, 1);
}

TEST(Timer, ScheduleRunsBeforeAtOnceAndTheTaskOnTime) {
    struct Case {
        const char* what;
        float timeScale;
        bool unscaled;
        bool expectTask;
    };
    // At time scale 0 game time stands still, so a task on game time never falls due while one on
    // real time still does.
    const Case cases[] = {
        {"game time", 1.0f, false, true},
        {"game time at time scale 0", 0.0f, false, false},
        {"real time at time scale 0", 0.0f, true, true},
    };
    for (const Case& c : cases) {
        eng::World world;
        Owner& owner = world.CreateObject().AddComponent<Owner>();
        bool before = false;
        bool task = false;
        world.SetTimeScale(c.timeScale);
        Timer::Schedule(
            owner, 1.0f, [&] { task = true; }, [&] { before = true; }, c.unscaled);
        // No frame has run yet, so this callback must have been called inside Schedule.
        EXPECT_TRUE(before) << c.what;
        EXPECT_EQ(Timer::LastOwner(), &owner);
        // Nine frames make 0.9 s, short of the 1 s delay. Two more make 1.1 s, which leaves a
        // frame of slack for rounding in the summed steps.
        for (int i = 0; i < 9; ++i) {
            world.RunFrame(0.1);
        }
        EXPECT_FALSE(task) << c.what << ": not before the delay";
        for (int i = 0; i < 2; ++i) {
            world.RunFrame(0.1);
        }
        EXPECT_EQ(task, c.expectTask) << c.what;
    }
}

TEST(Timer, ATaskWhoseOwnerIsDestroyedFirstNeverRuns) {
    eng::World world;
    eng::GameObject& object = world.CreateObject();
    bool task = false;
    Timer::Schedule(object.AddComponent<Owner>(), 0.5f, [&] { task = true; });
    world.Destroy(object);
    // Ten frames make 1 s, twice the delay, so the task would have run if its owner still counted.
    for (int i = 0; i < 10; ++i) {
        world.RunFrame(0.1);
    }
    EXPECT_FALSE(task);
}

} // namespace
} // namespace Torvik

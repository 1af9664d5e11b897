/*
 * Checks work that a component schedules on its world: coroutines begun with StartRoutine and
 * delayed calls made with Invoke. Time moves only through RunFrame, which is given the elapsed
 * seconds and resumes what has come due. Both kinds of work return a RoutineId for stopping them
 * early, and both are dropped when their owner is destroyed or deactivated.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct Counter : Component {
    std::vector<std::string> steps;

    // Notes a step after each wait, so the last entry tells how far the routine got.
    Routine Steps() {
        steps.push_back("begin");
        co_await WaitSeconds(0.2);
        steps.push_back("after game time");
        co_await WaitRealSeconds(0.2);
        steps.push_back("after real time");
        co_await NextFrame();
        steps.push_back("next frame");
    }
};

TEST(Routines, RunAtOnceToTheFirstWaitThenStepWithTime) {
    World world;
    Counter& counter = world.CreateObject().AddComponent<Counter>();
    counter.StartRoutine(counter.Steps());
    EXPECT_EQ(counter.steps, (std::vector<std::string>{"begin"}));

    world.RunFrame(0.05);
    EXPECT_EQ(counter.steps.size(), 1u) << "0.05 s of 0.2 s";
    // 0.05 + 0.15 completes the 0.2 s wait. The real-time wait starts only now, so it needs a
    // further 0.2 s.
    world.RunFrame(0.15);
    EXPECT_EQ(counter.steps.back(), "after game time");
    world.RunFrame(0.2);
    EXPECT_EQ(counter.steps.back(), "after real time");
    // A frame of zero length still counts as the next frame.
    world.RunFrame(0.0);
    EXPECT_EQ(counter.steps.back(), "next frame");
    EXPECT_EQ(world.PendingTaskCount(), 0u);
}

TEST(Routines, GameTimeStopsAtTimeScaleZeroButRealTimeDoesNot) {
    World world;
    Counter& counter = world.CreateObject().AddComponent<Counter>();
    bool gameCall = false;
    bool realCall = false;
    counter.Invoke([&] { gameCall = true; }, 0.5);
    // The third argument makes the delay count real time.
    counter.Invoke([&] { realCall = true; }, 0.5, true);
    world.SetTimeScale(0.0f);
    // Ten real seconds pass, twenty times the delay, while game time stands still.
    for (int i = 0; i < 100; ++i) {
        world.RunFrame(0.1);
    }
    EXPECT_FALSE(gameCall);
    EXPECT_TRUE(realCall);
    world.SetTimeScale(1.0f);
    for (int i = 0; i < 5; ++i) {
        world.RunFrame(0.1);
    }
    EXPECT_TRUE(gameCall);
}

TEST(Routines, DelayedCallsAreDroppedWithTheirOwner) {
    struct Case {
        const char* what;
        void (*before)(World&, GameObject&);
    };
    // The last row switches the object off and on before a frame runs: deactivation itself drops
    // the calls, and reactivation does not bring them back.
    const Case cases[] = {
        {"destroyed", [](World& w, GameObject& o) { w.Destroy(o); }},
        {"deactivated", [](World&, GameObject& o) { o.SetActive(false); }},
        {"deactivated and back", [](World&, GameObject& o) { o.SetActive(false), o.SetActive(true); }},
    };
    for (const Case& c : cases) {
        World world;
        GameObject& object = world.CreateObject();
        Counter& counter = object.AddComponent<Counter>();
        bool called = false;
        counter.Invoke([&] { called = true; }, 0.1);
        counter.StartRoutine(counter.Steps());
        c.before(world, object);
        // Two seconds in all, far past the 0.1 s delay, so a surviving call would have fired.
        for (int i = 0; i < 20; ++i) {
            world.RunFrame(0.1);
        }
        EXPECT_FALSE(called) << c.what;
        EXPECT_EQ(world.PendingTaskCount(), 0u) << c.what;
    }
}

TEST(Routines, StopAndCancelByIdLeaveOthersRunning) {
    World world;
    Counter& counter = world.CreateObject().AddComponent<Counter>();
    // The two calls add 1 and 10, so the sum tells which of them ran: 10 means only the second.
    int calls = 0;
    const RoutineId first = counter.Invoke([&] { calls += 1; }, 0.1);
    counter.Invoke([&] { calls += 10; }, 0.1);
    const RoutineId routine = counter.StartRoutine(counter.Steps());
    counter.CancelInvoke(first);
    counter.StopRoutine(routine);
    counter.StopRoutine(RoutineId{999}); // unknown ids are ignored
    world.RunFrame(0.3);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(counter.steps, (std::vector<std::string>{"begin"}));
}

TEST(Routines, ARoutineCanStopItself) {
    struct SelfStopper : Component {
        RoutineId id;
        int ticks = 0;
        // StopRoutine is called from inside the running coroutine, which carries on to its next
        // wait and is not resumed from there, so ticks stays at 3 for the remaining frames.
        Routine Loop() {
            while (true) {
                co_await NextFrame();
                if (++ticks == 3) {
                    StopRoutine(id);
                }
            }
        }
    };
    World world;
    SelfStopper& stopper = world.CreateObject().AddComponent<SelfStopper>();
    // The routine runs to its first wait before id is assigned. That works because id is first
    // read after a later frame has resumed it.
    stopper.id = stopper.StartRoutine(stopper.Loop());
    for (int i = 0; i < 10; ++i) {
        world.RunFrame(0.016);
    }
    EXPECT_EQ(stopper.ticks, 3);
}

} // namespace
} // namespace eng

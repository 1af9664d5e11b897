/*
 * Checks when the world calls component hooks and when it really removes objects, by running it
 * frame by frame. Most tests attach a Recorder that writes to a local Journal, act on the object
 * and compare the whole vector, so a missing, extra or misplaced hook fails alike. Handles and
 * lookups show the other half of the contract: destruction is first requested and then carried out
 * by a RunFrame.
 */
#include "engine/core/World.h"
#include "tests/engine/core/TestComponents.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using test::Recorder;
using Journal = std::vector<std::string>;
constexpr double kFrame = 1.0 / 60.0;

TEST(WorldLifecycle, HooksRunInOrderAndStartJustBeforeTheFirstUpdate) {
    Journal journal; // outlives the world, whose shutdown still records
    World world;
    GameObject& object = world.CreateObject("a");
    object.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));

    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    // Switching off and on again repeats OnDisable and OnEnable but neither Awake nor Start, as
    // the expected journal below shows.
    object.SetActive(false);
    object.SetActive(true);
    world.Destroy(object);
    EXPECT_TRUE(world.FindObject("a")) << "destruction waits for the end of the frame";
    world.RunFrame(kFrame);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnEnable",
                                "a.OnDisable", "a.OnDestroy"}));
}

TEST(WorldLifecycle, ABuildWakesComponentsOnlyOnceTheWholeTreeExists) {
    Journal journal; // outlives the world, whose shutdown still records
    World world;
    world.Build([&] {
        GameObject& parent = world.CreateObject("parent");
        parent.AddComponent<Recorder>(journal, "parent");
        GameObject& child = world.CreateObject("child");
        child.GetTransform().SetParent(&parent.GetTransform());
        child.AddComponent<Recorder>(journal, "child");
        GameObject& hidden = world.CreateObject("hidden");
        // Switched off before its component is added, so the end of the build finds it inactive
        // and holds back Awake as well as OnEnable.
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>(journal, "hidden");
        EXPECT_TRUE(journal.empty());
    });
    // Awake and OnEnable come in pairs, parent before child, rather than all Awakes first.
    EXPECT_EQ(journal, (Journal{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));

    journal.clear();
    ASSERT_NE(world.FindObject("parent"), nullptr);
    for (const auto& object : world.Objects()) {
        if (object->Name() == "hidden") {
            object->SetActive(true);
        }
    }
    EXPECT_EQ(journal, (Journal{"hidden.Awake", "hidden.OnEnable"}))
        << "an inactive object wakes when first activated";
}

TEST(WorldLifecycle, DeactivatingAParentDisablesTheWholeHierarchy) {
    Journal journal; // outlives the world, whose shutdown still records
    World world;
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.AddComponent<Recorder>(journal, "child");
    // Drops the entries made by adding the component, so that what follows is due to the parent
    // alone.
    journal.clear();

    parent.SetActive(false);
    // The child's own flag stays on; only the combined state changes, so reactivating the parent
    // need not remember what each child was set to.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    world.RunFrame(kFrame);
    EXPECT_EQ(journal, (Journal{"child.OnDisable"})) << "no Start or Update while the parent is inactive";
}

TEST(WorldLifecycle, HandlesToADestroyedObjectReadAsGoneAfterTheFrame) {
    Journal journal; // outlives the world, whose shutdown still records
    World world;
    GameObject& object = world.CreateObject("doomed");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "r");
    Ref<GameObject> objectRef(object);
    Ref<Recorder> componentRef(recorder);

    // This only marks the object. The references remain usable until RunFrame ends, which the next
    // two checks rely on; after it, only the handles may be asked.
    world.Destroy(object);
    EXPECT_TRUE(objectRef.IsAlive());
    EXPECT_TRUE(object.IsDestroying());
    world.RunFrame(kFrame);
    EXPECT_FALSE(objectRef.IsAlive());
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);

    // A new object may take the freed slot; the old handle must still read as gone.
    GameObject& reused = world.CreateObject("reused");
    EXPECT_FALSE(objectRef.IsAlive());
    EXPECT_TRUE(Ref<GameObject>(reused).IsAlive());
}

TEST(WorldLifecycle, DestroyAfterADelayCountsGameTime) {
    World world;
    GameObject& object = world.CreateObject("later");
    Ref<GameObject> ref(object);
    // Four frames of 0.1 s reach 0.4 s and leave the object alive; the fifth reaches the 0.5 s
    // delay and removes it.
    world.Destroy(object, 0.5);
    for (int i = 0; i < 4; ++i) {
        world.RunFrame(0.1);
    }
    EXPECT_TRUE(ref.IsAlive());
    world.RunFrame(0.1);
    EXPECT_FALSE(ref.IsAlive());
}

TEST(WorldLifecycle, DestroyingInsideOnDestroyIsFlushedInTheSameFrame) {
    World world;
    GameObject& first = world.CreateObject("first");
    GameObject& second = world.CreateObject("second");
    Ref<GameObject> secondRef(second);
    // Requests a second destruction while the first object is already being torn down. A single
    // pass over a list fixed beforehand would leave the other object alive after the frame.
    struct DestroysOther : Component {
        Ref<GameObject> other;
        void OnDestroy() override {
            if (other) {
                GetWorld().Destroy(*other);
            }
        }
    };
    first.AddComponent<DestroysOther>().other = second;
    world.Destroy(first);
    world.RunFrame(kFrame);
    EXPECT_FALSE(secondRef.IsAlive());
}

TEST(WorldLifecycle, FixedStepsFollowGameTimeWithACap) {
    Journal journal; // outlives the world, whose shutdown still records
    World world;
    Recorder& recorder = world.CreateObject().AddComponent<Recorder>(journal, "r");
    world.RunFrame(0.0); // Start
    world.RunFrame(0.1);
    // The fixed step is 0.02 s, so a frame of 0.1 s holds five of them.
    EXPECT_EQ(recorder.fixedUpdates, 5);

    world.SetTimeScale(0.0f);
    world.RunFrame(0.1);
    EXPECT_EQ(recorder.fixedUpdates, 5) << "no physics steps while the time scale is 0";

    world.SetTimeScale(1.0f);
    world.RunFrame(10.0); // a stall: the frame counts as 0.25 s and runs at most the capped steps
    // Without a cap, 0.25 s would hold twelve whole steps of 0.02 s. The cap may allow fewer, so
    // only the upper bound is checked.
    EXPECT_LE(recorder.fixedUpdates, 5 + Time::kMaxStepsPerFrame);
    const int afterStall = recorder.fixedUpdates;
    // A frame of no length adds no time of its own, so a step here could only come from time left
    // over by the stall.
    world.RunFrame(0.0);
    EXPECT_EQ(recorder.fixedUpdates, afterStall) << "the backlog of a stall is dropped";
}

TEST(WorldLifecycle, ApplicationPauseReachesRunningComponents) {
    Journal journal; // outlives the world, whose shutdown still records
    World world;
    world.CreateObject("a").AddComponent<Recorder>(journal, "a");
    bool heard = false;
    world.onApplicationPause.AddListener([&](bool paused) { heard = paused; });
    journal.clear();
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_EQ(journal, (Journal{"a.Pause", "a.Resume"}));
    EXPECT_FALSE(heard);
}

} // namespace
} // namespace eng

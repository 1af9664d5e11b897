/*
 * Checks how a world creates, replaces and places objects. Scene functions and Template builders
 * both receive the world and create objects in it. A scene load destroys what was not marked to
 * persist and then leaves the new scene's objects in play, while Instantiate gives an awake,
 * placed copy of a template. Recorder components write their lifecycle calls to a journal, which
 * shows what woke or was destroyed. The last test covers the parent chain that placement relies
 * on.
 */
#include "engine/core/World.h"
#include "tests/engine/core/TestComponents.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using test::Recorder;
using Journal = std::vector<std::string>;

// Plain data on a template's root, so a modifier's effect can be read back from the prototype and
// from a copy.
struct Marker : Component {
    int kind = 0;
};

TEST(Scenes, ALoadKeepsPersistingObjectsAndDestroysTheRest) {
    Journal journal; // outlives the world, whose shutdown still records
    World world;
    // Runs on each load of Menu, so the second load creates another manager beside the one that
    // persisted.
    world.RegisterScene("Menu", [&](World& w) {
        GameObject& manager = w.CreateObject("manager");
        GameObject& child = w.CreateObject("managerChild");
        child.GetTransform().SetParent(&manager.GetTransform());
        w.DontDestroyOnLoad(child); // the root of the hierarchy persists
        w.CreateObject("button").AddComponent<Recorder>(journal, "button");
    });
    std::vector<std::string> loaded;
    world.onSceneLoaded.AddListener([&](const std::string& name) { loaded.push_back(name); });

    world.LoadSceneNow("Menu");
    // Held by Ref because the button is destroyed during the test and must still be asked whether
    // it is alive. A second search by name could find the new scene's button instead.
    Ref<GameObject> manager(world.FindObject("manager"));
    Ref<GameObject> button(world.FindObject("button"));
    ASSERT_TRUE(manager && button);

    world.LoadScene("Menu");
    EXPECT_TRUE(button.IsAlive()) << "the load waits for the end of the frame";
    world.RunFrame(0.016);
    EXPECT_TRUE(manager.IsAlive());
    EXPECT_FALSE(button.IsAlive());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Menu"}));
    EXPECT_EQ(world.ActiveSceneName(), "Menu");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "button.OnDestroy"), journal.end());
}

TEST(Scenes, AnUnknownSceneIsIgnored) {
    World world;
    world.RegisterScene("Menu", [](World& w) { w.CreateObject("m"); });
    world.LoadSceneNow("Menu");
    world.LoadScene("Nowhere");
    // LoadScene acts at the end of a frame, so a frame has to run before the outcome can be
    // judged.
    world.RunFrame(0.016);
    EXPECT_EQ(world.ActiveSceneName(), "Menu");
    EXPECT_NE(world.FindObject("m"), nullptr);
}

TEST(Templates, InstantiatePlacesTheCopyAndWakesItOnce) {
    Journal journal; // outlives the world, whose shutdown still records
    World world;
    Template tmpl("thing", [&](World& w) -> GameObject& {
        GameObject& root = w.CreateObject("thing");
        root.AddComponent<Recorder>(journal, "thing");
        GameObject& child = w.CreateObject("part");
        child.GetTransform().SetParent(&root.GetTransform());
        child.GetTransform().SetLocalPosition({1.0f, 0.0f});
        return root;
    });
    GameObject& parent = world.CreateObject("parent");
    // Away from the origin, so that world and local positions differ: if Instantiate took (3, 4)
    // as local to this parent, the copy would land at (13, 14).
    parent.GetTransform().SetPosition({10.0f, 10.0f});

    GameObject& copy = world.Instantiate(tmpl, {3.0f, 4.0f}, 90.0f, &parent.GetTransform());
    EXPECT_EQ(journal, (Journal{"thing.Awake", "thing.OnEnable"}));
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_FLOAT_EQ(copy.GetTransform().Position().x, 3.0f);
    EXPECT_FLOAT_EQ(copy.GetTransform().Position().y, 4.0f);
    // The part's local (1, 0) turned by 90 degrees becomes (0, 1), and adding the root's (3, 4)
    // gives (3, 5).
    const Vec2 part = copy.GetTransform().Child(0).Position();
    EXPECT_NEAR(part.x, 3.0f, 1e-5f) << "rotated 90 degrees, the part sits above the root";
    EXPECT_NEAR(part.y, 5.0f, 1e-5f);
}

TEST(Templates, APrototypeNeverWakesAndModifiersReachLaterCopies) {
    Journal journal; // outlives the world, whose shutdown still records
    World world;
    Template tmpl("dialog", [&](World& w) -> GameObject& {
        GameObject& root = w.CreateObject("dialog");
        root.AddComponent<Recorder>(journal, "dialog");
        root.AddComponent<Marker>();
        return root;
    });
    // Building adds a Recorder, yet the journal must stay empty: the prototype is kept inactive,
    // so its components get no Awake or OnEnable.
    GameObject* prototype = tmpl.Prototype(world);
    ASSERT_NE(prototype, nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(prototype->ActiveInHierarchy());
    EXPECT_EQ(tmpl.Prototype(world), prototype) << "built once";

    // The prototype already exists here, so the modifier has to be applied to it at once as well
    // as show in copies made afterwards.
    tmpl.AddModifier([](GameObject& root) { root.GetComponent<Marker>()->kind = 7; });
    EXPECT_EQ(prototype->GetComponent<Marker>()->kind, 7);
    EXPECT_EQ(world.Instantiate(tmpl).GetComponent<Marker>()->kind, 7);

    world.RegisterScene("Other", [](World&) {});
    world.LoadSceneNow("Other");
    EXPECT_EQ(tmpl.Prototype(world), prototype) << "prototypes outlive scene loads";
}

TEST(Transforms, WorldValuesFollowTheParentChain) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child");
    parent.GetTransform().SetPosition({2.0f, 0.0f});
    parent.GetTransform().SetLocalScale({2.0f, 2.0f});
    // With false the child keeps its local values under the new parent; with true, further down,
    // it keeps its world values and the local ones are recomputed.
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalPosition({1.0f, 1.0f});
    // Parent position plus scale times local position: 2 + 2 * 1 = 4 and 0 + 2 * 1 = 2.
    EXPECT_EQ(child.GetTransform().Position(), (Vec2{4.0f, 2.0f}));
    EXPECT_EQ(child.GetTransform().LossyScale(), (Vec2{2.0f, 2.0f}));

    child.GetTransform().SetParent(nullptr, true);
    EXPECT_EQ(child.GetTransform().Position(), (Vec2{4.0f, 2.0f})) << "keeping the world position";
    // Without the parent, the local scale has to take over its factor of 2, or the child would
    // shrink.
    EXPECT_EQ(child.GetTransform().LocalScale(), (Vec2{2.0f, 2.0f}));
}

} // namespace
} // namespace eng

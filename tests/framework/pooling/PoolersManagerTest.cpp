/*
 * Checks how PoolersManager hands out pooled objects and when it makes new ones. As the manager
 * wakes, it fills a list per category with inactive starting instances. Spawn then looks for an
 * inactive object whose Pooler marker has the requested key, and creates one from the pool's
 * template if there is none. An object is given back simply by deactivating it, so active state
 * and marker together decide what is free. The tests also follow the list through clearing,
 * rolling back and scene loads, and the last one counts the textures made ahead for animated
 * objects.
 */
#include "framework/pooling/PoolersManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/pooling/Pooler.h"
#include "tests/engine/render/HeadlessScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Torvik::Cistern {
namespace {

/// Remembers where its object stood each time it was enabled.
struct EnableProbe : eng::Component {
    std::vector<eng::Vec2> enabledAt;
    // The position is read at the moment of enabling, which lets a test tell whether the object
    // was moved before or after it was activated.
    void OnEnable() override { enabledAt.push_back(GetTransform().Position()); }
};

/// Collects warnings while it lives, without echoing them to stderr.
class WarningLog {
public:
    // The sink captures this object's address, so the log has to stay where it was built until its
    // destructor removes the sink.
    WarningLog() {
        eng::Log::SetEchoToStderr(false);
        m_sink = eng::Log::AddSink([this](eng::LogLevel level, std::string_view message) {
            if (level == eng::LogLevel::Warning) {
                lines.emplace_back(message);
            }
        });
    }
    ~WarningLog() {
        eng::Log::RemoveSink(m_sink);
        eng::Log::SetEchoToStderr(true);
    }
    std::vector<std::string> lines;

private:
    int m_sink;
};

eng::TemplatePtr ProbeTemplate(const std::string& name) {
    // The name is captured by value because the builder runs later, when the caller's string may
    // be gone.
    return eng::MakeTemplate(name, [name](eng::World& world) -> eng::GameObject& {
        eng::GameObject& root = world.CreateObject(name);
        root.AddComponent<EnableProbe>();
        return root;
    });
}

Pool MakePool(const std::string& key, const std::string& name, eng::TemplatePtr tmpl, int quantity,
              const std::string& category = "") {
    Pool pool(name, std::move(tmpl), nullptr, quantity, category);
    // The key is set after construction because the constructor is given only the display name.
    // Spawn looks pools up by this key.
    pool.id = key;
    return pool;
}

class PoolersManagerTest : public ::testing::Test {
protected:
    /// A manager with the given poolers, woken as a scene would wake it.
    PoolersManager& MakeManager(std::vector<std::shared_ptr<ObjectPooler>> poolers) {
        PoolersManager* manager = nullptr;
        // The poolers are assigned inside Build so that they are in place when the manager wakes
        // and makes its starting instances from them.
        world.Build([&] {
            manager = &world.CreateObject("PoolersManager").AddComponent<PoolersManager>();
            manager->objectPoolers = std::move(poolers);
        });
        return *manager;
    }
    static std::shared_ptr<ObjectPooler> OnePooler(std::vector<Pool> pools,
                                                   PoolerTarget target = PoolerTarget::NONE) {
        auto pooler = std::make_shared<ObjectPooler>();
        pooler->id = "o-1";
        pooler->target = target;
        pooler->pools = std::move(pools);
        return pooler;
    }

    eng::World world;
    eng::TemplatePtr coin = ProbeTemplate("Coin");
};

TEST_F(PoolersManagerTest, HandsOutOldestFirstGrowsWhenAllAreInUseAndReusesTheFreedOne) {
    PoolersManager& manager = MakeManager({OnePooler({MakePool("p-coin", "Coin", coin, 3)})});
    PooledObjects& list = *manager.GetPooleds(PoolerTarget::NONE);
    ASSERT_EQ(list.size(), 3u);
    // A copy, because the list grows later in the test while the first three objects are still
    // needed by index.
    const PooledObjects made = list;
    for (const auto& ref : made) {
        EXPECT_FALSE(ref->ActiveSelf());
        EXPECT_EQ(ref->GetComponent<Pooler>()->id, "p-coin");
    }

    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(manager.Spawn(PoolerTarget::NONE, "p-coin", {1.0f, 2.0f}), made[i].Get()) << i;
    }
    // All three are active now, so this request creates an object and appends it, taking the list
    // from 3 to 4. The new one has to carry the pool's key too, or it could not be found again
    // once freed.
    eng::GameObject* fourth = manager.Spawn(PoolerTarget::NONE, "p-coin", {4.0f, 5.0f});
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_TRUE(fourth->ActiveSelf());
    EXPECT_EQ(fourth->GetTransform().Position(), (eng::Vec2{4.0f, 5.0f}));
    EXPECT_EQ(fourth->GetComponent<Pooler>()->id, "p-coin");

    // Deactivating is all it takes to free an object. The second is now the only inactive one of
    // four, so it must be the next one out.
    made[1]->SetActive(false);
    EXPECT_EQ(manager.Spawn(PoolerTarget::NONE, "p-coin"), made[1].Get());
}

TEST_F(PoolersManagerTest, AReusedObjectIsActivatedBeforeItIsMovedAndAttachedWithLocalValues) {
    PoolersManager& manager = MakeManager({OnePooler({MakePool("p-coin", "Coin", coin, 1)})});
    eng::GameObject& holder = world.CreateObject("holder");
    holder.GetTransform().SetPosition({10.0f, 0.0f});

    // The given position is local to the parent: (1, 1) under a holder at (10, 0) ends up at (11,
    // 1) in the world.
    eng::GameObject* object =
        manager.Spawn(PoolerTarget::NONE, "p-coin", {1.0f, 1.0f}, 0.0f, &holder.GetTransform());
    ASSERT_NE(object, nullptr);
    const auto& enabledAt = object->GetComponent<EnableProbe>()->enabledAt;
    ASSERT_EQ(enabledAt.size(), 2u) << "woken at creation, enabled again when handed out";
    // The object is still at the origin when OnEnable runs, so a component that needs its final
    // place cannot read it there.
    EXPECT_EQ(enabledAt.back(), (eng::Vec2{0.0f, 0.0f})) << "enable reactions see the old place";
    EXPECT_EQ(object->GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(object->GetTransform().Position(), (eng::Vec2{11.0f, 1.0f}));
}

TEST_F(PoolersManagerTest, RequestsThatCannotBeServedWarnWithTheCategoryName) {
    const std::string noPooler = "Pooler for VFX is Null.Please add it to Pooler Manager!.";
    const std::string noKey = "Pool key does not exist in pooler for ";
    struct Case {
        const char* what;
        PoolerTarget target;
        std::string key;
        std::vector<std::string> warnings;
    };
    // A missing pooler gives two warnings, first for the category and then for the key, as the
    // search for the key fails as well. The other failures give one warning, or none for an empty
    // key.
    const std::vector<Case> cases{
        {"unknown key", PoolerTarget::NONE, "p-missing", {noKey + "NONE"}},
        {"empty key (no pool named: expected content, debug level only)", PoolerTarget::NONE, "", {}},
        {"pool without a template", PoolerTarget::NONE, "p-empty", {noKey + "NONE"}},
        {"category without a pooler", PoolerTarget::VFX, "p-coin", {noPooler, noKey + "VFX"}},
    };
    // Built before any WarningLog exists, so whatever is logged while the manager wakes is not
    // counted. The pool without a template is accepted here and fails only when something is
    // requested from it.
    PoolersManager& manager = MakeManager(
        {OnePooler({MakePool("p-coin", "Coin", coin, 1), MakePool("p-empty", "Empty", nullptr, 1)})});
    for (const Case& c : cases) {
        // A new log for each case, so its lines come from this one request.
        WarningLog log;
        EXPECT_EQ(manager.Spawn(c.target, c.key), nullptr) << c.what;
        EXPECT_EQ(log.lines, c.warnings) << c.what;
    }
    WarningLog log;
    EXPECT_EQ(manager.GetObjectTemplate(PoolerTarget::NONE, "p-coin"), coin);
    EXPECT_EQ(manager.GetObjectTemplate(PoolerTarget::VFX, "p-coin"), nullptr);
    // The successful lookup adds no line. Both lines belong to the VFX lookup, which warns just as
    // Spawn does.
    EXPECT_EQ(log.lines, (std::vector<std::string>{noPooler, noKey + "VFX"}));
}

TEST_F(PoolersManagerTest, TheEmptyKeyIsNotedOncePerSceneAtDebugLevel) {
    PoolersManager& manager = MakeManager({OnePooler({MakePool("p-coin", "Coin", coin, 1)})});
    std::vector<std::string> debug;
    const int sink = eng::Log::AddSink([&debug](eng::LogLevel level, std::string_view message) {
        if (level == eng::LogLevel::Debug) {
            debug.emplace_back(message);
        }
    });
    manager.Spawn(PoolerTarget::NONE, "");
    manager.Spawn(PoolerTarget::NONE, "");
    // The second request with an empty key is silent, so content that asks for nothing many times
    // in a level does not flood the log.
    EXPECT_EQ(debug.size(), 1u);
    // The event is raised by hand, which resets the note without a real load and so without
    // destroying any instances.
    world.onSceneLoaded.Invoke("Gameplay");
    manager.Spawn(PoolerTarget::NONE, "");
    EXPECT_EQ(debug.size(), 2u) << "a new scene (a new level) notes it again";
    eng::Log::RemoveSink(sink);
}

TEST_F(PoolersManagerTest, WithoutPoolersEveryRequestLogsBothWarnings) {
    // The list holds one null pooler instead of being empty, so the manager has to skip null
    // entries both on waking and when searching.
    PoolersManager& manager = MakeManager({nullptr});
    WarningLog log;
    EXPECT_EQ(manager.GetPooleds(PoolerTarget::NONE), nullptr);
    EXPECT_EQ(manager.Spawn(PoolerTarget::NONE, "p-coin"), nullptr);
    // Spawn alone accounts for both lines; GetPooleds returns null without a warning.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(PoolersManagerTest, ClearAllForgetsInstancesSoTheNextRequestCreatesANewOne) {
    PoolersManager& manager = MakeManager({OnePooler({MakePool("p-coin", "Coin", coin, 2)})});
    const eng::Ref<eng::GameObject> old = manager.GetPooleds(PoolerTarget::NONE)->front();
    manager.ClearAll();
    // The list itself is still there after clearing, only without entries, so the category can go
    // on being served.
    EXPECT_TRUE(manager.GetPooleds(PoolerTarget::NONE)->empty());

    eng::GameObject* fresh = manager.Spawn(PoolerTarget::NONE, "p-coin");
    EXPECT_NE(fresh, old.Get());
    EXPECT_TRUE(old.IsAlive()) << "forgotten objects stay in the scene";
    EXPECT_FALSE(old->ActiveSelf());
    // Only the object just requested is listed. The two starting instances are not made again by
    // ClearAll or by the request after it.
    EXPECT_EQ(manager.GetPooleds(PoolerTarget::NONE)->size(), 1u);
}

TEST_F(PoolersManagerTest, RollBackDeactivatesEverythingWhereverItIsAndSkipsDestroyedInstances) {
    PoolersManager& manager = MakeManager({OnePooler({MakePool("p-coin", "Coin", coin, 3)})});
    eng::GameObject& holder = world.CreateObject("holder");
    eng::GameObject* first = manager.Spawn(PoolerTarget::NONE, "p-coin");
    eng::GameObject* attached = manager.Spawn(PoolerTarget::NONE, "p-coin", {}, 0.0f, &holder.GetTransform());
    eng::GameObject* third = manager.Spawn(PoolerTarget::NONE, "p-coin");
    world.Destroy(*third);
    // The frame carries out the destruction, so the roll-back meets an entry whose object is
    // really gone.
    world.RunFrame(0.02);

    manager.RollBackAllToPools();
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(attached->ActiveSelf());
    EXPECT_EQ(attached->GetTransform().Parent(), &holder.GetTransform()) << "stays attached";
    EXPECT_EQ(manager.GetPooleds(PoolerTarget::NONE)->size(), 3u) << "the destroyed one stays listed";

    EXPECT_EQ(manager.Spawn(PoolerTarget::NONE, "p-coin"), first);
    EXPECT_EQ(manager.Spawn(PoolerTarget::NONE, "p-coin"), attached);
    // Both live objects are in use again, so this request has to create one. The dead entry goes
    // and the new one comes, which leaves the size at 3 - 1 + 1 = 3.
    eng::GameObject* created = manager.Spawn(PoolerTarget::NONE, "p-coin");
    EXPECT_NE(created, nullptr);
    EXPECT_EQ(manager.GetPooleds(PoolerTarget::NONE)->size(), 3u) << "the destroyed one was dropped";
}

TEST_F(PoolersManagerTest, SceneLoadsThatDestroyTheInstancesDoNotGrowTheList) {
    world.RegisterScene("Gameplay", [](eng::World&) {});
    PoolersManager& manager = MakeManager({OnePooler({MakePool("p-coin", "Coin", coin, 2)})});
    // Each load kills every listed instance, so the three requests after it create three new ones.
    // If dead entries were kept, the 2 starting instances and 5 runs of 3 would add up to 17
    // entries; dropping them holds the list at 3.
    for (int run = 0; run < 5; ++run) {
        world.LoadSceneNow("Gameplay"); // the starting instances and every earlier run's go
        std::vector<eng::GameObject*> handedOut;
        for (int i = 0; i < 3; ++i) {
            handedOut.push_back(manager.Spawn(PoolerTarget::NONE, "p-coin", {static_cast<float>(i), 0.0f}));
            ASSERT_NE(handedOut.back(), nullptr);
        }
        // With just this one free, the fourth request must return it and not create another.
        handedOut[1]->SetActive(false);
        EXPECT_EQ(manager.Spawn(PoolerTarget::NONE, "p-coin"), handedOut[1]) << "reuse order is unchanged";
        EXPECT_EQ(manager.GetPooleds(PoolerTarget::NONE)->size(), 3u) << "after load " << run;
    }
}

TEST_F(PoolersManagerTest, StartingMarkersTakeThePoolKeyWhileCreatedOnesKeepTheTemplatesMarker) {
    auto marked = eng::MakeTemplate("Marked", [](eng::World& w) -> eng::GameObject& {
        eng::GameObject& root = w.CreateObject("Marked");
        root.AddComponent<Pooler>().id = "from-template";
        return root;
    });
    PoolersManager& manager = MakeManager({OnePooler({MakePool("p-marked", "Marked", marked, 1)})});
    // The starting instance came with the template's own marker, and the manager overwrote its id
    // with the pool's key.
    EXPECT_EQ(manager.GetPooleds(PoolerTarget::NONE)->front()->GetComponent<Pooler>()->id, "p-marked");

    // Uses up the single starting instance, so the next request has to create one.
    manager.Spawn(PoolerTarget::NONE, "p-marked");
    eng::GameObject* created = manager.Spawn(PoolerTarget::NONE, "p-marked");
    ASSERT_NE(created, nullptr);
    // An object created on request does not have its existing marker overwritten, so its id
    // differs from the pool's key.
    EXPECT_EQ(created->GetComponent<Pooler>()->id, "from-template");
}

TEST_F(PoolersManagerTest, ASecondPoolerOfACategoryHandsOutThroughTheFirstList) {
    auto second = OnePooler({MakePool("p-gem", "Gem", ProbeTemplate("Gem"), 2)});
    // Both poolers serve the same category, and GetPooleds answers with the list of the first.
    PoolersManager& manager = MakeManager({OnePooler({MakePool("p-coin", "Coin", coin, 1)}), second});
    PooledObjects& firstList = *manager.GetPooleds(PoolerTarget::NONE);
    ASSERT_EQ(firstList.size(), 1u);

    // The first list holds only a coin, so the gem is created from the second pooler's template
    // and appended to that list, from 1 to 2.
    eng::GameObject* gem = manager.Spawn(PoolerTarget::NONE, "p-gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(firstList.size(), 2u) << "its own starting instances are never handed out";
    EXPECT_EQ(gem->Name(), "Gem");
}

// The list remembers each object's marker; what counts is still the marker the object has now.
TEST_F(PoolersManagerTest, HandOutsFollowMarkersAddedOrReplacedAfterTheObjectWasListed) {
    ObjectPooler pooler;
    // Neither pool has a template, so Spawn can only hand out what is listed. A null result
    // therefore means that no free object carried the key.
    pooler.pools = {MakePool("p-coin", "Coin", nullptr, 0), MakePool("p-gem", "Gem", nullptr, 0)};
    eng::GameObject* objects[2] = {};
    world.Build([&] {
        for (eng::GameObject*& object : objects) {
            object = &world.CreateObject();
            // Inactive objects count as free, so from here on the marker alone decides whether one
            // is handed out.
            object->SetActive(false);
        }
    });
    eng::GameObject& unmarked = *objects[0];
    eng::GameObject& remarked = *objects[1];
    remarked.AddComponent<Pooler>().id = "p-coin";
    // At this point the first object has no marker and the second is a coin. Both facts are out of
    // date by the time of the later requests, which must go by the markers found then.
    PooledObjects list{PooledObject(unmarked), PooledObject(remarked)};
    EXPECT_EQ(pooler.Spawn(world, list, "p-gem", {}, 0.0f, nullptr), nullptr) << "no template, nothing free";

    unmarked.AddComponent<Pooler>().id = "p-gem";
    // The old marker has to be gone before the new one is added, or the object would carry two for
    // a while.
    world.DestroyComponent(*remarked.GetComponent<Pooler>());
    world.RunFrame(0.0); // the marker goes at the end of the frame
    remarked.AddComponent<Pooler>().id = "p-gem";

    EXPECT_EQ(pooler.Spawn(world, list, "p-coin", {}, 0.0f, nullptr), nullptr) << "the coin marker is gone";
    EXPECT_EQ(pooler.Spawn(world, list, "p-gem", {}, 0.0f, nullptr), &unmarked) << "marked after listing";
    // The first object became active with the request before, so the same key now leads to the
    // second.
    EXPECT_EQ(pooler.Spawn(world, list, "p-gem", {}, 0.0f, nullptr), &remarked) << "marker replaced";
}

TEST(ObjectPooler, GetPoolIdsNamesCategoryAndPool) {
    ObjectPooler pooler;
    pooler.categories = {PoolerCategory("Items", "c-items")};
    pooler.pools = {
        MakePool("p-coin", "Coin", nullptr, 1, "c-items"), MakePool("p-gem", "Gem", nullptr, 1, "c-gone"),
        MakePool("", "Nameless", nullptr, 1, "c-items"), MakePool("p-coin", "Coin2", nullptr, 1, "c-items")};
    // When two pools share a key, the later one wins, so p-coin gives Coin2. A pool with an empty
    // key is left out, and a category that is not found leaves nothing before the slash.
    const std::map<std::string, std::string> expected{{"p-coin", "Items/Coin2"}, {"p-gem", "/Gem"}};
    EXPECT_EQ(pooler.GetPoolIds(), expected);
    EXPECT_EQ(pooler.GetCategoryName("c-items"), "Items");
    EXPECT_EQ(pooler.GetCategoryName("c-gone"), "");
    EXPECT_TRUE(pooler.IsPoolerExist("p-gem"));
    EXPECT_FALSE(pooler.IsPoolerExist("Gem")) << "display names are not keys";
}

} // namespace
} // namespace Torvik::Cistern

namespace Torvik::Cistern {
namespace {

TEST(PoolersManagerPictures, AnimationsOfAPoolsObjectsAreMadeOnceAsTheLevelLoads) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that happen side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("aeloria-pool-art-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* name : {"spin_0.svg", "spin_1.svg", "still.svg"}) {
        // All three files hold the same drawing, so the counts below go by file and not by what
        // the picture looks like.
        std::ofstream(folder / name) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                                     << R"(<circle cx="20" cy="20" r="18" fill="#ffcc00"/></svg>)";
    }
    eng::test::HeadlessScene scene(540, 960, folder.string());
    // The animated picture on a child, as an item's art often is; the root's picture is still.
    auto spinner = eng::MakeTemplate("Spinner", [](eng::World& w) -> eng::GameObject& {
        eng::GameObject& root = w.CreateObject("Spinner");
        root.AddComponent<eng::SpriteRenderer>("still.svg");
        eng::GameObject& art = w.CreateObject("Art");
        art.GetTransform().SetParent(&root.GetTransform());
        art.AddComponent<eng::SpriteRenderer>("spin_0.svg").SetSize({0.7f, 0.7f});
        eng::AnimationClip spin;
        spin.name = "Spin";
        spin.frames = {"spin_0.svg", "spin_1.svg"};
        art.AddComponent<eng::Animator>().AddState(spin);
        return root;
    });
    scene.world.Build([&] {
        auto pooler = std::make_shared<ObjectPooler>();
        pooler->pools = {MakePool("p-spin", "Spinner", spinner, 3)};
        scene.world.CreateObject("PoolersManager").AddComponent<PoolersManager>().objectPoolers = {pooler};
    });
    // Three objects exist, but only the two animation frames have been made, once for all of them.
    // The still picture waits until it is drawn.
    EXPECT_EQ(scene.textures->TextureCount(), 2u);

    // Handed out and drawn, each frame is the one made ahead.
    PoolersManager::Ins()->Spawn(PoolerTarget::NONE, "p-spin", {0.0f, 0.0f});
    // Thirty frames are half a second of drawing and animating. A count above 3 afterwards would
    // mean that a picture was made a second time.
    for (int frame = 0; frame < 30; ++frame) {
        scene.world.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(scene.textures->TextureCount(), 3u) << "the two frames and the still picture";
    fs::remove_all(folder);
}

} // namespace
} // namespace Torvik::Cistern

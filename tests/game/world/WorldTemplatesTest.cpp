/*
 * Checks that the world content on disk loads into usable templates and pools, and that damaged
 * content is refused with a message naming the file, the field and the cause. The first three
 * tests load the shipped folder and inspect prototypes built from it in a bare world. The
 * BrokenContent tests work on a temporary copy: they edit the parsed pool configuration in memory,
 * and Load writes it out and loads the folder again. An edit stays in force for the rest of its
 * test, so each one is undone before the next fault is tried.
 */
#include "app/templates/WorldTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/pooling/PoolersManager.h"
#include "game/GameLayers.h"
#include "game/world/AutoDestroy.h"
#include "game/world/Breakable.h"
#include "game/world/ContentBounds.h"
#include "game/world/Enemy.h"
#include "game/world/FlashVfx.h"
#include "game/world/Platform.h"
#include "game/world/StickToPlatform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

TEST(WorldTemplates, TheShippedContentBuildsEveryPoolWithItsTemplate) {
    WorldTemplates templates;
    GameContent content;
    const eng::Check loaded = LoadWorldContent(AELORIA_CONTENT_DIR, templates, content);
    // Ends the test here on a failed load, since the lines below use templates and pools without
    // checking for null.
    ASSERT_TRUE(loaded) << loaded.Message();

    eng::World world;
    Cistern::PoolersManager* pools = nullptr;
    world.Build([&] {
        pools = &world.CreateObject("PoolersManager").AddComponent<Cistern::PoolersManager>();
        // Assigned inside the callback, so the manager has its poolers by the time Build returns
        // and the pooled objects can be listed.
        pools->objectPoolers = content.pools.poolers;
    });
    int platforms = 0;
    int enemies = 0;
    for (const auto& ref : *pools->GetPooleds(Cistern::PoolerTarget::NONE)) {
        // Each comparison adds 0 or 1. The references are followed unchecked because nothing has
        // been destroyed in this new world.
        platforms += ref->GetComponent<Platform>() != nullptr;
        enemies += ref->GetComponent<Enemy>() != nullptr;
    }
    EXPECT_GT(platforms, 0);
    EXPECT_GT(enemies, 0);
    const eng::TemplatePtr slime = templates.Find("enemy/slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_TRUE(slime->Prototype(world)->CompareTag("Enemy"));
}

TEST(WorldTemplates, ObjectsAreSizedAndDrawnFromTheirArt) {
    WorldTemplates templates;
    GameContent content;
    const eng::Check loaded = LoadWorldContent(AELORIA_CONTENT_DIR, templates, content);
    ASSERT_TRUE(loaded) << loaded.Message();
    eng::World world;

    // A big platform's slab: 312 x 44 px of its 320 x 54 picture, 1 px below the picture's centre.
    const eng::GameObject& platform = *templates.Find("platform/night/big")->Prototype(world);
    EXPECT_EQ(platform.Layer(), GameLayers::kPlatform);
    EXPECT_TRUE(platform.GetComponent<eng::Rigidbody2D>()->IsKinematic());
    const eng::BoxCollider2D& slab = *platform.GetComponent<eng::BoxCollider2D>();
    EXPECT_FALSE(slab.IsTrigger());
    // Art is drawn at 120 px to the world unit, so 312 px become 312 / 120 = 2.6. The y axis
    // points up, which makes "1 px below" an offset of -1 / 120.
    EXPECT_NEAR(slab.Size().x, 2.6f, 1e-5f);
    EXPECT_NEAR(slab.Size().y, 44.0f / 120.0f, 1e-5f);
    EXPECT_NEAR(slab.Offset().y, -1.0f / 120.0f, 1e-5f);
    const eng::SpriteRenderer& picture = *platform.GetComponent<eng::SpriteRenderer>();
    EXPECT_EQ(picture.Image(), "art/platforms/night/big.svg");
    // Breakable has to refer to the renderer on its own object. A reference to another one would
    // change the look of the wrong platform.
    EXPECT_EQ(platform.GetComponent<Breakable>()->sp.Get(), &picture);
    const eng::GameObject& point = *platform.GetComponent<Platform>()->spawnPoint;
    // The slab reaches 44 / 2 = 22 px above its own centre, and that centre is 1 px below the
    // origin, so its top is at 21 px.
    EXPECT_GT(point.GetTransform().LocalPosition().y, 21.0f / 120.0f) << "above the slab's top";

    const eng::GameObject& coin = *templates.Find("coin")->Prototype(world);
    EXPECT_EQ(coin.Layer(), GameLayers::kItem);
    EXPECT_TRUE(coin.GetComponent<eng::BoxCollider2D>()->IsTrigger());
    EXPECT_EQ(coin.GetComponent<eng::Rigidbody2D>(), nullptr) << "rides its platform's body";
    const eng::AnimationClip* spin = coin.GetComponent<eng::Animator>()->GetClip("coin");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->frames.size(), 4u);
    EXPECT_TRUE(spin->loop);

    const eng::GameObject& slime = *templates.Find("enemy/slime")->Prototype(world);
    EXPECT_EQ(slime.Layer(), GameLayers::kEnemy);
    EXPECT_NE(slime.GetComponent<eng::Animator>()->GetClip("slime_walk"), nullptr);
    EXPECT_NEAR(slime.GetComponent<StickToPlatform>()->offset.y, 46.0f / 120.0f, 1e-5f) << "feet on the slab";

    const eng::GameObject& puff = *templates.Find("vfx/puff")->Prototype(world);
    const eng::AnimationClip* clip = puff.GetComponent<eng::Animator>()->Clips().front();
    EXPECT_FALSE(clip->loop);
    // A much shorter delay would cut the animation off, and a longer one would keep a finished
    // effect out of its pool. The tolerance is a twentieth of a second.
    EXPECT_NEAR(puff.GetComponent<AutoDestroy>()->delay, clip->Length(), 0.05f)
        << "back to its pool as it ends";
    // The flash has to act on the puff's own picture, so the first renderer in its list is
    // compared by address.
    EXPECT_EQ(puff.GetComponent<FlashVfx>()->spriteRenderers.front().Get(),
              puff.GetComponent<eng::SpriteRenderer>());
}

TEST(WorldTemplates, EachPlatformKindHasAPictureOfItsOwnShapeOfTheSameSize) {
    WorldTemplates templates;
    GameContent content;
    const eng::Check loaded = LoadWorldContent(AELORIA_CONTENT_DIR, templates, content);
    ASSERT_TRUE(loaded) << loaded.Message();
    eng::World world;
    // Each row gives a template and the picture names expected for its plain, breakable and moving
    // looks, relative to the platform art folder.
    const struct {
        const char* entry;
        const char* plain;
        const char* cracked;
        const char* moving; ///< empty: the platform never moves on its own kind's account
    } cases[] = {
        {"platform/meadow/small", "meadow/small.svg", "meadow/small_cracked.svg", "meadow/small_moving.svg"},
        {"platform/candy/big", "candy/big.svg", "candy/big_cracked.svg", "candy/big_moving.svg"},
        {"platform/meadow/big/still", "meadow/big.svg", "meadow/big_cracked.svg", ""},
        // It drifts whatever its kind, so even its plain look carries the arrows.
        {"platform/night/big/drifting", "night/big_moving.svg", "night/big_cracked.svg",
         "night/big_moving.svg"},
    };
    const std::string folder = "art/platforms/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const Platform& platform = *templates.Find(c.entry)->Prototype(world)->GetComponent<Platform>();
        EXPECT_EQ(platform.plainSp, folder + c.plain);
        EXPECT_EQ(platform.breakableSp, folder + c.cracked);
        // An empty entry expects an empty name. Without this choice the expected value would be
        // the bare folder path.
        EXPECT_EQ(platform.movingSp, *c.moving ? folder + c.moving : std::string());
        // The moving picture is left out of this check because it may be empty, and an empty name
        // would resolve to the content folder, which is not a regular file.
        for (const std::string& file : {platform.plainSp, platform.breakableSp}) {
            EXPECT_TRUE(fs::is_regular_file(fs::path(AELORIA_CONTENT_DIR) / file)) << file;
        }
    }
}

/// A copy of the shipped content in a temporary folder, to break one file at a time.
class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what a crashed process with the same id may have left, since copying onto
        // existing files would fail.
        fs::remove_all(dir);
        fs::create_directories(dir / "art");
        fs::copy(fs::path(AELORIA_CONTENT_DIR) / "config", dir / "config", fs::copy_options::recursive);
        fs::copy(fs::path(AELORIA_CONTENT_DIR) / "levels", dir / "levels", fs::copy_options::recursive);
        // Only the manifest is copied, not the pictures. The last test expects this folder to load
        // once its values are valid, so loading has to work from the manifest alone.
        fs::copy(fs::path(AELORIA_CONTENT_DIR) / "art/manifest.json", dir / "art/manifest.json");
        // The tests edit this parsed copy. The file itself stays as it was until Load, or the
        // test, writes it.
        pools = eng::Json::parse(std::ifstream(dir / "config/pools.json"));
    }
    void TearDown() override { fs::remove_all(dir); }
    /// Writes the changed pool configuration and loads; returns the message.
    std::string Load() {
        // The stream is a temporary that closes at the end of this statement, so the loader below
        // reads a complete file.
        std::ofstream(dir / "config/pools.json") << pools.dump(2);
        WorldTemplates templates;
        GameContent content;
        const eng::Check loaded = LoadWorldContent(dir, templates, content);
        // Load is for content that must fail, and it also checks that no levels are left behind by
        // a refused load. Content that should pass has to be written and loaded by the test
        // itself.
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(content.levels.empty());
        return loaded.Message();
    }
    // Uses forward slashes on each platform, the form in which the expected messages give the
    // path.
    std::string PoolsFile() const { return (dir / "config/pools.json").generic_string(); }

    // The process id keeps test processes running side by side from deleting each other's folder.
    fs::path dir = fs::temp_directory_path() / ("aeloria-templates-" + std::to_string(::getpid()));
    eng::Json pools;
};

TEST_F(BrokenContent, ATemplateKeyNamingNoPoolIsRejected) {
    // The key is a well-formed string, so it can only be refused by looking it up among the pools.
    pools["templates"]["coin"]["destroyVfxPb"] = "p-nowhere";
    EXPECT_EQ(Load(), PoolsFile() + ": templates.coin.destroyVfxPb: \"p-nowhere\" names no pool");
}

TEST_F(BrokenContent, APictureMissingFromTheManifestIsRejected) {
    pools["templates"]["enemy/slime"]["animation"] = "enemies/slime_run";
    EXPECT_EQ(Load(), PoolsFile() + ": templates.enemy/slime.animation: \"enemies/slime_run\" names no "
                                    "animation of art/manifest.json");
    // Puts the valid animation back, so the next load can fail only on the colour.
    pools["templates"]["enemy/slime"]["animation"] = "enemies/slime_walk";
    // Wrong in two ways, with three channels instead of four and a value of 2 above the limit of
    // 1. One message covers both.
    pools["templates"]["vfx/puff"]["flash"]["flashColor"] = {1, 0.4, 2};
    EXPECT_EQ(Load(), PoolsFile() + ": templates.vfx/puff.flash.flashColor: should be four channels from 0 "
                                    "to 1 (RGBA)");
}

TEST_F(BrokenContent, AKindPictureMissingOrOfAnotherSizeIsRejected) {
    const std::string at = PoolsFile() + ": templates.platform/candy/small.";
    pools["templates"]["platform/candy/small"]["breakableArt"] = "platforms/candy/small_crumbly";
    EXPECT_EQ(Load(),
              at + "breakableArt: \"platforms/candy/small_crumbly\" names no art of art/manifest.json");
    // Names a picture that exists, so loading gets past this field to the next fault.
    pools["templates"]["platform/candy/small"]["breakableArt"] = "platforms/candy/small_cracked";
    // This picture is in the manifest but belongs to the big platform, so the name is found and
    // the size comparison refuses it.
    pools["templates"]["platform/candy/small"]["movingArt"] = "platforms/candy/big_moving";
    EXPECT_EQ(Load(),
              at + "movingArt: \"platforms/candy/big_moving\" is not the size of the platform's \"art\"");
}

TEST_F(BrokenContent, AnArtFileOutsideTheContentFolderIsRejected) {
    eng::Json manifest = eng::Json::parse(std::ifstream(dir / "art/manifest.json"));
    // Begins inside the art folder and then climbs out: the first ".." returns to the content
    // folder and the next two leave it. Looking only at how the path starts would let it through.
    manifest["images"][1]["file"] = "art/../../../etc/passwd";
    std::ofstream(dir / "art/manifest.json") << manifest.dump(2);
    // Load writes the pool file back with its values unchanged, so the fault reported is the
    // manifest's.
    EXPECT_EQ(Load(),
              (dir / "art/manifest.json").generic_string() +
                  ": images[1].file: \"art/../../../etc/passwd\" must be a path inside the content folder");
}

TEST_F(BrokenContent, ASkillWithAnUnknownStateTooFastAPushOrAMissingSpringFrameIsRejected) {
    const struct {
        const char* entry;
        const char* field;
        // The braces around "items/spring_push_9" make an array of one element, which is why its
        // message speaks of pushFrames[0].
        eng::Json value;
        std::string message;
    } cases[] = {
        {"skill/rocket", "skillAnim", "Flying", "skillAnim: \"Flying\" is not a player state"},
        {"skill/rocket", "destroyVfx", "p-nowhere", "destroyVfx: \"p-nowhere\" names no pool"},
        {"skill/spring", "pushForce", 45.0, "pushForce: "},
        {"skill/spring",
         "pushFrames",
         {"items/spring_push_9"},
         "pushFrames[0]: \"items/spring_push_9\" names no art"},
    };
    for (const auto& c : cases) {
        // Kept and put back after the load, so each case has exactly one fault.
        const eng::Json kept = pools["templates"][c.entry][c.field];
        pools["templates"][c.entry][c.field] = c.value;
        const std::string prefix = PoolsFile() + ": templates." + c.entry + ".";
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. It leaves the end of a message open, as for pushForce, where only the field is
        // pinned.
        EXPECT_EQ(Load().rfind(prefix + c.message, 0), 0u) << c.field;
        pools["templates"][c.entry][c.field] = kept;
    }
}

TEST_F(BrokenContent, AScoreOrBonusBeyondItsBoundIsRejectedSoNoMultipliedSumOverflows) {
    // Minimums are accepted from 0, while the lower end for a maximum varies by entry: 2 for the
    // platform, 1 for the coin and 10 for the slime. The bee's 1.5 lies in a plausible range but
    // is refused for not being whole.
    const struct {
        const char* entry;
        const char* field;
        eng::Json value;
        std::string message;
    } cases[] = {
        {"platform/meadow/small", "maxScore", 101, "maxScore: 101 is outside its range 2 to 100"},
        {"platform/meadow/small", "minScore", 2147483647,
         "minScore: 2147483647 is outside its range 0 to 100"},
        {"coin", "maxBonus", 1000000, "maxBonus: 1000000 is outside its range 1 to 100"},
        {"gem", "minBonus", -1, "minBonus: -1 is outside its range 0 to 100"},
        {"enemy/slime", "maxBonus", 5000, "maxBonus: 5000 is outside its range 10 to 100"},
        {"enemy/bee", "maxBonus", 1.5, "maxBonus: should be a whole number"},
    };
    for (const auto& c : cases) {
        const eng::Json kept = pools["templates"][c.entry][c.field];
        pools["templates"][c.entry][c.field] = c.value;
        EXPECT_EQ(Load(), PoolsFile() + ": templates." + c.entry + "." + c.message) << c.entry;
        pools["templates"][c.entry][c.field] = kept;
    }
    // Minimum and maximum are both put on the limit, which shows that the upper end is inclusive
    // and that the two may be equal.
    pools["templates"]["platform/meadow/small"]["minScore"] = ContentBounds::kMaxBonus;
    pools["templates"]["platform/meadow/small"]["maxScore"] = ContentBounds::kMaxBonus;
    // Written here instead of through Load, which would report a successful load as a failure.
    std::ofstream(dir / "config/pools.json") << pools.dump(2);
    WorldTemplates templates;
    GameContent content;
    const eng::Check loaded = LoadWorldContent(dir, templates, content);
    EXPECT_TRUE(loaded) << "the bound itself is allowed: " << loaded.Message();
}

} // namespace
} // namespace Torvik::Aeloria

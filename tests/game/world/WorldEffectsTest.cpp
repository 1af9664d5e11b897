/*
 * Checks the short visual effects of a run (sparks, dust, trail, value labels and the camera
 * kick), started on WorldEffects directly or through an enemy's death and a coin's pick-up. A test
 * starts an effect, runs a number of 1/60 s frames, and reads the live counts, the label or the
 * camera's distance from rest. The forced ReducedMotion setting outlives a test's world, so
 * TearDown puts it back.
 */
#include "WorldFixture.h"

#include "engine/core/RandomStreams.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "framework/RandomStream.h"
#include "game/camera/CamShake.h"
#include "game/data/ReducedMotion.h"
#include "game/world/WorldEffects.h"

namespace Torvik::Aeloria::test {
namespace {

/// The world's objects with the run's effects beside them: a camera that can shake, and two
/// "+N" labels on a canvas.
class WorldEffectsTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world.Build([&] {
            eng::GameObject& camera = world.CreateObject("Main Camera");
            camera.SetTag(eng::Camera::kMainCameraTag);
            camera.AddComponent<eng::Camera>();
            shake = &camera.AddComponent<CamShake>();
            eng::GameObject& canvas = world.CreateObject("EffectsCanvas");
            canvas.AddComponent<eng::Canvas>();
            effects = &world.CreateObject("WorldEffects").AddComponent<WorldEffects>();
            effects->dustArt = "art/dust.svg";
            effects->sparkArt = "art/spark.svg";
            effects->trailArt = "art/trail.svg";
            for (int i = 0; i < 2; ++i) {
                eng::GameObject& holder = world.CreateObject("Pop");
                holder.GetTransform().SetParent(&canvas.GetTransform(), false);
                holder.AddComponent<eng::RectTransform>().anchorMin = {0.0f, 0.0f};
                holder.GetComponent<eng::RectTransform>()->anchorMax = {0.0f, 0.0f};
                // Starts hidden, so a label found active in a test was shown by an effect.
                holder.SetActive(false);
                effects->pops.push_back({&holder, &holder.AddComponent<eng::UIText>(), {}});
            }
        });
    }
    // Runs even when an assertion ends a test early, so a forced setting does not leak into the
    // next one.
    void TearDown() override { ReducedMotion::ForceForSession(false); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.RunFrame(1.0 / 60.0);
        }
    }
    float CameraOffset() const {
        return (shake->GetTransform().LocalPosition() - shake->OriginalPos()).Length();
    }
    eng::GameObject* ShownPop() const {
        for (const WorldEffects::PopLabel& label : effects->pops) {
            if (label.holder.Get()->ActiveSelf()) {
                return label.holder.Get();
            }
        }
        return nullptr;
    }

    CamShake* shake = nullptr;
    WorldEffects* effects = nullptr;
};

// Reduced motion halves the sparks from 8 to 4 and leaves out the kick. The first case has to fade
// completely, or its sparks would be counted in the second.
TEST_F(WorldEffectsTest, AStompSparksAndKicksTheCameraUnlessMotionIsReduced) {
    struct Case {
        const char* what;
        bool reduced;
        int sparks;
        bool shakes;
    };
    for (const Case& c : {Case{"effects on", false, 8, true}, Case{"reduced motion", true, 4, false}}) {
        ReducedMotion::ForceForSession(c.reduced);
        Enemy& enemy =
            *pools->Spawn(Cistern::PoolerTarget::NONE, "p-walker", {1.0f, 2.0f})->GetComponent<Enemy>();
        enemy.Die();
        EXPECT_EQ(effects->LiveParticles(), c.sparks) << c.what;
        EXPECT_EQ(shake->IsKicking(), c.shakes) << c.what;

        // The largest of six offsets is kept, as a shaking camera can be close to its rest in a
        // single frame.
        float widest = 0.0f;
        for (int i = 0; i < 6; ++i) {
            Frames(1);
            widest = std::max(widest, CameraOffset());
        }
        EXPECT_EQ(widest > 0.0f, c.shakes) << c.what << ": " << widest;
        EXPECT_LE(widest, 0.13f) << c.what << ": a small shake, not the death's";

        Frames(40);
        EXPECT_EQ(effects->LiveParticles(), 0) << c.what << ": every spark has faded and is switched off";
        EXPECT_FALSE(shake->IsKicking()) << c.what;
        EXPECT_EQ(CameraOffset(), 0.0f) << c.what << ": back exactly at rest";
    }
}

// A kick must keep its time apart from shakeDuration, which belongs to the death shake. Thirty
// frames (0.5 s) after the kick the duration is unchanged, and a death shake triggered then is
// still running three frames later.
TEST_F(WorldEffectsTest, AKickLeavesTheDeathShakeItsOwnTime) {
    const float deathShake = shake->shakeDuration;
    shake->Kick(0.18f, 0.12f);
    Frames(30);
    EXPECT_FLOAT_EQ(shake->shakeDuration, deathShake);
    shake->ShakeTrigger(true);
    Frames(3);
    EXPECT_TRUE(shake->IsShaking()) << "a stomp earlier does not use up the shake on death";
}

// Level id 2 is the third level, and the label reads "+3". After 20 frames (0.33 s) it has risen
// by more than 50 px, or not at all with reduced motion. After 60 frames (1 s) it is gone either
// way, so the second round finds its own label.
TEST_F(WorldEffectsTest, ACoinShowsItsValueRisingThenFadesAway) {
    for (const bool reduced : {false, true}) {
        ReducedMotion::ForceForSession(reduced);
        gameData->curLevelId = 2;
        Coin& coin = *pools->Spawn(Cistern::PoolerTarget::NONE, "p-coin", {0.5f, 1.0f})->GetComponent<Coin>();
        Frames(1);
        coin.Trigger();
        EXPECT_EQ(effects->NewestPopText(), "+3");
        eng::GameObject* pop = ShownPop();
        ASSERT_NE(pop, nullptr);
        const float startY = pop->GetComponent<eng::RectTransform>()->anchoredPosition.y;
        Frames(20);
        const float laterY = pop->GetComponent<eng::RectTransform>()->anchoredPosition.y;
        if (reduced) {
            EXPECT_FLOAT_EQ(laterY, startY) << "with reduced motion it fades where it is";
        } else {
            EXPECT_GT(laterY, startY + 50.0f) << "it rises, in screen px";
        }
        Frames(40);
        EXPECT_EQ(ShownPop(), nullptr);
        EXPECT_EQ(effects->LivePops(), 0);
    }
}

TEST_F(WorldEffectsTest, APlatformWorthNothingShowsNoLabel) {
    Frames(1);
    effects->PlatformScored({0.0f, 0.0f}, 0);
    EXPECT_EQ(ShownPop(), nullptr) << "the platform a run starts on pops no \"+0\"";
    EXPECT_EQ(effects->LivePops(), 0);
    // A score above zero does show a label, so the silence before came from the zero and not from
    // a lack of labels.
    effects->PlatformScored({0.0f, 1.0f}, 5);
    EXPECT_EQ(effects->NewestPopText(), "+5");
    EXPECT_NE(ShownPop(), nullptr);
}

TEST_F(WorldEffectsTest, ParticlesAreMadeOnceAndReusedInTurn) {
    Frames(1);
    // Counted after a first frame, so objects made at the start are already included.
    const std::size_t objects = world.Objects().size();
    // Forty rounds, one frame apart, start effects faster than they fade, so dust and trail both
    // reach their limits and the live count stops there.
    for (int i = 0; i < 40; ++i) {
        effects->Landed({0.0f, static_cast<float>(i)});
        effects->TrailPuff({-0.4f, 1.0f});
        effects->TrailPuff({0.4f, 1.0f});
        Frames(1);
    }
    EXPECT_EQ(effects->LiveParticles(), WorldEffects::kDustCount + WorldEffects::kTrailCount)
        << "the oldest of each picture gave way";
    effects->Stomped({0.0f, 0.0f});
    EXPECT_EQ(effects->LiveParticles(), WorldEffects::kDustCount + WorldEffects::kTrailCount + 8)
        << "a stomp's sparks take no dust's or trail's place";
    EXPECT_EQ(world.Objects().size(), objects) << "no object was made for an effect";
}

TEST_F(WorldEffectsTest, EffectsLeaveTheGamesRandomSourceAlone) {
    Frames(1);
    // A copy, not a reference, so it keeps the state the streams had before the effects ran.
    const eng::RandomStreams untouched = world.Randoms();
    effects->Landed({0.0f, 0.0f});
    effects->Stomped({1.0f, 1.0f});
    effects->CoinTaken({0.0f, 2.0f}, 4);
    effects->PlatformScored({0.0f, 3.0f}, 6);
    effects->TrailPuff({0.0f, 4.0f});
    Frames(30);
    for (const RandomStream stream : {RandomStream::Layout, RandomStream::Play}) {
        // The next raw number matches if the world's stream has not advanced since the copy. The
        // expected side draws from a further copy, because drawing changes the state and untouched
        // is const.
        EXPECT_EQ(world.GetRandom(stream).NextRaw(),
                  eng::RandomStreams(untouched).Stream(static_cast<std::uint32_t>(stream)).NextRaw());
    }
}

} // namespace
} // namespace Torvik::Aeloria::test

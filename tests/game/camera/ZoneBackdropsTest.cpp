/*
 * Drives a ZoneBackdrops component over three shipped backdrops and checks which are awake and how
 * opaque their layers are at each camera height. The fixture builds one world with a camera, the
 * fader and the three backdrop roots, and ClimbTo then moves the camera and runs a frame so the
 * fader can react. FarAlpha and NearAlpha read the result back from the sprites. State carries
 * over between calls within a test, so a climb is a sequence of frames and not a set of separate
 * samples.
 */
#include "game/camera/ZoneBackdrops.h"
#include "app/templates/WorldTemplates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/Cloud.h"
#include "game/camera/ParallaxFollowCam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace Torvik::Aeloria {
namespace {

/// The shipped backdrops of the three zones, the climb's base at y 0, zones at 40 and 100.
class ZoneBackdropsTest : public ::testing::Test {
protected:
    // The load is checked with EXPECT because the fatal ASSERT macros return from the function,
    // which a constructor does not allow.
    ZoneBackdropsTest() {
        const eng::Check loaded = templates.Load(AELORIA_CONTENT_DIR);
        EXPECT_TRUE(loaded) << loaded.Message();
        cameraObject.SetTag(eng::Camera::kMainCameraTag);
        cameraObject.AddComponent<eng::Camera>();
        fader = &world.CreateObject("ZoneBackdrops").AddComponent<ZoneBackdrops>();
        // Each blend is centred on a zone's start, so 12 units make the sky fade in from 34 to 46
        // and space from 94 to 106.
        fader->zones.blend = 12.0f;
        for (std::size_t i = 0; i < kThemes.size(); ++i) {
            fader->zones.zones.emplace_back().height = kHeights[i];
            roots[i] = &world.Instantiate(*templates.Find(kThemes[i]));
            fader->SetBackdrop(i, *roots[i]);
        }
        world.RunFrame(0.0);
    }

    void ClimbTo(float y) {
        cameraObject.GetTransform().SetPosition({0.0f, y});
        world.RunFrame(eng::Time::kFixedDeltaTime);
    }
    /// The alpha of the far layer's own picture and of the nearest layer's.
    static float FarAlpha(const eng::GameObject& root) {
        return root.GetTransform().Children().front()->Owner().GetComponent<eng::SpriteRenderer>()->color.a;
    }
    // Finds the near layer by its parallaxEffect and not by its place among the children. The -1
    // given when there is none matches no alpha the tests expect, so a backdrop without such a
    // layer fails them.
    static float NearAlpha(const eng::GameObject& root) {
        for (eng::Transform* child : root.GetTransform().Children()) {
            if (child->Owner().GetComponent<ParallaxFollowCam>() &&
                child->Owner().GetComponent<ParallaxFollowCam>()->parallaxEffect < 0.6f) {
                return child->Owner().GetComponent<eng::SpriteRenderer>()->color.a;
            }
        }
        return -1.0f;
    }

    static constexpr std::array<const char*, 3> kThemes{"backdrop/meadow", "backdrop/sky", "backdrop/space"};
    static constexpr std::array<float, 3> kHeights{0.0f, 40.0f, 100.0f};
    // The order of these members matters: cameraObject is made from world as the members are
    // initialised, so world has to be declared before it.
    WorldTemplates templates;
    eng::World world;
    eng::GameObject& cameraObject = world.CreateObject("Main Camera");
    ZoneBackdrops* fader = nullptr;
    std::array<eng::GameObject*, 3> roots{};
};

TEST_F(ZoneBackdropsTest, OnlyTheZonesBackdropIsOnOutsideABlendAndBothFadeAcrossOne) {
    struct Case {
        float cameraY;
        std::array<bool, 3> awake;
        std::array<float, 3> far;
    };
    // At 40 the camera is 6 of the 12 units into the sky's blend, which gives 0.5. At 47 it is
    // past the end at 46, so the sky is opaque and the meadow can sleep.
    const Case cases[]{
        {10.0f, {true, false, false}, {1.0f, 0.0f, 0.0f}},
        {31.0f, {true, true, false}, {1.0f, 0.0f, 0.0f}},  // woken ahead, still unseen
        {40.0f, {true, true, false}, {1.0f, 0.5f, 0.0f}},  // half way through the blend
        {47.0f, {false, true, false}, {1.0f, 1.0f, 0.0f}}, // the sky covers the meadow
        {70.0f, {false, true, false}, {1.0f, 1.0f, 0.0f}},
        {300.0f, {false, false, true}, {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        ClimbTo(c.cameraY);
        for (std::size_t i = 0; i < roots.size(); ++i) {
            EXPECT_EQ(roots[i]->ActiveSelf(), c.awake[i]) << "zone " << i << ", camera at " << c.cameraY;
            // A sleeping backdrop's alpha is not compared, so the far values beside a false only
            // fill the row.
            if (c.awake[i]) {
                EXPECT_NEAR(FarAlpha(*roots[i]), c.far[i], 1e-5f)
                    << "zone " << i << ", camera at " << c.cameraY;
            }
        }
    }
}

TEST_F(ZoneBackdropsTest, TheNearLayersChangeOverAtTheBlendsMiddleOverAnOpaqueFarLayer) {
    // At 39 the blend is 5 of 12 units in, just short of its middle, so the near layers have not
    // changed over yet.
    ClimbTo(39.0f);
    EXPECT_EQ(NearAlpha(*roots[0]), 1.0f);
    EXPECT_EQ(NearAlpha(*roots[1]), 0.0f);
    EXPECT_EQ(FarAlpha(*roots[0]), 1.0f) << "opaque under the fade, so nothing shows through both";
    ClimbTo(40.0f);
    EXPECT_EQ(NearAlpha(*roots[0]), 0.0f);
    EXPECT_EQ(NearAlpha(*roots[1]), 1.0f);
}

TEST_F(ZoneBackdropsTest, TheFarLayerFadesInSmoothly) {
    std::set<float> alphas;
    // Starting from 0 makes the first frame's alpha count as a step too, so a backdrop that woke
    // already partly visible would show up in largestStep.
    float last = 0.0f;
    float largestStep = 0.0f;
    // From where the sky's backdrop has woken, before its fade, to past the blend.
    for (float y = 32.0f; y <= 50.0f; y += 0.05f) {
        ClimbTo(y);
        const float alpha = FarAlpha(*roots[1]);
        largestStep = std::max(largestStep, alpha - last);
        EXPECT_GE(alpha, last) << "camera at " << y;
        last = alpha;
        alphas.insert(alpha);
    }
    EXPECT_EQ(last, 1.0f);
    // The 12-unit blend takes about 240 steps of 0.05, so a fade made of a few coarse levels would
    // fall short of 50 different values.
    EXPECT_GT(alphas.size(), 50u);
    EXPECT_LT(largestStep, 0.02f) << "no visible jump from one frame to the next";
}

TEST_F(ZoneBackdropsTest, EveryCopyOfALayerFadesWithIt) {
    ClimbTo(40.0f);
    // The first child is the far layer, the same one FarAlpha reads. Its twelve renderers include
    // its own, and each must carry the alpha, or the copies would stand out against it.
    const eng::GameObject& far = roots[1]->GetTransform().Children().front()->Owner();
    const std::vector<eng::SpriteRenderer*> copies = far.GetComponents<eng::SpriteRenderer>(true);
    ASSERT_EQ(copies.size(), 12u);
    for (const eng::SpriteRenderer* copy : copies) {
        EXPECT_EQ(copy->color.a, 0.5f) << copy->Owner().Name();
    }
}

TEST_F(ZoneBackdropsTest, ABackdropWokenHighUpCoversTheTallestScreenAtOnce) {
    // Far past where the space backdrop was made: its layers step up to the camera on waking.
    const float halfShown = eng::Screen::kMaxHeight / 2.0f / 120.0f + 0.7f;
    // The climb goes one unit a frame and ends at 100, the middle of the space blend, so the
    // backdrop has woken on the way.
    for (float y = 0.0f; y <= 100.0f; y += 1.0f) {
        ClimbTo(y);
    }
    ASSERT_TRUE(roots[2]->ActiveSelf());
    for (ParallaxFollowCam* layer : roots[2]->GetComponents<ParallaxFollowCam>(true)) {
        const float centre = layer->GetTransform().Position().y;
        EXPECT_LE(centre - 1.5f * layer->Length() + 0.1f, 100.0f - halfShown);
        EXPECT_GE(centre + 2.5f * layer->Length() - 0.1f, 100.0f + halfShown);
    }
}

TEST_F(ZoneBackdropsTest, SpaceHasNoCloudsAndTheSkysCloudsDriftByTheCamera) {
    EXPECT_TRUE(roots[2]->GetComponents<Cloud>(true).empty());
    // Ends at 36, two units into the sky's blend, by when its backdrop has woken.
    for (float y = 0.0f; y <= 36.0f; y += 1.0f) {
        ClimbTo(y);
    }
    const std::vector<Cloud*> clouds = roots[1]->GetComponents<Cloud>(true);
    ASSERT_FALSE(clouds.empty());
    for (const Cloud* cloud : clouds) {
        EXPECT_GT(cloud->GetTransform().Position().y, 30.0f) << "not left where the run began";
    }
}

} // namespace
} // namespace Torvik::Aeloria

/*
 * Plays a flow up to the play button and checks where the HUD stands against the world. Sprites
 * are measured in world units and sent through the camera, UI objects give their screen rectangle
 * directly, so both meet in logical px with y growing upward. Measure gathers these rectangles
 * inside the Play callback, while the game exists, and hands back copies for the parameterized
 * test to compare. The banner test needs the live world for its raycast and so checks inside the
 * callback.
 */
#include "app/flows/FlowFixture.h"
#include "app/ui/UiKit.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UISystem.h"
#include "game/player/Player.h"
#include "game/ui/GUIManager.h"
#include "game/world/Platform.h"

namespace Torvik::Aeloria::test {
namespace {

/// The run's screen on its play button, measured in logical px. A 720 × 1280 and a 1080 × 1920
/// screen share one logical layout; a notched 1170 × 2532 phone adds its insets (the bars of
/// its letterbox lie outside the logical screen, where nothing of the layout is).
class HudLayoutTest : public FlowFixture, public ::testing::WithParamInterface<eng::SafeAreaInsets> {
protected:
    struct Layout {
        eng::Rect startPlatform;
        eng::Rect player;
        std::vector<eng::Rect> arrows;
        std::vector<eng::Rect> topRow;
        std::vector<eng::Rect> holdAreas;
        eng::Rect safeArea;
    };

    // The insets are set before Play, so the flow starts with them. An ASSERT inside the callback
    // leaves only the callback: Measure still returns, with the fields filled so far, and the test
    // has to check what it relies on.
    Layout Measure() {
        safeArea = GetParam();
        Layout layout;
        Play(kToPlayButton, [&layout](GameApp& game) {
            const eng::World& world = game.GetWorld();
            const eng::Camera* camera = eng::Camera::Main();
            ASSERT_NE(camera, nullptr);
            for (const Platform* platform : world.FindComponents<Platform>()) {
                // Only the active platform with id 0 counts; should several match, the last one
                // found wins.
                if (platform->Owner().ActiveInHierarchy() && platform->Id() == 0) {
                    layout.startPlatform = OnScreen(*camera, platform->Owner());
                }
            }
            const std::vector<Player*> players = world.FindComponents<Player>();
            ASSERT_EQ(players.size(), 1u);
            layout.player = OnScreen(*camera, players.front()->Owner());
            for (const char* name : {"LeftControlArrow", "RightControlArrow"}) {
                layout.arrows.push_back(UiRect(world, name));
            }
            // Left goes in before right: the test reads index 0 as the left side and index 1 as
            // the right one.
            for (const char* name : {"LeftControl", "RightControl"}) {
                layout.holdAreas.push_back(UiRect(world, name));
            }
            const eng::GameObject* hud = world.FindObject("HUD");
            ASSERT_NE(hud, nullptr);
            layout.safeArea = hud->GetTransform()
                                  .FindChild("SafeArea")
                                  ->Owner()
                                  .GetComponent<eng::RectTransform>()
                                  ->ScreenRect();
            for (const char* name : {"Coin", "Score", "GoalMeter", "PauseButton"}) {
                layout.topRow.push_back(UiRect(world, name));
            }
        });
        return layout;
    }

    // Two opposite corners are enough because the camera and the sprite's bounds are upright; the
    // size is the difference of the converted corners. The object must have a SpriteRenderer.
    static eng::Rect OnScreen(const eng::Camera& camera, const eng::GameObject& object) {
        const eng::Rect bounds = object.GetComponent<eng::SpriteRenderer>()->Bounds();
        const eng::Vec2 low = camera.WorldToScreenPoint({bounds.x, bounds.y});
        const eng::Vec2 high = camera.WorldToScreenPoint({bounds.x + bounds.width, bounds.y + bounds.height});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // A missing object is recorded as a failure and gives a default rectangle, so the caller goes
    // on. It is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    static eng::Rect UiRect(const eng::World& world, const std::string& name) {
        const eng::GameObject* object = world.FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<eng::RectTransform>()->ScreenRect() : eng::Rect{};
    }
    static float Top(const eng::Rect& rect) { return rect.y + rect.height; }
};

TEST_P(HudLayoutTest, TheStartingPlatformAndThePlayerStandClearOfTheHudAtAnyOfTheirPlaces) {
    const Layout layout = Measure();
    // Stops here when no starting platform was found, since the comparisons below would then mean
    // nothing.
    ASSERT_GT(layout.startPlatform.width, 0.0f);
    // The first platform's place across the screen is drawn at random: the arrows keep below
    // its whole row, and the top rows above the player standing on it.
    for (const eng::Rect& arrow : layout.arrows) {
        EXPECT_GT(arrow.height, 100.0f) << "the hints stay easy to see";
        EXPECT_LT(Top(arrow), layout.startPlatform.y);
    }
    // Each side takes most of its half, clear of the other side and of the safe area's edges,
    // so a thumb near the middle or the phone's corner never presses what it did not mean to.
    ASSERT_EQ(layout.holdAreas.size(), 2u);
    const eng::Rect& left = layout.holdAreas[0];
    const eng::Rect& right = layout.holdAreas[1];
    for (const eng::Rect& area : layout.holdAreas) {
        // On a safe area 1080 px wide this asks for 432 px a side, so both together take at least
        // 864 px and leave at most 216 px for the margins and the gap.
        EXPECT_GE(area.width, 0.4f * layout.safeArea.width) << "a thumb finds its side anywhere";
        EXPECT_GE(area.height, 800.0f);
        EXPECT_GE(area.x, layout.safeArea.x + 16.0f);
        EXPECT_GE(area.y, layout.safeArea.y + 16.0f);
        EXPECT_LE(area.x + area.width, layout.safeArea.x + layout.safeArea.width - 16.0f);
    }
    // The gap runs from the left area's right edge to the right area's left edge. It turns
    // negative when the two overlap, which fails as well.
    EXPECT_GE(right.x - (left.x + left.width), 0.5f * UiKit::kMinTouchTarget) << "the sides are apart";
    for (const eng::Rect& plate : layout.topRow) {
        // The plate's lower edge is compared with the player's upper edge, so touching already
        // fails.
        EXPECT_GT(plate.y, Top(layout.player));
    }
}

using ZoneBannerLayoutTest = FlowFixture;

TEST_F(ZoneBannerLayoutTest, TheBannerShowsClearOfTheTopRowAndTakesNoTap) {
    Play(kToPlayButton, [](GameApp& game) {
        eng::World& world = game.GetWorld();
        GUIManager* gui = GUIManager::Ins();
        ASSERT_NE(gui, nullptr);
        // No frame is run between this call and the measuring, so the banner must be active and in
        // its place as soon as the call returns.
        gui->ShowZoneBanner("Cloud Heights");
        const eng::GameObject* banner = world.FindObject("ZoneBanner");
        ASSERT_TRUE(banner && banner->ActiveInHierarchy());
        const eng::Rect plate = banner->GetComponent<eng::RectTransform>()->ScreenRect();
        for (const char* name : {"Coin", "Score", "GoalMeter", "PauseButton"}) {
            const eng::Rect row = world.FindObject(name)->GetComponent<eng::RectTransform>()->ScreenRect();
            EXPECT_LT(plate.y + plate.height, row.y) << name;
        }
        const eng::UISystem* ui = world.FindService<eng::UISystem>();
        ASSERT_NE(ui, nullptr);
        // Aims at the middle of the plate. Hitting nothing is fine too; only the banner taking the
        // tap is wrong.
        const eng::UIGraphic* hit =
            ui->Raycast(world, {plate.x + plate.width * 0.5f, plate.y + plate.height * 0.5f});
        // The hit may be the banner's own graphic or one on a direct child, so both count as the
        // banner taking the tap. Objects are compared by address.
        const bool bannerTook = hit && (&hit->Owner() == banner ||
                                        hit->Owner().GetTransform().Parent() == &banner->GetTransform());
        EXPECT_FALSE(bannerTook) << "a tap on the banner goes to what lies under it";
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(eng::SafeAreaInsets{},
                                           eng::SafeAreaInsets{0.0f, 140.0f, 0.0f, 100.0f}),
                         [](const ::testing::TestParamInfo<eng::SafeAreaInsets>& info) {
                             // The returned text ends the test's name, so it must be unique within
                             // the suite and hold only letters, digits or underscores.
                             return info.param == eng::SafeAreaInsets{} ? std::string("Plain")
                                                                        : std::string("Notched");
                         });

} // namespace
} // namespace Torvik::Aeloria::test

#pragma once

#include "app/content/ArtNames.h"
#include "engine/core/Math.h"

#include <string>

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
class World;
} // namespace eng

namespace Torvik::Aeloria {

/// The game's look in one place: the palette, the type sizes and the makers of the UI pieces
/// every screen is built from, so that the menu, the HUD and every dialog look alike.
/// Positions and sizes are logical px (1080 × 1920 screen, y up); `anchor` is a fraction of the
/// parent's rectangle ((0.5, 0.5) its centre, (0.5, 1) its top edge).
class UiKit {
public:
    struct Palette {
        static constexpr eng::Color Ink() { return eng::Color::FromBytes(74, 52, 110); }
        static constexpr eng::Color Light() { return eng::Color::FromBytes(255, 255, 255); }
        static constexpr eng::Color Gold() { return eng::Color::FromBytes(255, 196, 61); }
        static constexpr eng::Color Muted() { return eng::Color::FromBytes(140, 126, 160); }
        static constexpr eng::Color Good() { return eng::Color::FromBytes(92, 184, 92); }
        static constexpr eng::Color Dim() { return eng::Color::FromBytes(20, 16, 40, 150); }
    };
    struct TextSize {
        static constexpr float kTitle = 72.0f;
        static constexpr float kLarge = 56.0f;
        static constexpr float kBody = 44.0f;
        static constexpr float kSmall = 34.0f;
    };

    /// The smallest side of anything the player taps, logical px: 48 dp, a thumb's width, on the
    /// narrowest phone in dp (360 dp across: 720 px at a pixel ratio of 2, 1440 px at 4), where
    /// the 1080 logical px across make 3 logical px to the dp.
    static constexpr float kMinTouchTarget = 144.0f;

    /// How far, in logical px, a cover (the dialog overlay, the fader) reaches past each edge of the
    /// logical screen: enough for the bands a 9:21 or a tablet screen shows around it.
    static constexpr float kBeyondScreen = 720.0f;

    /// A screen-space UI root at `sortingOrder` (higher in front) whose one child, returned, is the
    /// safe area: lay screens out in it so notches and rounded corners never cut them.
    static eng::GameObject& Canvas(eng::World& world, const std::string& name, int sortingOrder);
    /// An empty rectangle.
    static eng::GameObject& Rect(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor,
                                 eng::Vec2 position, eng::Vec2 size);
    /// A rectangle that fills its parent, inset by `inset` px.
    static eng::GameObject& Fill(eng::GameObject& parent, const std::string& name, float inset = 0.0f);
    /// A picture from content/art, one of `ArtNames` ("ui/coin"); nine-sliced when the art has slices.
    static eng::UIImage& Image(eng::GameObject& parent, const std::string& name, const std::string& art,
                               eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size);
    /// A text in the game's font.
    static eng::UIText& Text(eng::GameObject& parent, const std::string& name, const std::string& text,
                             eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                             float fontSize = TextSize::kBody, eng::Color color = Palette::Ink());
    /// A wide button with a label ("ui/btn_primary", "ui/btn_secondary", "ui/btn_accent").
    static eng::UIButton& LabelButton(eng::GameObject& parent, const std::string& name,
                                      const std::string& label, eng::Vec2 anchor, eng::Vec2 position,
                                      eng::Vec2 size = {420.0f, 144.0f},
                                      const std::string& art = ArtNames::kBtnPrimary);
    /// A round icon button ("ui/btn_close", "ui/btn_play", ...).
    static eng::UIButton& IconButton(eng::GameObject& parent, const std::string& name, const std::string& art,
                                     eng::Vec2 anchor, eng::Vec2 position, float size = 144.0f);
    /// A dialog's frame: a panel of `size` centred in the safe area with a title ribbon. Returns the
    /// panel; lay the dialog's content in it. The screen behind is dimmed by the scene's one dialog
    /// overlay, so that dialogs shown together never darken it twice.
    static eng::GameObject& DialogFrame(eng::GameObject& safeArea, const std::string& title, eng::Vec2 size,
                                        eng::UIText** titleText = nullptr);
    /// "ui/coin" → "art/ui/coin.svg".
    static std::string ArtPath(const std::string& art);
};

} // namespace Torvik::Aeloria

/*
 * Creates the effects canvas and the WorldEffects component, then gives the component its picture
 * paths and a fixed pool of hidden labels. The labels are built up front and handed over as
 * pointers, so they must stay alive as long as WorldEffects uses them.
 */
#include "app/gameplay/EffectsBuilder.h"

#include "app/content/ArtNames.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "game/GameLayers.h"
#include "game/world/WorldEffects.h"

#include <string>

namespace Torvik::Aeloria {
namespace {

constexpr eng::Vec2 kLabelSize{320.0f, 110.0f};
/// The shadow sits down and to the right of its text, px.
constexpr eng::Vec2 kShadowOffset{4.0f, -5.0f};

// Turns a bare art name into its file path: "x" becomes "art/x.svg".
std::string WorldArt(const char* name) {
    return std::string("art/") + name + ".svg";
}

// The shadow is created before the text so that it is drawn behind it. Index 3 gives "Pop3",
// "Pop3Shadow" and "Pop3Text".
WorldEffects::PopLabel Label(eng::GameObject& canvas, int index) {
    const std::string name = "Pop" + std::to_string(index);
    eng::GameObject& holder = UiKit::Rect(canvas, name, {0.0f, 0.0f}, {}, kLabelSize);
    eng::UIText& shadow = UiKit::Text(holder, name + "Shadow", "+0", {0.5f, 0.5f}, kShadowOffset, kLabelSize,
                                      UiKit::TextSize::kLarge, UiKit::Palette::Ink());
    eng::UIText& text = UiKit::Text(holder, name + "Text", "+0", {0.5f, 0.5f}, {}, kLabelSize,
                                    UiKit::TextSize::kLarge, UiKit::Palette::Gold());
    holder.SetActive(false);
    return {&holder, &text, &shadow};
}

} // namespace

void EffectsBuilder::Build(eng::World& world) {
    eng::GameObject& canvas = world.CreateObject("EffectsCanvas");
    canvas.SetLayer(GameLayers::kUI);
    canvas.AddComponent<eng::Canvas>().sortingOrder = kPopCanvasOrder;

    WorldEffects& effects = world.CreateObject("WorldEffects").AddComponent<WorldEffects>();
    effects.dustArt = WorldArt(ArtNames::kDustPuff);
    effects.sparkArt = WorldArt(ArtNames::kSpark);
    effects.trailArt = WorldArt(ArtNames::kTrailPuff);
    // The pool holds kPopCount labels, named Pop0 to Pop7.
    for (int i = 0; i < kPopCount; ++i) {
        effects.pops.push_back(Label(canvas, i));
    }
}

} // namespace Torvik::Aeloria

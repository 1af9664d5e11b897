#include "app/menu/ScreenFaderBuilder.h"

#include "app/content/ArtNames.h"
#include "app/menu/TurnUprightBuilder.h"
#include "app/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ui/ScreenFader.h"

namespace Torvik::Aeloria {
namespace {

// In front of every screen and dialog.
constexpr int kFaderSortingOrder = 1000;

eng::AnimationClip Fade(const std::string& name, float from, float to) {
    eng::AnimationClip clip;
    clip.name = name;
    clip.loop = false;
    clip.duration = ScreenFader::DURATION;
    clip.tintFrom = eng::Color{1.0f, 1.0f, 1.0f, from};
    clip.tintTo = eng::Color{1.0f, 1.0f, 1.0f, to};
    return clip;
}

} // namespace

void ScreenFaderBuilder::Build(eng::World& world, AppContext&) {
    eng::GameObject& root = world.CreateObject("ScreenFader");
    root.SetLayer(5);
    root.AddComponent<eng::Canvas>().sortingOrder = kFaderSortingOrder;

    // The whole screen, notch included: the cover must hide everything while a scene loads.
    eng::GameObject& cover = world.CreateObject("FaderImage");
    cover.SetLayer(5);
    cover.GetTransform().SetParent(&root.GetTransform(), false);
    // Past the logical screen too, so a taller or wider phone's bands fade with it.
    cover.AddComponent<eng::RectTransform>().Stretch(-UiKit::kBeyondScreen);
    eng::UIImage& image = cover.AddComponent<eng::UIImage>(UiKit::ArtPath(ArtNames::kFader));
    image.type = eng::UIImage::Type::Simple;

    eng::Animator& animator = cover.AddComponent<eng::Animator>();
    // The first state is the resting one: uncovered.
    animator.AddState(Fade("ScreenFader_In", 1.0f, 0.0f));
    animator.AddState(Fade(ScreenFader::kCoveredState, 0.0f, 1.0f));
    animator.AddTrigger(ScreenFader::kFadeOutTrigger, ScreenFader::kCoveredState);
    animator.AddTrigger(ScreenFader::kFadeInTrigger, "ScreenFader_In");

    ScreenFader& fader = root.AddComponent<ScreenFader>();
    fader.image = image;
    fader.animator = animator;

    TurnUprightBuilder::Build(world);
}

} // namespace Torvik::Aeloria

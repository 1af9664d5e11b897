#include "app/menu/TurnUprightBuilder.h"

#include "app/ui/UiKit.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/TurnUprightCover.h"

namespace Torvik::Aeloria {
namespace {

// A phone turned sideways shows the portrait screen between wide bars: the cover reaches over
// them too (a 9:16 screen in a 22:9 output leaves bars 1.7 screen widths wide).
constexpr float kBeyondSideways = 2400.0f;
constexpr eng::Color kCoverColor = eng::Color::FromBytes(20, 16, 40);

} // namespace

void TurnUprightBuilder::Build(eng::World& world) {
    eng::GameObject& root = world.CreateObject("TurnUpright");
    root.SetLayer(5);
    root.AddComponent<eng::Canvas>().sortingOrder = kSortingOrder;

    eng::GameObject& cover = world.CreateObject("TurnUprightCover");
    cover.SetLayer(5);
    cover.GetTransform().SetParent(&root.GetTransform(), false);
    cover.AddComponent<eng::RectTransform>().Stretch(-kBeyondSideways);
    // Opaque and hittable: nothing behind it is seen or tapped while the phone lies sideways.
    cover.AddComponent<eng::UIImage>().color = kCoverColor;
    UiKit::Text(cover, "TurnUprightMessage", eng::Tr("Turn your phone upright"), {0.5f, 0.5f}, {},
                {1000.0f, 200.0f}, UiKit::TextSize::kTitle, UiKit::Palette::Light());

    root.AddComponent<TurnUprightCover>().cover = eng::Ref<eng::GameObject>(&cover);
    world.DontDestroyOnLoad(root);
}

} // namespace Torvik::Aeloria

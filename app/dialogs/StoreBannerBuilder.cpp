#include "app/dialogs/StoreBannerBuilder.h"

#include "app/ui/DialogKit.h"
#include "app/ui/UiKit.h"
#include "engine/core/World.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/StoreBanner.h"

namespace Torvik::Aeloria {

static_assert(StoreBannerBuilder::kSortingOrder > DialogKit::kSortingOrder,
              "a dialog never hides that the saves are failing");

void StoreBannerBuilder::Build(eng::World& world) {
    eng::GameObject& safeArea = UiKit::Canvas(world, "StoreBannerCanvas", kSortingOrder);
    StoreBanner& said = safeArea.AddComponent<StoreBanner>();
    // Under the row of counters and buttons at the top, which stay readable and in reach.
    eng::GameObject& strip =
        UiKit::Rect(safeArea, "StoreBanner", {0.5f, 1.0f}, {0.0f, -250.0f}, {1040.0f, 150.0f});
    eng::UIImage& back = strip.AddComponent<eng::UIImage>();
    back.color = eng::Color::FromBytes(60, 30, 70, 225);
    // Only told, never in the way: the taps go to whatever lies under it.
    back.raycastTarget = false;
    eng::UIText& text = UiKit::Text(strip, "StoreBannerText", "", {0.5f, 0.5f}, {}, {1000.0f, 130.0f},
                                    UiKit::TextSize::kSmall, UiKit::Palette::Light());
    said.banner = strip;
    said.text = text;
}

} // namespace Torvik::Aeloria

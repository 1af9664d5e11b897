#include "app/dialogs/DialogOverlayBuilder.h"

#include "app/ui/DialogKit.h"
#include "app/ui/UiKit.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "framework/dialogs/DialogOverlay.h"

namespace Torvik::Aeloria {

static_assert(DialogOverlayBuilder::kSortingOrder < DialogKit::kSortingOrder,
              "the overlay dims the screen behind the dialogs, never the dialogs themselves");

void DialogOverlayBuilder::Build(eng::World& world) {
    eng::GameObject& root = world.CreateObject("DialogOverlay");
    root.SetLayer(5);
    root.AddComponent<eng::Canvas>().sortingOrder = kSortingOrder;

    // The whole screen, notch included, and past it into the bands a taller or wider phone shows.
    eng::GameObject& backdrop = world.CreateObject("Overlay");
    backdrop.SetLayer(5);
    backdrop.GetTransform().SetParent(&root.GetTransform(), false);
    backdrop.AddComponent<eng::RectTransform>().Stretch(-UiKit::kBeyondScreen);
    backdrop.AddComponent<eng::UIImage>().color = UiKit::Palette::Dim();
    // Looks the image up on its own object and keeps it off until a dialog opens.
    backdrop.AddComponent<Veilbox::DialogOverlay>();
}

} // namespace Torvik::Aeloria

/*
 * Reads the text scale afresh each frame and passes it on, or does nothing without a renderer.
 */
#include "game/ui/TextSizeApplier.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/data/TextSize.h"

namespace Torvik::Aeloria {

void TextSizeApplier::OnFrameBegin(eng::World& world) {
    if (eng::Renderer* renderer = world.FindService<eng::Renderer>()) {
        renderer->SetTextScale(TextSize::Scale());
    }
}

} // namespace Torvik::Aeloria

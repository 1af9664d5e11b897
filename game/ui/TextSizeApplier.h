#pragma once

#include "engine/core/WorldService.h"

namespace Torvik::Aeloria {

/// Hands the player's text size (`TextSize`) to the renderer at the start of every frame, so a
/// change in the settings shows in the very next frame, on every screen, without rebuilding any.
class TextSizeApplier : public eng::WorldService {
public:
    void OnFrameBegin(eng::World& world) override;
};

} // namespace Torvik::Aeloria

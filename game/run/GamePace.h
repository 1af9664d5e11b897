#pragma once

#include "engine/core/WorldService.h"

namespace Torvik::Aeloria {

/// Puts the save data's game speed into effect as the world's wall pace at the start of every
/// frame, so a speed chosen in the controls holds from the next frame. The pace only spaces the
/// frames out in wall time: every run, trace and replay is the same at every speed.
class GamePace : public eng::WorldService {
public:
    void OnFrameBegin(eng::World& world) override;
};

} // namespace Torvik::Aeloria

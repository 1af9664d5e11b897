/*
 * Records what a world's ghost and best-height line do, `OnFixedStep` adding up or latching
 * `steps`, `ghosts`, `lines` and `cheered` while the other fields hold what was seen last.
 */
#pragma once

#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/ui/UIText.h"
#include "game/player/Player.h"
#include "game/replay/BestHeightLine.h"
#include "game/replay/Ghost.h"
#include "game/run/GameManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// What a run's ghost and best-height line did, looked at after every physics step.
class GhostWatch : public eng::WorldService {
public:
    struct Step {
        std::size_t walked = 0;
        std::size_t trackSteps = 0;
        eng::Vec2 ghost;
        eng::Vec2 player;
        bool seen = false;
    };
    std::vector<Step> steps;
    // The most present at one step, so two ghosts that follow each other still give 1.
    int ghosts = 0;
    /// A ghost was still about at the last step.
    bool ghostAtTheEnd = false;
    // Counts sightings, not separate lines: one line in the world for 10 steps gives 10.
    int lines = 0;
    float lineHeight = 0.0f;
    std::string label;
    bool cheered = false;

    void OnFixedStep(eng::World& world) override {
        const GameManager* run = GameManager::Ins();
        const Player* player = run ? run->GetPlayer() : nullptr;
        const std::vector<Ghost*> found = world.FindComponents<Ghost>();
        ghosts = std::max(ghosts, static_cast<int>(found.size()));
        ghostAtTheEnd = !found.empty();
        // Steps without a ghost or a player add no entry, so an index into `steps` need not be the
        // number of a physics step.
        if (!found.empty() && player) {
            const Ghost& ghost = *found.front();
            steps.push_back({ghost.StepsWalked(), ghost.Track().Steps(), ghost.GetTransform().Position(),
                             player->GetTransform().Position(), ghost.IsSeen()});
        }
        for (const BestHeightLine* line : world.FindComponents<BestHeightLine>()) {
            ++lines;
            lineHeight = line->height;
            label = line->label ? line->label->text : "";
            cheered = cheered || line->Cheered();
        }
    }
};

} // namespace Torvik::Aeloria

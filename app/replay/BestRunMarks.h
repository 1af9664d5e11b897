#pragma once

#include "engine/core/WorldService.h"
#include "game/replay/GhostTrack.h"
#include "game/replay/ReplayShelf.h"

#include <string>

namespace eng {
class GameObject;
}

namespace Torvik::Aeloria {

/// Shows the level's best run in every new run of that level (the day's best in a daily climb):
/// its ghost (unseen while the player has hidden it, `GameData::ghostShown`) and the line of its
/// best height. When the gameplay scene loads it reads the best replay the shelf keeps for the
/// chosen level; a best recorded by another version or with other content shows nothing, nor does
/// one the shelf does not trust (`ReplayShelf::IsTrusted`), nor a damaged file (the shelf warns
/// about it when the run is kept in its place), and a damaged ghost in a sound file is passed over
/// with a warning (and the line with it, as the line stands at the track's highest point). Add it after
/// the replay recorder, so that a run just finished has been kept when the next one starts.
class BestRunMarks : public eng::WorldService {
public:
    /// Drawing orders: the ghost behind the character and its rocket, in front of the world's
    /// objects; the line behind the platforms; the label's canvas below the HUD's.
    static constexpr int kGhostOrder = 8;
    static constexpr int kLineOrder = -5;
    static constexpr int kLabelCanvasOrder = 5;

    /// `version` and `content` are the running game's, which a best run must share to be shown.
    BestRunMarks(eng::World& world, ReplayShelf shelf, std::string version, std::string content);

    /// Adds a ghost walking `track` to the scene.
    static eng::GameObject& AddGhost(eng::World& world, GhostTrack track);
    /// Adds the best-height line at `height` (world units) with its label for `score`.
    static eng::GameObject& AddLine(eng::World& world, float height, int score);

private:
    void ShowBestRun(eng::World& world) const;
    /// The ghost chosen on the Boards screen, when one waits for this run; false when none does.
    bool ShowRaceGhost(eng::World& world) const;
    /// The ghost and line of the day's best run in the daily climb of `date`.
    void ShowDailyRun(eng::World& world, const std::string& date) const;

    ReplayShelf m_shelf;
    std::string m_version;
    std::string m_content;
};

} // namespace Torvik::Aeloria

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Torvik::Aeloria {

class Player;

/// The score line of skill flights: a horizontal ray across the whole view at the player's
/// height. Every sweep counts each platform it crosses that has not scored yet in this run; the
/// points wait in `Score` until the skill ends and hands them to the run.
class DetectPlatformByLine : public eng::Component {
public:
    /// Template setting: the layers of the platforms.
    std::uint32_t checkingLayer = 0;

    /// The owning player; the player sets it when it first runs.
    Player* GetPlayer() const { return m_player.Get(); }
    void SetPlayer(Player* player);
    /// Points gathered and not yet credited to the run.
    int Score() const { return m_score; }
    void SetScore(int score) { m_score = score; }

    /// Raised with the running total each time a platform joins it, for the HUD's pop text.
    eng::Event<int> onScoreShown;
    /// Raised when the flight is over and the pop text should go.
    eng::Event<> onScoreHidden;

    /// Rays of one sweep lie at most this far apart, units: less than a platform's thickness.
    static constexpr float kSweepSpacing = 0.1f;

    /// One sweep: a ray from the view's left edge (x = −width / 2, a view centred on x = 0) to
    /// its right edge at the player's height. Each platform hit whose id has not scored adds its
    /// bonus here, joins the run's landed ids, and raises `onScoreShown` with the running total.
    /// A sweep in the frame after another covers the whole band climbed since, so a long frame
    /// (a slow phone, several physics steps) does not fly past a thin platform uncounted.
    void Dectect();

protected:
    void Awake() override;

private:
    void SweepAt(float y);

    eng::Ref<Player> m_player;
    eng::Vec2 m_camSize;
    int m_score = 0;
    float m_lastSweepY = 0.0f;
    std::uint64_t m_lastSweepFrame = 0;
    bool m_hasSwept = false;
};

} // namespace Torvik::Aeloria

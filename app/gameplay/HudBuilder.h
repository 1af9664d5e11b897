#pragma once

namespace eng {
class World;
}

namespace Torvik::Aeloria {

class GUIManager;
class GamepadController;

/// The in-game HUD over the run: coin and score counters, the goal meter with its star marks,
/// the score pop, the play and pause buttons, and the on-screen left and right controls. Every
/// element has an object name that scripts can tap: "CoinText", "ScoreText", "ScorePop",
/// "GoalMeter", "MeterFill", "MeterStars", "Star1"…"Star3", "PlayButton", "PauseButton",
/// "LeftControl", "RightControl".
class HudBuilder {
public:
    /// Lays the HUD out on its own canvas and wires it into `gui` and `pad`.
    static void Build(eng::World& world, GUIManager& gui, GamepadController& pad);
};

} // namespace Torvik::Aeloria

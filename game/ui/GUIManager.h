#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/Singleton.h"

#include <optional>
#include <string>

namespace Torvik::Aeloria {

/// The front of the in-game HUD, one per gameplay scene. The run pushes values into it; it keeps
/// the texts it would show, so headless runs and tests can read them. The widgets behind them
/// (texts, the meter's fill and its star marks) are optional: without one, its effect is left out.
class GUIManager : public Singleton<GUIManager> {
public:
    /// The goal meter's fill, 0 to 1.
    struct MeterFill {
        float fill = 0.0f;
        bool shown = false;
        /// Shows the meter filled to `curVal / totalVal` (1 minus that when `isReverse`), clamped
        /// to 0…1; nothing when `totalVal` is not positive.
        void UpdateValue(float curVal, float totalVal, bool isReverse);
    };
    /// The meter's star marks; only a higher star count lights a new mark.
    struct StarRow {
        /// The highest star count shown so far in this scene.
        int lastStar = 0;
        void UpdateStars(int stars);
    };

    /// The play button's object, hidden until the run may start; may be absent.
    eng::Ref<eng::GameObject> playBtn;
    /// The score pop's object, shown while a flight bonus pops; may be absent.
    eng::Ref<eng::GameObject> scoreAnimTxt;
    /// The goal meter and its star marks, when the HUD has them.
    std::optional<MeterFill> meterFilled;
    std::optional<StarRow> meterBar;

    /// Shows the run's score, at least five digits ("00012").
    void UpdateScore(int score);
    /// Shows the coin total, at least five digits.
    void UpdateCoin(int coin);
    /// Shows the flight bonus as a pop: "+" and at least three digits ("+005").
    void UpdateScoreAnimTxt(int score);
    /// Hides the pop half a second of game time later; a hide already pending is not repeated.
    void HideScoreAnimTxt();
    /// Shows the play button.
    void ShowPlayBtn();

    const std::string& ScoreText() const { return m_scoreText; }
    const std::string& CoinText() const { return m_coinText; }
    const std::string& ScoreAnimText() const { return m_scoreAnimText; }
    bool IsScoreAnimShown() const { return m_scoreAnimShown; }
    bool IsPlayBtnShown() const { return m_playBtnShown; }

protected:
    void Awake() override { MakeSingleton(false); }

private:
    void SetScoreAnimShown(bool shown);

    std::string m_scoreText;
    std::string m_coinText;
    std::string m_scoreAnimText;
    bool m_scoreAnimShown = false;
    bool m_playBtnShown = false;
    bool m_isScAnimTxtFaded = false;
};

} // namespace Torvik::Aeloria

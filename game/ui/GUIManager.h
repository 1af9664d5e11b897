#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/Singleton.h"
#include "game/ui/ImageFilled.h"
#include "game/ui/ScoreMeterBar.h"
#include "game/ui/ZoneBanner.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class UIText;
}

namespace Torvik::Aeloria {

class GameManager;

/// The front of the in-game HUD, one per gameplay scene. It holds no game state: it listens to the
/// run's events (which pass on the score line's), and the pause and the control choice push
/// values into it. It also keeps the texts it
/// shows, so headless runs and tests can read them. Every widget is optional: without one, its
/// effect is left out.
class GUIManager : public Singleton<GUIManager> {
public:
    /// The coin total and the run's score.
    eng::Ref<eng::UIText> coinTxt;
    eng::Ref<eng::UIText> scoreTxt;
    /// The floating score pop of skill flights; its object is hidden while no pop shows.
    eng::Ref<eng::UIText> scoreAnimTxt;
    /// The dark plate under the pop, shown and hidden with it, so that white reads on a pale sky.
    eng::Ref<eng::GameObject> scoreAnimPlate;
    /// The play button's object, hidden until the run may start.
    eng::Ref<eng::GameObject> playBtn;
    /// The goal meter's fill and its star marks.
    eng::Ref<ImageFilled> meterFilled;
    eng::Ref<ScoreMeterBar> meterBar;
    /// The endless climb's height counter, which takes the goal meter's place (hidden in levels).
    eng::Ref<eng::UIText> heightTxt;
    /// The big number counted down before a paused run goes on, and the object that holds it
    /// (hidden while no count-down runs; the text's own object when there is no holder).
    eng::Ref<eng::UIText> countdownTxt;
    eng::Ref<eng::GameObject> countdownObj;
    /// The banner naming a zone of the endless climb as the player enters it.
    eng::Ref<ZoneBanner> zoneBanner;

    /// Shows the run's score, at least five digits ("00012"), with a small blink.
    void UpdateScore(int score);
    /// Shows the coin total, at least five digits, with a small blink.
    void UpdateCoin(int coin);
    /// Shows the flight bonus as a pop in opaque white: "+" and at least three digits ("+005").
    void UpdateScoreAnimTxt(int score);
    /// Hides the pop half a second of game time later; a hide already pending is not repeated,
    /// and a pop shown again meanwhile is hidden by it too.
    void HideScoreAnimTxt();
    /// Turns the goal meter into the height counter and shows `metres` ("128 m").
    void ShowHeight(int metres);
    /// Shows the play button.
    void ShowPlayBtn();
    /// Shows `number` of the count-down to a resume; `HideCountdown` takes it away.
    void ShowCountdown(int number);
    void HideCountdown();
    /// Shows the banner of the zone `name` (the banner goes by itself).
    void ShowZoneBanner(const std::string& name);

    const std::string& ScoreText() const { return m_scoreText; }
    const std::string& CoinText() const { return m_coinText; }
    const std::string& ScoreAnimText() const { return m_scoreAnimText; }
    /// The height counter's text; empty until `ShowHeight`.
    const std::string& HeightText() const { return m_heightText; }
    bool IsScoreAnimShown() const { return m_scoreAnimShown; }
    bool IsPlayBtnShown() const;
    /// The number the count-down shows, or 0 while it is hidden.
    int CountdownShown() const { return m_countdownShown; }
    /// The last zone name the banner was given; empty until one.
    const std::string& ZoneBannerText() const { return m_zoneBannerText; }

protected:
    /// Listens to the run from the moment both are awake: here when the run woke first, else at
    /// the first frame, before the run sets itself up.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ListenToRun();
    void SetCountdownShown(bool shown);
    static void ShowCounter(eng::UIText* text, std::string& shown, int value);
    void SetScoreAnimShown(bool shown);

    std::string m_scoreText;
    std::string m_coinText;
    std::string m_scoreAnimText;
    std::string m_heightText;
    std::string m_zoneBannerText;
    bool m_scoreAnimShown = false;
    bool m_playBtnShown = false;
    bool m_isScAnimTxtFaded = false;
    int m_countdownShown = 0;
    eng::Ref<GameManager> m_run;
    std::vector<std::function<void()>> m_stopListening;
};

} // namespace Torvik::Aeloria

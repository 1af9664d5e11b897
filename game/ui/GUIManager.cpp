/*
 * Turns the run's events into HUD texts and visibility. ListenToRun adds one listener per event
 * and keeps, for each, a closure that removes it again, which OnDestroy calls. The methods that
 * show a text, a count or a banner also record the value in a member, whether or not the widget
 * exists, so the getters work without one. Nothing is shown from the run until it raises an event.
 */
#include "game/ui/GUIManager.h"

#include "engine/core/Tr.h"
#include "engine/ui/UIText.h"
#include "framework/Timer.h"
#include "framework/TweenUltis.h"
#include "game/run/GameManager.h"
#include "game/ui/ImageFilled.h"
#include "game/ui/ScoreMeterBar.h"

#include <cstdio>

namespace Torvik::Aeloria {
namespace {

constexpr float kScoreAnimHideDelay = 0.5f;
constexpr float kBlinkScale = 1.05f;
constexpr float kBlinkTime = 0.08f;

std::string Padded(const char* format, int value) {
    // A 32-bit int takes at most 11 characters, so with a plus sign and the terminator 13 of the
    // 24 bytes are used. The format must take exactly one int.
    char text[24];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

} // namespace

void GUIManager::Awake() {
    MakeSingleton(false);
    if (Ins() == this) {
        ListenToRun();
    }
}

void GUIManager::Start() {
    // m_run is empty here when Awake found no GameManager. Listening a second time with it set
    // would register each handler twice.
    if (Ins() == this && !m_run) {
        ListenToRun();
    }
}

void GUIManager::OnDestroy() {
    // The closures reach into the run's events, so they are called only while m_run still
    // resolves; otherwise they are just dropped.
    if (m_run) {
        for (const auto& stop : m_stopListening) {
            stop();
        }
    }
    m_stopListening.clear();
}

void GUIManager::ListenToRun() {
    GameManager* run = GameManager::Ins();
    if (!run) {
        return;
    }
    m_run = run;
    const auto listen = [this](auto& event, auto listener) {
        const auto token = event.AddListener(std::move(listener));
        // The event is captured by reference and outlives this call, because the parameter refers
        // to the run's own event; the token is a local and has to be copied.
        m_stopListening.push_back([&event, token] { event.RemoveListener(token); });
    };
    listen(run->onCoinsChanged, [this](int coin) { UpdateCoin(coin); });
    listen(run->onScoreChanged, [this](int score) { UpdateScore(score); });
    listen(run->onGoalProgress, [this](int score, int goal) {
        if (ImageFilled* fill = meterFilled.Get()) {
            fill->UpdateValue(static_cast<float>(score), static_cast<float>(goal), false);
        }
    });
    listen(run->onStarsChanged, [this](int stars) {
        if (ScoreMeterBar* bar = meterBar.Get()) {
            bar->UpdateStars(stars);
        }
    });
    listen(run->onHeightChanged, [this](int metres) { ShowHeight(metres); });
    listen(run->onReadyToPlay, [this] { ShowPlayBtn(); });
    listen(run->onZoneEntered, [this](const std::string& name) { ShowZoneBanner(name); });
    listen(run->onFlightScoreShown, [this](int score) { UpdateScoreAnimTxt(score); });
    listen(run->onFlightScoreHidden, [this] { HideScoreAnimTxt(); });
}

void GUIManager::ShowCounter(eng::UIText* text, std::string& shown, int value) {
    // The width is a minimum and cuts nothing off: 42 gives "00042", while 123456 stays "123456".
    shown = Padded("%05d", value);
    if (!text) {
        return;
    }
    text->text = shown;
    TweenUltis::ScaleBlink(text->GetTransform(), {1.0f, 1.0f}, {kBlinkScale, kBlinkScale}, kBlinkTime);
}

void GUIManager::UpdateScore(int score) {
    ShowCounter(scoreTxt.Get(), m_scoreText, score);
}

void GUIManager::UpdateCoin(int coin) {
    ShowCounter(coinTxt.Get(), m_coinText, coin);
}

void GUIManager::ShowHeight(int metres) {
    m_heightText = eng::TrCount("{n} m", "{n} m", metres);
    // The fill and the stars measure a goal, which the endless climb has not.
    if (ImageFilled* fill = meterFilled.Get()) {
        fill->Owner().SetActive(false);
    }
    if (ScoreMeterBar* bar = meterBar.Get()) {
        bar->Owner().SetActive(false);
    }
    if (eng::UIText* text = heightTxt.Get()) {
        text->text = m_heightText;
        text->Owner().SetActive(true);
    }
}

void GUIManager::UpdateScoreAnimTxt(int score) {
    m_scoreAnimText = Padded("+%03d", score);
    if (eng::UIText* pop = scoreAnimTxt.Get()) {
        // Sets the whole colour, alpha included, so a pop left partly faded starts opaque again.
        pop->color = eng::Color::White();
        pop->text = m_scoreAnimText;
    }
    SetScoreAnimShown(true);
}

void GUIManager::HideScoreAnimTxt() {
    // The flag means that a hide is pending, not that the pop is gone. Calls at 0.0 s and 0.3 s
    // schedule a single hide, at 0.5 s; the callback clears the flag so that the next call can
    // schedule again.
    if (m_isScAnimTxtFaded) {
        return;
    }
    m_isScAnimTxtFaded = true;
    Timer::Schedule(*this, kScoreAnimHideDelay, [this] {
        m_isScAnimTxtFaded = false;
        SetScoreAnimShown(false);
    });
}

void GUIManager::ShowPlayBtn() {
    m_playBtnShown = true;
    if (eng::GameObject* button = playBtn.Get()) {
        button->SetActive(true);
    }
}

void GUIManager::ShowCountdown(int number) {
    m_countdownShown = number;
    if (eng::UIText* text = countdownTxt.Get()) {
        text->text = std::to_string(number);
    }
    SetCountdownShown(true);
}

void GUIManager::HideCountdown() {
    m_countdownShown = 0;
    SetCountdownShown(false);
}

void GUIManager::SetCountdownShown(bool shown) {
    eng::GameObject* holder = countdownObj.Get();
    eng::UIText* text = countdownTxt.Get();
    // With neither a holder nor a text the pointer is null, and only m_countdownShown tells of the
    // count-down.
    if (eng::GameObject* object = holder ? holder : text ? &text->Owner() : nullptr) {
        object->SetActive(shown);
    }
}

bool GUIManager::IsPlayBtnShown() const {
    const eng::GameObject* button = playBtn.Get();
    // The object's own flag wins, so a button switched off elsewhere reads as hidden. The
    // remembered flag answers only when there is no button.
    return button ? button->ActiveSelf() : m_playBtnShown;
}

void GUIManager::SetScoreAnimShown(bool shown) {
    // Recorded before the widgets are looked up; pop and plate are switched together here so that
    // neither stays behind alone.
    m_scoreAnimShown = shown;
    if (eng::UIText* pop = scoreAnimTxt.Get()) {
        pop->Owner().SetActive(shown);
    }
    if (eng::GameObject* plate = scoreAnimPlate.Get()) {
        plate->SetActive(shown);
    }
}

void GUIManager::ShowZoneBanner(const std::string& name) {
    m_zoneBannerText = name;
    if (ZoneBanner* banner = zoneBanner.Get()) {
        banner->Show(name);
    }
}

} // namespace Torvik::Aeloria

#include "game/ui/GUIManager.h"

#include "framework/Timer.h"

#include <algorithm>
#include <cstdio>

namespace Torvik::Aeloria {
namespace {

constexpr float kScoreAnimHideDelay = 0.5f;

std::string Padded(const char* format, int value) {
    char text[24];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

} // namespace

void GUIManager::MeterFill::UpdateValue(float curVal, float totalVal, bool isReverse) {
    if (!(totalVal > 0.0f)) {
        return;
    }
    const float ratio = curVal / totalVal;
    fill = std::clamp(isReverse ? 1.0f - ratio : ratio, 0.0f, 1.0f);
    shown = true;
}

void GUIManager::StarRow::UpdateStars(int stars) {
    if (stars >= 1 && stars > lastStar) {
        lastStar = stars;
    }
}

void GUIManager::UpdateScore(int score) {
    m_scoreText = Padded("%05d", score);
}

void GUIManager::UpdateCoin(int coin) {
    m_coinText = Padded("%05d", coin);
}

void GUIManager::UpdateScoreAnimTxt(int score) {
    m_scoreAnimText = "+" + Padded("%03d", score);
    SetScoreAnimShown(true);
}

void GUIManager::HideScoreAnimTxt() {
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

void GUIManager::SetScoreAnimShown(bool shown) {
    m_scoreAnimShown = shown;
    if (eng::GameObject* pop = scoreAnimTxt.Get()) {
        pop->SetActive(shown);
    }
}

} // namespace Torvik::Aeloria

/*
 * Places the three marks from the level manager's star rates, then swaps a mark's picture when the
 * star count rises. The highest count so far is kept, so repeated calls with the same count do
 * nothing.
 */
#include "game/ui/ScoreMeterBar.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/run/LevelManager.h"

#include <array>

namespace Torvik::Aeloria {

void ScoreMeterBar::UpdateUI() {
    const LevelManager* levels = LevelManager::Ins();
    const eng::RectTransform* holder = holderRect.Get();
    if (!levels || starImgs.size() < 3 || !holder) {
        return;
    }
    const float width = holder->sizeDelta.x;
    // With rates 0.6 and 0.9 the shares are 0.4, 0.6 and 0.9; on a holder 200 wide the marks land
    // at 110, 150 and 210.
    const std::array<float, 3> shares{1.0f - levels->twoStarRate, levels->twoStarRate, levels->threeStarRate};
    for (std::size_t i = 0; i < shares.size(); ++i) {
        eng::UIImage* mark = starImgs[i].Get();
        eng::RectTransform* rect = mark ? mark->Owner().GetComponent<eng::RectTransform>() : nullptr;
        if (rect) {
            rect->anchoredPosition.x = kMarkShift * width + shares[i] * width;
        }
    }
}

void ScoreMeterBar::UpdateStars(int stars) {
    if (starImgs.empty() || stars < 1 || stars <= m_lastStar) {
        return;
    }
    const auto index = static_cast<std::size_t>(stars - 1);
    if (index < starImgs.size()) {
        if (eng::UIImage* mark = starImgs[index].Get()) {
            mark->SetImage(activeStar);
        }
    }
    m_lastStar = stars;
}

} // namespace Torvik::Aeloria

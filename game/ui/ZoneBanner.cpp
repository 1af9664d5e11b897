/*
 * Runs the banner as a countdown on game time: `Show` sets the time left and activates the object,
 * `Update` counts down and redraws, and at zero the object is deactivated. Opacity and height
 * depend only on the time elapsed, so a banner can start again at any moment.
 */
#include "game/ui/ZoneBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/data/ReducedMotion.h"

#include <algorithm>

namespace Torvik::Aeloria {

void ZoneBanner::RememberPlace() {
    // Read once, before `Draw` first moves the plate; a later reading could take a height in
    // mid-drop for the resting one.
    if (m_placed) {
        return;
    }
    if (const auto* rect = Owner().GetComponent<eng::RectTransform>()) {
        m_restY = rect->anchoredPosition.y;
    }
    m_placed = true;
}

void ZoneBanner::Start() {
    RememberPlace();
    // A `Show` that came before `Start` keeps its banner up.
    if (!IsShown()) {
        Owner().SetActive(false);
    }
}

void ZoneBanner::Show(const std::string& name) {
    RememberPlace();
    m_shown = name;
    m_left = kShowSeconds;
    if (eng::UIText* label = text.Get()) {
        // The zone's name is content, written in English like every text the tables translate.
        label->text = eng::Tr(name);
    }
    Owner().SetActive(true);
    Draw(0.0f);
}

float ZoneBanner::OpacityAt(float elapsed, bool reducedMotion) {
    if (elapsed < 0.0f || elapsed >= kShowSeconds) {
        return 0.0f;
    }
    if (reducedMotion) {
        return 1.0f;
    }
    const float in = elapsed / kFadeSeconds;
    const float out = (kShowSeconds - elapsed) / kFadeSeconds;
    // The smaller ramp wins: at 0.175 s `in` is 0.5 and `out` about 6.4, giving 0.5; from 0.35 to
    // 2.05 s both reach 1.
    return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

float ZoneBanner::RiseAt(float elapsed, bool reducedMotion) {
    if (reducedMotion) {
        return 0.0f;
    }
    // At 0.175 s this is 0.5, so the plate stands 18 px from its rest.
    return 1.0f - std::clamp(elapsed / kFadeSeconds, 0.0f, 1.0f);
}

void ZoneBanner::Update() {
    if (!IsShown()) {
        return;
    }
    m_left -= GetTime().deltaTime;
    if (m_left <= 0.0f) {
        m_left = 0.0f;
        Owner().SetActive(false);
        return;
    }
    Draw(kShowSeconds - m_left);
}

void ZoneBanner::Draw(float elapsed) {
    const bool still = ReducedMotion::IsOn();
    const float opacity = OpacityAt(elapsed, still);
    if (auto* plate = Owner().GetComponent<eng::UIImage>()) {
        plate->color.a = opacity;
    }
    if (eng::UIText* label = text.Get()) {
        label->color.a = opacity;
    }
    if (auto* rect = Owner().GetComponent<eng::RectTransform>()) {
        rect->anchoredPosition.y = m_restY + RiseAt(elapsed, still) * kDrop;
    }
}

} // namespace Torvik::Aeloria

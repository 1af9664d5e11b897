/*
 * Follows the saved high-contrast setting by polling it each frame, with missing save data
 * counting as off. Apply acts only on a change: it switches the plates and swaps the text colours,
 * restoring the remembered ones when the setting goes off. ContrastRatio uses none of that state.
 */
#include "game/ui/HighContrastHud.h"

#include "engine/core/GameObject.h"
#include "engine/render/ColourVision.h"
#include "engine/ui/UIText.h"
#include "game/data/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Torvik::Aeloria {
namespace {

float RelativeLuminance(eng::Color c) {
    const auto linear = [](float channel) {
        // Clamping comes first because the cast would wrap: 1.2 would become 306 and then 50,
        // where it now gives 255.
        return eng::ColourVision::ToLinear(
            static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
    };
    return eng::ColourVision::Luminance({linear(c.r), linear(c.g), linear(c.b)});
}

} // namespace

void HighContrastHud::Update() {
    const GameData* data = GameData::Ins();
    Apply(data && data->highContrastHud);
}

void HighContrastHud::Apply(bool on) {
    if (m_shown == on) {
        return;
    }
    m_shown = on;
    for (const eng::Ref<eng::GameObject>& plate : plates) {
        if (eng::GameObject* shown = plate.Get()) {
            shown->SetActive(on);
        }
    }
    // The texts' own colours are taken the first time, before any is changed.
    if (m_ownColors.size() != texts.size()) {
        m_ownColors.clear();
        for (const eng::Ref<eng::UIText>& text : texts) {
            const eng::UIText* live = text.Get();
            // A missing text still gets an entry, so that m_ownColors[i] belongs to texts[i] in
            // the loop below.
            m_ownColors.push_back(live ? live->color : kText);
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (eng::UIText* text = texts[i].Get()) {
            // Keeps the text's own fading (the score pop's) while changing its colour.
            const float alpha = text->color.a;
            text->color = on ? kText : m_ownColors[i];
            text->color.a = alpha;
        }
    }
}

float HighContrastHud::ContrastRatio(eng::Color a, eng::Color b) {
    return eng::ColourVision::ContrastRatio(RelativeLuminance(a), RelativeLuminance(b));
}

} // namespace Torvik::Aeloria

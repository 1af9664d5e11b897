#include "game/ui/HighContrastHud.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "game/data/GameData.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Aeloria {
namespace {

float LinearChannel(float encoded) {
    return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

float RelativeLuminance(eng::Color c) {
    return 0.2126f * LinearChannel(c.r) + 0.7152f * LinearChannel(c.g) + 0.0722f * LinearChannel(c.b);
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
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace Torvik::Aeloria

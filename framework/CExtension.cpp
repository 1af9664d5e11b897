/*
 * Writes text and colour to labels and builds the number strings they show. The object overload of
 * SetText looks up the label and hands it on, null included, to the overload that checks it.
 */
#include "framework/CExtension.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"

#include <cstdlib>

namespace Torvik {

void CExtension::SetText(eng::GameObject* obj, const std::string& value) {
    if (obj) {
        SetText(obj->GetComponent<eng::UIText>(), value);
    }
}

void CExtension::SetText(eng::UIText* objText, const std::string& value) {
    if (objText) {
        objText->text = value;
    }
}

void CExtension::SetTimeText(eng::UIText* text, const std::string& preFix, int time) {
    SetText(text, preFix + MinutesSeconds(time));
}

void CExtension::SetTextColor(eng::GameObject* obj, eng::Color value) {
    if (!obj) {
        return;
    }
    if (eng::UIText* text = obj->GetComponent<eng::UIText>()) {
        text->color = value;
    }
}

std::string CExtension::Padded(long long value, int digits) {
    std::string text = std::to_string(std::llabs(value));
    // The sign is not counted: -5 with three digits becomes -005. A longer number is never cut.
    if (static_cast<int>(text.size()) < digits) {
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    }
    return value < 0 ? "-" + text : text;
}

std::string CExtension::Grouped(long long value) {
    const std::string digits = std::to_string(std::llabs(value));
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: 1250 gets its comma at i = 1, where three remain. The i
        // > 0 test keeps 250 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return value < 0 ? "-" + text : text;
}

std::string CExtension::MinutesSeconds(long long seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    return Padded(seconds / 60 % 60, 2) + ":" + Padded(seconds % 60, 2);
}

} // namespace Torvik

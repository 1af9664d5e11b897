#pragma once

#include "engine/core/Math.h"

#include <string>

namespace eng {
class GameObject;
class UIText;
} // namespace eng

namespace Torvik {

/// Small text helpers for labels. Every setter accepts null and then does nothing.
class CExtension {
public:
    /// Sets the text of the `UIText` on `obj`, when it carries one.
    static void SetText(eng::GameObject* obj, const std::string& value);
    /// Sets the text of `objText`.
    static void SetText(eng::UIText* objText, const std::string& value);
    /// `preFix` followed by "mm:ss" of the minutes and seconds components of `time` seconds
    /// (hours are dropped; a negative time reads as 00:00).
    static void SetTimeText(eng::UIText* text, const std::string& preFix, int time);
    /// Sets the colour of the `UIText` on `obj`, when it carries one.
    static void SetTextColor(eng::GameObject* obj, eng::Color value);

    /// `value` with at least `digits` digits, leading zeros added ("005"); a minus sign leads.
    static std::string Padded(long long value, int digits);
    /// `value` with a comma between groups of three digits and no decimals ("1,250").
    static std::string Grouped(long long value);
    /// "mm:ss" of the minutes and seconds components of `seconds`; hours are dropped.
    static std::string MinutesSeconds(long long seconds);
};

} // namespace Torvik

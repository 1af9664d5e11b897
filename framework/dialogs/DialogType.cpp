/*
 * Turns a dialog kind into message text, using its value as an index into a table of names.
 */
#include "framework/dialogs/DialogType.h"

#include <array>
#include <string_view>

namespace Torvik::Veilbox {

namespace {

// A name's position must equal its enum value, so the empty entry at 1 keeps CharacterShop at 2.
constexpr std::array<std::string_view, 17> kNames = {
    "LevelSelection", "",          "CharacterShop", "Setting",      "Pause",
    "Gameover",       "RateUs",    "QuitGame",      "OpenGift",     "Reward",
    "Message",        "OutOfCoin", "Quest",         "ChoseControl", "LevelCompleted",
    "Boards",         "Accessibility",
};

} // namespace

std::string DescribeDialogType(DialogType type) {
    const auto value = static_cast<std::int32_t>(type);
    const std::string number = std::to_string(value);
    // Bounds are tested before the lookup, so -1 or 17 gives just the number.
    if (value < 0 || static_cast<std::size_t>(value) >= kNames.size() || kNames[value].empty()) {
        return number;
    }
    return std::string(kNames[value]) + " (" + number + ")";
}

} // namespace Torvik::Veilbox

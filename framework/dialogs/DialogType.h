#pragma once

#include <cstdint>
#include <string>

namespace Torvik::Veilbox {

/// The dialog kinds. A value is also the index of the kind's template in `DialogDB::baseDialogs`,
/// so values are fixed and never reused (1 is free).
enum class DialogType : std::int32_t {
    LevelSelection = 0,
    CharacterShop = 2,
    Setting = 3,
    Pause = 4,
    Gameover = 5,
    RateUs = 6,
    QuitGame = 7,
    OpenGift = 8,
    Reward = 9,
    Message = 10,
    OutOfCoin = 11,
    Quest = 12,
    ChoseControl = 13,
    LevelCompleted = 14,
    Boards = 15,
    Accessibility = 16,
};

/// The kind's name followed by its value, such as "Quest (12)"; a value without a name shows
/// as its number alone. For messages.
std::string DescribeDialogType(DialogType type);

} // namespace Torvik::Veilbox

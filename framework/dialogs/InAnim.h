#pragma once

#include <cstdint>

namespace Torvik::Veilbox {

/// Entry animations a dialog template may name. Nothing plays them yet: dialogs appear at once.
enum class InAnim : std::int32_t {
    Scale = 0,
    ScaleRoz = 1,
    MoveLeft = 2,
    MoveRight = 3,
    MoveUp = 4,
    MoveDown = 5,
    MoveLeft_Roz = 6,
    MoveRight_Roz = 7,
    MoveUp_Roz = 8,
    MoveDown_Roz = 9,
};

} // namespace Torvik::Veilbox

/*
 * Picks the text size in effect, in percent: a size forced for the session wins, then the stored
 * setting, then the smallest.
 */
#include "game/data/TextSize.h"

#include "game/data/GameData.h"

#include <algorithm>

namespace Torvik::Aeloria {

int TextSize::Percent() {
    if (s_forced != 0) {
        return s_forced;
    }
    const GameData* data = GameData::Ins();
    return data ? Snapped(data->textSize) : kSmallest;
}

int TextSize::Stepped(int percent, bool larger) {
    return Snapped(Snapped(percent) + (larger ? kStep : -kStep));
}

int TextSize::Snapped(int percent) {
    const int within = std::clamp(percent, kSmallest, kLargest);
    // 112 gives 24 / 25 = 0 steps, so 100; 113 gives 25 / 25 = 1, so 125.
    const int steps = (within - kSmallest + kStep / 2) / kStep;
    return kSmallest + steps * kStep;
}

} // namespace Torvik::Aeloria

/*
 * Checks stored or chosen controls against the constant tables of the header. It keeps no state;
 * the one thing it changes is the caller's list of assists.
 */
#include "game/SteeringChoice.h"

#include <algorithm>

namespace Torvik::Aeloria {

bool SteeringChoice::IsOffered(MobileControlType type, SteerStyle style) {
    return std::any_of(kModes.begin(), kModes.end(),
                       [&](const Mode& mode) { return mode.type == type && mode.style == style; });
}

std::size_t SteeringChoice::IndexOf(MobileControlType type, SteerStyle style) {
    std::size_t index = 0;
    // The bound is tested first, so a pair that is not offered ends at 5 without reading past the
    // table; check the result before indexing with it.
    while (index < kModes.size() && (kModes[index].type != type || kModes[index].style != style)) {
        ++index;
    }
    return index;
}

bool SteeringChoice::IsGameSpeed(int percent) {
    return std::find(kGameSpeeds.begin(), kGameSpeeds.end(), percent) != kGameSpeeds.end();
}

std::string_view SteeringChoice::SpeedAssist(int percent) {
    if (percent == 80) {
        return kSpeed80;
    }
    // Speeds that are not offered also give an empty name, which AddAssist ignores.
    return percent == 60 ? kSpeed60 : std::string_view{};
}

bool SteeringChoice::IsAssistName(std::string_view name) {
    return name == kSpeed80 || name == kSpeed60 || name == kSteering;
}

void SteeringChoice::AddAssist(std::vector<std::string>& assists, std::string_view name) {
    if (!name.empty() && std::find(assists.begin(), assists.end(), name) == assists.end()) {
        assists.emplace_back(name);
    }
}

} // namespace Torvik::Aeloria

/*
 * Converts pool categories to their written names and back through one table indexed by the
 * category's number.
 */
#include "framework/pooling/PoolerTarget.h"

#include <array>

namespace Torvik::Cistern {
namespace {

// A name's position must equal its enumerator's value: VFX is 4 and stands at index 4. A name put
// elsewhere would shift both conversions.
constexpr std::array<std::string_view, 7> kNames{"NONE", "PLAYER",      "AI",   "AISPAWN",
                                                 "VFX",  "COLLECTABLE", "OTHER"};

} // namespace

std::string_view PoolerTargetName(PoolerTarget target) {
    const auto index = static_cast<std::int64_t>(target);
    return index >= 0 && index < static_cast<std::int64_t>(kNames.size())
               ? kNames[static_cast<std::size_t>(index)]
               : std::string_view{};
}

std::optional<PoolerTarget> PoolerTargetFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<PoolerTarget>(i);
        }
    }
    return std::nullopt;
}

} // namespace Torvik::Cistern

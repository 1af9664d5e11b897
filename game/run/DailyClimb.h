#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class Clock;
}

namespace Torvik::Aeloria {

/// The daily climb: one endless layout per UTC day, the same for everyone who plays the same
/// content. Its layout seed is a hash of the day's date and the content's stamp only, so neither
/// the device's time zone nor what happened before the run changes it.
class DailyClimb {
public:
    /// Whether `date` is a day of the calendar written "YYYY-MM-DD".
    static bool IsDate(std::string_view date);
    /// Today's date in UTC by `clock`, "YYYY-MM-DD".
    static std::string Today(const eng::Clock& clock);
    /// The layout seed of `date`'s climb with content `contentStamp`: FNV-1a (64 bits) over the
    /// bytes of `date`, one '|' and the bytes of `contentStamp`, its two 32-bit halves combined by
    /// exclusive or. Plain integer arithmetic: the same on every compiler and platform.
    static std::uint32_t LayoutSeed(std::string_view date, std::string_view contentStamp);
};

} // namespace Torvik::Aeloria

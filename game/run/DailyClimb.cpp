/*
 * Turns a UTC day and a content stamp into a layout seed; parsing dates and reading the clock are
 * left to `CalendarDate`.
 */
#include "game/run/DailyClimb.h"

#include "engine/core/CalendarDate.h"
#include "engine/core/Fnv1a.h"

namespace Torvik::Aeloria {
bool DailyClimb::IsDate(std::string_view date) {
    return eng::CalendarDate::Parse(date).has_value();
}

std::string DailyClimb::Today(const eng::Clock& clock) {
    return eng::CalendarDate::TodayUtc(clock).Text();
}

std::uint32_t DailyClimb::LayoutSeed(std::string_view date, std::string_view contentStamp) {
    eng::Fnv1a hash;
    hash.Add(date);
    // The separator keeps "2027-01-0" + "4…" apart from "2027-01-04" + "…".
    hash.Add("|");
    hash.Add(contentStamp);
    // Folds the upper half in, so all 64 bits shape the seed.
    return static_cast<std::uint32_t>(hash.Value() ^ (hash.Value() >> 32));
}

} // namespace Torvik::Aeloria

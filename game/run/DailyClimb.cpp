#include "game/run/DailyClimb.h"

#include "engine/core/CalendarDate.h"

namespace Torvik::Aeloria {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, std::string_view bytes) {
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * kFnvPrime;
    }
}

} // namespace

bool DailyClimb::IsDate(std::string_view date) {
    return eng::CalendarDate::Parse(date).has_value();
}

std::string DailyClimb::Today(const eng::Clock& clock) {
    return eng::CalendarDate::TodayUtc(clock).Text();
}

std::uint32_t DailyClimb::LayoutSeed(std::string_view date, std::string_view contentStamp) {
    std::uint64_t hash = kFnvOffset;
    Mix(hash, date);
    // The separator keeps "2027-01-0" + "4…" apart from "2027-01-04" + "…".
    Mix(hash, "|");
    Mix(hash, contentStamp);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

} // namespace Torvik::Aeloria

#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace eng {

double SystemClock::UtcSeconds() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

double SystemClock::LocalSeconds() const {
    const double utc = UtcSeconds();
    const std::time_t whole = static_cast<std::time_t>(utc);
    std::tm local{};
    std::tm universal{};
#if defined(_WIN32)
    localtime_s(&local, &whole);
    gmtime_s(&universal, &whole);
#else
    localtime_r(&whole, &local);
    gmtime_r(&whole, &universal);
#endif
    // The offset is the local calendar time read as UTC minus the UTC calendar time.
    universal.tm_isdst = local.tm_isdst;
    const double offset = std::difftime(std::mktime(&local), std::mktime(&universal));
    return utc + offset;
}

} // namespace eng

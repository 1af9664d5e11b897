#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>
#include <time.h>

namespace eng {

double SystemClock::UtcSeconds() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

double SystemClock::MonotonicSeconds() const {
#if defined(__linux__)
    // CLOCK_BOOTTIME goes on while the phone sleeps, so a closed game still sees the time pass.
    timespec boot{};
    if (clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
        return static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
    }
#endif
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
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

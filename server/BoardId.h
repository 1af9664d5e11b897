#pragma once

#include <string>
#include <string_view>

namespace Torvik::Aeloria {
struct Replay;
}

namespace Torvik::Aeloria::Server {

/// The board a run is ranked on: "level-N" (1-based), "endless" or "daily-YYYY-MM-DD", each with
/// "assisted-" in front for a run that used an assist.
class BoardId {
public:
    static constexpr std::string_view kAssistedPrefix = "assisted-";

    /// The board of `replay`'s run; `assisted` when the replay lists an assist.
    static std::string Of(const Replay& replay, bool assisted);
    /// True for a board id this server can have: a level from 1, the endless climb or a day of
    /// the calendar, with or without the assisted prefix.
    static bool IsValid(std::string_view board);
    /// The daily climb's boards rank by height, as the daily climb does; the others by score.
    static bool RanksByHeight(std::string_view board);
};

} // namespace Torvik::Aeloria::Server

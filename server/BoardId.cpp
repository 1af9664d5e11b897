/*
 * Builds the id of the board a replay is ranked on, and reads such ids back to check them or to
 * pick the ranking. The assisted prefix is independent of the rest: `Of` writes it first, while
 * the two readers strip it and then look only at the kind.
 */
#include "server/BoardId.h"

#include "game/replay/Replay.h"
#include "game/run/DailyClimb.h"

#include <charconv>

namespace Torvik::Aeloria::Server {
namespace {

constexpr std::string_view kLevelPrefix = "level-";
constexpr std::string_view kDailyPrefix = "daily-";
constexpr std::string_view kEndless = "endless";

std::string_view WithoutAssisted(std::string_view board) {
    if (board.starts_with(BoardId::kAssistedPrefix)) {
        board.remove_prefix(BoardId::kAssistedPrefix.size());
    }
    return board;
}

bool IsLevelNumber(std::string_view digits) {
    int level = 0;
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The whole text must be read, so "3x" fails, and a leading zero is refused, so "03" cannot be
    // a second name for level 3. Empty text already fails in `from_chars`, before `digits[0]` is
    // touched.
    return fault == std::errc() && end == digits.data() + digits.size() && level >= 1 && digits[0] != '0';
}

} // namespace

std::string BoardId::Of(const Replay& replay, bool assisted) {
    std::string board = assisted ? std::string(kAssistedPrefix) : std::string();
    // The day is tested first, so it wins over the endless flag.
    if (!replay.daily.empty()) {
        return board.append(kDailyPrefix).append(replay.daily);
    }
    if (replay.endless) {
        return board.append(kEndless);
    }
    return board.append(kLevelPrefix).append(std::to_string(replay.level));
}

bool BoardId::IsValid(std::string_view board) {
    board = WithoutAssisted(board);
    if (board == kEndless) {
        return true;
    }
    if (board.starts_with(kLevelPrefix)) {
        return IsLevelNumber(board.substr(kLevelPrefix.size()));
    }
    return board.starts_with(kDailyPrefix) && DailyClimb::IsDate(board.substr(kDailyPrefix.size()));
}

bool BoardId::RanksByHeight(std::string_view board) {
    return WithoutAssisted(board).starts_with(kDailyPrefix);
}

} // namespace Torvik::Aeloria::Server

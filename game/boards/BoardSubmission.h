#pragma once

#include <cstdint>
#include <string>

namespace Torvik::Aeloria {

/// Where a queued run stands with the score server.
enum class SubmissionState {
    Queued,   ///< kept on the device, not yet taken by the server
    Waiting,  ///< taken; the server is still checking its replay
    Verified, ///< the server played it back and ranked it
    Refused,  ///< the server will not rank it (`reason` says why)
};

/// One run on its way to a board: what the queue keeps of it beside the replay.
struct BoardSubmission {
    /// Its place in the order of submissions, from its file name; the oldest goes first.
    std::uint64_t number = 0;
    /// "level-3", "endless", "daily-2027-01-04", each maybe behind "assisted-".
    std::string board;
    SubmissionState state = SubmissionState::Queued;
    /// The server's id of the run, once taken.
    std::string run;
    int rank = 0;
    int score = 0;
    int height = 0;
    std::string reason;
    /// Bytes of its file, the replay included while it is kept.
    std::uintmax_t bytes = 0;

    bool IsSettled() const { return state == SubmissionState::Verified || state == SubmissionState::Refused; }
    /// What the Boards screen shows: "waiting", "verified: rank 12", "refused: <reason>".
    std::string StateText() const;

    static const char* StateName(SubmissionState state);
    /// The state a stored name stands for; false for a name that is none.
    static bool StateFromName(const std::string& name, SubmissionState& state);
};

} // namespace Torvik::Aeloria

/*
 * Converts a submission's state to display text for players and to fixed names for storage, and
 * reads those names back.
 */
#include "game/boards/BoardSubmission.h"

#include "engine/core/Tr.h"

#include <array>
#include <utility>

namespace Torvik::Aeloria {
namespace {

// Both name lookups share this table, so a new state needs an entry here to survive a round trip.
// Changing a name makes entries stored under the old one unreadable.
constexpr std::array<std::pair<SubmissionState, const char*>, 4> kSubmissionStateNames{{
    {SubmissionState::Queued, "queued"},
    {SubmissionState::Waiting, "waiting"},
    {SubmissionState::Verified, "verified"},
    {SubmissionState::Refused, "refused"},
}};

// Replaces the first occurrence only; a translation lacking the placeholder is returned unchanged.
std::string SubmissionPlaceholder(std::string text, const std::string& placeholder,
                                  const std::string& value) {
    if (const std::size_t at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

} // namespace

std::string BoardSubmission::StateText() const {
    switch (state) {
    case SubmissionState::Verified:
        return SubmissionPlaceholder(eng::Tr("verified: rank {n}"), "{n}", std::to_string(rank));
    case SubmissionState::Refused:
        return SubmissionPlaceholder(eng::Tr("refused: {reason}"), "{reason}", reason);
    // Both unsettled states share one text.
    case SubmissionState::Queued:
    case SubmissionState::Waiting:
        break;
    }
    return eng::Tr("waiting");
}

const char* BoardSubmission::StateName(SubmissionState state) {
    for (const auto& [value, name] : kSubmissionStateNames) {
        if (value == state) {
            return name;
        }
    }
    // Reached only by a value missing from the table.
    return "queued";
}

bool BoardSubmission::StateFromName(const std::string& name, SubmissionState& state) {
    // Names must match exactly; on failure `state` keeps the caller's value.
    for (const auto& [value, known] : kSubmissionStateNames) {
        if (name == known) {
            state = value;
            return true;
        }
    }
    return false;
}

} // namespace Torvik::Aeloria

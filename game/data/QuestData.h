#pragma once

namespace Torvik::Aeloria {

/// The progress of one configured quest; record i belongs to quest i.
struct QuestData {
    int amount = 0;         ///< progress counter; keeps counting after completion and claim
    bool isClaimed = false; ///< the reward has been taken

    template <class Visitor> void VisitFields(Visitor& v) {
        v("amount", amount);
        v("isClaimed", isClaimed);
    }
};

} // namespace Torvik::Aeloria

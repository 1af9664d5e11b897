#pragma once

#include "engine/core/Result.h"
#include "game/data/GameDataState.h"

#include <string>
#include <string_view>

namespace Torvik::Aeloria {

/// How many entries the content configures, for the ids the save data keeps. -1 when not known
/// (logic run without content, as in tools); ids are then only kept from going negative.
struct SaveBounds {
    int levels = -1;
    int characters = -1;
};

/// The one set of rules every value of the save data obeys, applied both to a document that is
/// read and to the members before they are stored, so a stored document always reads back.
///
/// Each value is kept, brought into its range, or refused: a count below 0 becomes 0, a volume
/// outside 0..1 is clamped, a selected level or character that the content does not have falls
/// back to the first (always playable) one, a star count is held within 0..3, the tilt settings within what
/// the settings offer, and a trusted clock moment that is no moment is forgotten; a volume that is not a
/// number and an unknown control type are refused; the switches (vibration, reduced motion, ghost)
/// hold either value; the endless climb's best height is never below 0. A new key gets its rule in
/// `Apply`.
class SaveRules {
public:
    struct Outcome {
        std::string refused;   ///< empty, or the first value that cannot be repaired
        std::string repaired;  ///< empty, or the first value that was brought into range
        int repairedCount = 0; ///< how many values were brought into range
    };

    /// Applies every rule to `state`, repairing what can be repaired in place.
    static Outcome Apply(GameDataState& state, const SaveBounds& bounds);

    /// Passes when `document` is a save of this game as the game writes it, about to replace the
    /// progress (an import); otherwise refused with why not. It holds every game-state key from "coin" to
    /// "timeActions" (keys added later may be missing from an older save), at least one level and
    /// one character record, and every field of every record. A load is more lenient (it
    /// overwrites only what the document holds), but an import that holds less would start the
    /// progress afresh. The values' types and ranges are `GameData::ReadDocument`'s to check.
    [[nodiscard]] static eng::Check CheckSaveDocument(std::string_view document);
};

} // namespace Torvik::Aeloria

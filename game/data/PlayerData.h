#pragma once

namespace Torvik::Aeloria {

/// Whether the player owns one character of the roster; record i belongs to character i.
struct PlayerData {
    bool isUnlocked = false;

    template <class Visitor> void VisitFields(Visitor& v) { v("isUnlocked", isUnlocked); }
};

} // namespace Torvik::Aeloria

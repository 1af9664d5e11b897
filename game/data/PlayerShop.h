#pragma once

#include "framework/Singleton.h"
#include "game/data/PlayerShopItem.h"

#include <vector>

namespace Torvik::Aeloria {

/// The character roster; persists across scene loads. Which characters are owned lives in the
/// `PlayerData` records of the save data, the selected one in `GameData::curPlayerId`.
class PlayerShop : public Singleton<PlayerShop> {
public:
    /// What pressing a character in the shop did; the shop dialog reacts to it.
    enum class ChoiceResult {
        NoRecord,        ///< no roster entry or no record: nothing changed, nothing saved
        ShortOfCoins,    ///< locked and too dear: nothing changed (the out-of-coin dialog follows)
        Bought,          ///< coins paid, owned and selected; character quests progressed
        Selected,        ///< an owned character became the selected one
        AlreadySelected, ///< nothing changed
    };

    /// The configured characters; a character's index is its id.
    std::vector<PlayerShopItem> players;

    /// The boot step: the first character owned on the first launch, characters added to the
    /// roster since the last save arrive locked; then saves.
    void Init();
    /// The selected character's item, or null when `GameData::curPlayerId` is not a roster index.
    const PlayerShopItem* curPlayerItem() const;
    /// Buys (a price equal to the balance is affordable) or selects character `itemId`, and saves
    /// in every case that has a record. Buying selects at once.
    ChoiceResult ChoosePlayer(int itemId);

private:
    bool IsRosterIndex(int id) const;
};

} // namespace Torvik::Aeloria

/*
 * Connects the configured roster with the saved ownership records: Init brings the records in line
 * with the roster, and ChoosePlayer buys or selects a character. Prices come from the roster,
 * while coins, ownership and the selection live in GameData, which must exist for any of this to
 * take effect.
 */
#include "game/data/PlayerShop.h"

#include "game/data/GameData.h"
#include "game/data/QuestManager.h"

namespace Torvik::Aeloria {

void PlayerShop::Init() {
    GameData* data = GameData::Ins();
    if (!data) {
        return;
    }
    // Only character 0 starts unlocked: a roster of three yields unlocked, locked, locked.
    // Characters added to the roster later get locked records.
    data->PrepareRecords(
        data->playerDatas, static_cast<int>(players.size()), [](int i) { return PlayerData{i == 0}; },
        PlayerData{false}, "character");
}

bool PlayerShop::IsRosterIndex(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < players.size();
}

const PlayerShopItem* PlayerShop::curPlayerItem() const {
    const GameData* data = GameData::Ins();
    if (!data) {
        return nullptr;
    }
    const int id = data->curPlayerId;
    return IsRosterIndex(id) ? &players[static_cast<std::size_t>(id)] : nullptr;
}

PlayerShop::ChoiceResult PlayerShop::ChoosePlayer(int itemId) {
    GameData* data = GameData::Ins();
    // A record kept from a longer roster has no price: it cannot be bought or chosen.
    PlayerData* record = data && IsRosterIndex(itemId) ? data->GetPlayerData(itemId) : nullptr;
    if (!record) {
        return ChoiceResult::NoRecord;
    }
    ChoiceResult result = ChoiceResult::AlreadySelected;
    if (!record->isUnlocked) {
        const int price = players[static_cast<std::size_t>(itemId)].price;
        // A balance equal to the price is enough: 100 coins buy a character priced 100 and leave
        // 0.
        if (data->coin < price) {
            result = ChoiceResult::ShortOfCoins;
        } else {
            data->coin -= price;
            PlayerData bought = *record;
            bought.isUnlocked = true;
            data->curPlayerId = itemId;
            data->UpdatePlayerData(itemId, bought);
            if (QuestManager* quests = QuestManager::Ins()) {
                quests->UpdateQuests(QuestType::CharacterUnlock, 1, true);
            }
            result = ChoiceResult::Bought;
        }
    } else if (data->curPlayerId != itemId) {
        data->curPlayerId = itemId;
        result = ChoiceResult::Selected;
    }
    // Reached by every outcome except NoRecord, even when nothing changed.
    data->SaveData();
    return result;
}

} // namespace Torvik::Aeloria

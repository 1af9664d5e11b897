#include "game/ui/ChacShopItemUI.h"

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/data/GameData.h"
#include "game/data/PlayerShopItem.h"

#include <string>

namespace Torvik::Aeloria {

void ChacShopItemUI::UpdateUI(const PlayerShopItem& shopItem, int itemId) {
    GameData* data = GameData::Ins();
    const PlayerData* record = data ? data->GetPlayerData(itemId) : nullptr;
    if (!record) {
        return;
    }
    if (eng::UIImage* preview = imgPreview.Get()) {
        preview->SetImage(shopItem.imgPreview);
    }
    eng::UIText* price = priceTxt.Get();
    eng::UIImage* iconImage = icon.Get();
    if (!record->isUnlocked) {
        if (price) {
            price->text = std::to_string(shopItem.price);
        }
        return;
    }
    const bool selected = itemId == data->curPlayerId;
    if (price) {
        price->text = selected ? "Selected" : "Unlocked";
    }
    if (iconImage) {
        iconImage->SetImage(selected ? checkMarkSp : coinIconSp);
    }
}

} // namespace Torvik::Aeloria

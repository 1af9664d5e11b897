/*
 * Fills one shop page from the roster item and the character's save record. UpdateUI sets the
 * picture and name, then has ShowShortfall choose the button picture, price colour and
 * missing-coins line before it writes the price or state word. The widgets are looked up
 * separately, so a page without one of them still fills the rest.
 */
#include "game/ui/ChacShopItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/ui/UIButton.h"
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
    if (eng::UIText* name = nameTxt.Get()) {
        // The roster names its characters in English; the tables give their names in each language.
        name->text = eng::Tr(shopItem.name);
    }
    eng::UIText* price = priceTxt.Get();
    eng::UIImage* iconImage = icon.Get();
    // A price of 500 with 380 coins passes 120. An owned character passes 0, and an affordable one
    // 0 or less, which both give the buy look.
    ShowShortfall(record->isUnlocked ? 0 : shopItem.price - data->coin);
    if (!record->isUnlocked) {
        if (price) {
            price->text = std::to_string(shopItem.price);
        }
        // A locked page ends here and leaves its icon untouched.
        return;
    }
    const bool selected = itemId == data->curPlayerId;
    if (price) {
        price->text = selected ? eng::Tr("Selected") : eng::Tr("Unlocked");
    }
    if (iconImage) {
        iconImage->SetImage(selected ? checkMarkSp : coinIconSp);
    }
}

std::string ChacShopItemUI::MissingText(int missing) {
    return eng::TrCount("Need {n} more", "Need {n} more", missing);
}

void ChacShopItemUI::ShowShortfall(int missing) {
    const bool isShort = missing > 0;
    if (eng::UIText* line = missingTxt.Get()) {
        line->Owner().SetActive(isShort);
        // The text is written only when there is a shortage, so zero and negative amounts never
        // reach it.
        if (isShort) {
            line->text = MissingText(missing);
        }
    }
    eng::UIButton* button = unlockBtn.Get();
    eng::UIImage* picture = button ? button->Owner().GetComponent<eng::UIImage>() : nullptr;
    const std::string& look = isShort ? shortBtnSp : buyBtnSp;
    if (picture && !look.empty()) {
        picture->SetImage(look);
    }
    if (eng::UIText* price = priceTxt.Get()) {
        price->color = isShort ? shortPriceColor : priceColor;
    }
}

} // namespace Torvik::Aeloria

/*
 * Lays the shop out as one row of equally wide pages and rebuilds the whole row whenever a choice
 * may have changed what they show. `Show` copies the roster, and a page's position in that copy
 * also serves as the character id for the save data, the purchase and the paging. A tap runs from
 * the page's button through `ItemEvent` to `PlayerShop`, whose result picks the side effects
 * before `UpdateUI` redraws everything.
 */
#include "game/ui/ChacShopDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "framework/Timer.h"
#include "framework/dialogs/DialogDB.h"
#include "game/Helper.h"
#include "game/audio/AudioController.h"
#include "game/data/GameData.h"
#include "game/data/PlayerShop.h"
#include "game/ui/ChacShopItemUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/SnapScrollRect.h"

namespace Torvik::Aeloria {

void ChacShopDialog::Show() {
    Dialog::Show();
    if (const PlayerShop* shop = PlayerShop::Ins()) {
        m_shopItems = shop->players;
    }
    UpdateUI();
    Timer::Schedule(*this, kPagingDelay, [this] { SettleOnSelectedPage(); });
}

void ChacShopDialog::SettleOnSelectedPage() {
    SnapScrollRect* paging = snapScroll.Get();
    if (!paging) {
        return;
    }
    // The paging is set up again before a page is picked because `UpdateUI` has replaced the
    // pages. The character id works as a page index since pages are created in roster order.
    paging->Init();
    if (const GameData* data = GameData::Ins()) {
        paging->SetPage(data->curPlayerId);
    }
}

void ChacShopDialog::UpdateUI() {
    const GameData* data = GameData::Ins();
    if (eng::UIText* coins = coinTxt.Get(); coins && data) {
        coins->text = std::to_string(data->coin);
    }
    eng::GameObject* root = gridRoot.Get();
    // The coin text above is already refreshed at this point, so an empty roster or a missing
    // template only leaves the pages as they are.
    if (m_shopItems.empty() || !root || !itemUIPb) {
        return;
    }
    // The old pages have to go first, or each rebuild would add another full row beside them.
    Helper::ClearChilds(root);
    const int count = static_cast<int>(m_shopItems.size());
    if (auto* content = root->GetComponent<eng::RectTransform>()) {
        // Three characters at the default width of 900 make the content 2700 wide.
        content->sizeDelta.x = pageWidth * static_cast<float>(count);
    }
    for (int i = 0; i < count; ++i) {
        const PlayerShopItem& item = m_shopItems[static_cast<std::size_t>(i)];
        eng::GameObject& page = GetWorld().Instantiate(*itemUIPb);
        page.SetName("ShopItem" + std::to_string(i));
        Helper::AssignToRoot(*root, page, eng::Vec2::Zero(), eng::Vec2::One());
        if (auto* rect = page.GetComponent<eng::RectTransform>()) {
            // Pages stand side by side from the content's left edge.
            rect->anchorMin = {0.0f, 0.5f};
            rect->anchorMax = {0.0f, 0.5f};
            // The half page aims at the middle of the slot: with a width of 900, page 0 sits at
            // 450 and page 1 at 1350.
            rect->anchoredPosition = {pageWidth * (static_cast<float>(i) + 0.5f), 0.0f};
        }
        ChacShopItemUI* ui = page.GetComponent<ChacShopItemUI>();
        if (!ui) {
            // A page without the component still fills its slot, so the pages after it keep
            // matching their ids.
            continue;
        }
        ui->UpdateUI(item, i);
        if (eng::UIButton* button = ui->unlockBtn.Get()) {
            button->Owner().SetName("ShopBuy" + std::to_string(i));
            button->onClick.RemoveAllListeners();
            // The listener keeps the index and looks the item up on the tap, so it holds no
            // reference into the vector that the next `Show` assigns anew.
            button->onClick.AddListener(
                [this, i] { ItemEvent(m_shopItems[static_cast<std::size_t>(i)], i); });
        }
    }
}

void ChacShopDialog::NextPage() {
    if (SnapScrollRect* paging = snapScroll.Get()) {
        paging->MoveToPage(paging->index + 1);
    }
}

void ChacShopDialog::PreviewPage() {
    if (SnapScrollRect* paging = snapScroll.Get()) {
        paging->MoveToPage(paging->index - 1);
    }
}

// Acts on the id alone. A missing shop or a missing record ends here with the pages untouched; the
// other results, even a choice that was already selected, fall through to the rebuild.
void ChacShopDialog::ItemEvent(const PlayerShopItem&, int itemId) {
    PlayerShop* shop = PlayerShop::Ins();
    if (!shop) {
        return;
    }
    // The roster applies the purchase and saves; the shop shows what came of it.
    switch (shop->ChoosePlayer(itemId)) {
    case PlayerShop::ChoiceResult::NoRecord:
        return;
    case PlayerShop::ChoiceResult::ShortOfCoins:
        if (Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins()) {
            dialogs->Show(dialogs->GetDialog(Veilbox::DialogType::OutOfCoin),
                          Veilbox::ShowType::REPLACE_CURRENT);
        }
        break;
    case PlayerShop::ChoiceResult::Bought:
        if (MainUI* menu = MainUI::Ins()) {
            // The menu has its own coin counter, which the rebuild below does not reach.
            menu->UpdateCoin();
        }
        if (AudioController* audio = AudioController::Ins()) {
            audio->PlaySound(audio->unlocked);
        }
        break;
    case PlayerShop::ChoiceResult::Selected:
    case PlayerShop::ChoiceResult::AlreadySelected:
        break;
    }
    UpdateUI();
}

} // namespace Torvik::Aeloria

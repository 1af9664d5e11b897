#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "framework/dialogs/Dialog.h"
#include "game/data/PlayerShopItem.h"

#include <vector>

namespace eng {
class GameObject;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

class SnapScrollRect;

/// The character shop: one page per character of the roster in a paged scroll view. A page's
/// button buys a locked character (or, short of coins, opens the out-of-coin dialog in the
/// shop's place) or selects an owned one for the next runs.
class ChacShopDialog : public Veilbox::Dialog {
public:
    /// Seconds of game time between showing and settling the pages on the selected character,
    /// so the rebuilt pages are in place when they are counted.
    static constexpr float kPagingDelay = 0.1f;

    /// The scroll view's content, parent of the pages.
    eng::Ref<eng::GameObject> gridRoot;
    /// Template of one page (a `ChacShopItemUI`).
    eng::TemplatePtr itemUIPb;
    /// The paging add-on of the scroll view.
    eng::Ref<SnapScrollRect> snapScroll;
    /// The coin balance, refreshed with the pages (optional).
    eng::Ref<eng::UIText> coinTxt;
    /// Width of one page, logical px; the content is laid out as a row of pages this wide.
    float pageWidth = 900.0f;

    /// Shows the dialog, builds the pages and, `kPagingDelay` later, opens on the selected
    /// character's page.
    void Show() override;
    /// Rebuilds every page from the roster taken at `Show`; nothing without roster, content or
    /// page template.
    void UpdateUI();
    /// The arrow buttons: glide one page on or back.
    void NextPage();
    void PreviewPage();
    /// A page's button: buys or selects character `itemId`, then rebuilds the pages.
    void ItemEvent(const PlayerShopItem& shopItem, int itemId);

    /// The roster as taken by the last `Show`.
    const std::vector<PlayerShopItem>& ShopItems() const { return m_shopItems; }

private:
    void SettleOnSelectedPage();

    std::vector<PlayerShopItem> m_shopItems;
};

} // namespace Torvik::Aeloria

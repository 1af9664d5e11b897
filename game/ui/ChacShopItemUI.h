#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class UIButton;
class UIImage;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

struct PlayerShopItem;

/// One page of the character shop: the character's picture, its price or state word, an icon
/// beside it and the button that buys or selects it. While the balance is short of a locked
/// character's price the button looks disabled and a line says how many coins are missing; it
/// still takes the tap, which offers the way to more coins.
class ChacShopItemUI : public eng::Component {
public:
    eng::Ref<eng::UIImage> imgPreview;
    eng::Ref<eng::UIText> priceTxt;
    eng::Ref<eng::UIText> nameTxt; ///< the character's name over the picture; optional
    eng::Ref<eng::UIImage> icon;
    eng::Ref<eng::UIButton> unlockBtn;
    /// Icon pictures (paths in the content folder) of the selected and of an owned character.
    std::string checkMarkSp;
    std::string coinIconSp;
    /// How many coins are missing ("Need 120 more"); hidden unless the balance is short.
    eng::Ref<eng::UIText> missingTxt;
    /// Button pictures (paths in the content folder): the buy / select look, and the disabled
    /// look shown while the balance is short. An empty path leaves the button's picture alone.
    std::string buyBtnSp;
    std::string shortBtnSp;
    /// The price's colour on the buy look and on the disabled look, which is paler.
    eng::Color priceColor = eng::Color::White();
    eng::Color shortPriceColor = eng::Color::White();

    /// Shows character `itemId`: "Selected", "Unlocked" or its price. Without a save record the
    /// page keeps the template's look.
    void UpdateUI(const PlayerShopItem& shopItem, int itemId);
    /// "Need 120 more" for a balance `missing` coins short of a price.
    static std::string MissingText(int missing);

private:
    /// Shows the disabled look and the missing coins when `missing` is above 0, else the buy look.
    void ShowShortfall(int missing);
};

} // namespace Torvik::Aeloria

#pragma once

#include "engine/core/Component.h"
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
/// beside it and the button that buys or selects it.
class ChacShopItemUI : public eng::Component {
public:
    eng::Ref<eng::UIImage> imgPreview;
    eng::Ref<eng::UIText> priceTxt;
    eng::Ref<eng::UIImage> icon;
    eng::Ref<eng::UIButton> unlockBtn;
    /// Icon pictures (paths in the content folder) of the selected and of an owned character.
    std::string checkMarkSp;
    std::string coinIconSp;

    /// Shows character `itemId`: "Selected", "Unlocked" or its price. Without a save record the
    /// page keeps the template's look.
    void UpdateUI(const PlayerShopItem& shopItem, int itemId);
};

} // namespace Torvik::Aeloria

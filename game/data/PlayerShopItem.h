#pragma once

#include "engine/core/Template.h"

#include <string>

namespace Torvik::Aeloria {

/// One character of the roster, as configured in content/config/roster.json.
struct PlayerShopItem {
    std::string id;            ///< the character's key in the content ("fox")
    int price = 0;             ///< coins
    std::string playerKey;     ///< names the object template of the player character
    eng::TemplatePtr playerPb; ///< that template, resolved from `playerKey` by the application
    std::string imgPreview;    ///< the shop's preview image, relative to the content folder
    std::string name;          ///< the name the player reads in the shop ("Rusty")
};

} // namespace Torvik::Aeloria

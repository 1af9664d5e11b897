/*
 * Works out the gift amount and the store address from the loaded settings.
 */
#include "framework/config/GameConfig.h"

#include "engine/core/World.h"
#include "engine/system/Url.h"
#include "framework/RandomStream.h"

namespace Torvik {

int GameConfig::GiftCoin() const {
    // With no current world there is no stream, so the minimum is given.
    eng::World* world = eng::World::Current();
    return world ? world->GetRandom(RandomStream::Gift).Range(minGiftCoins, maxGiftCoins) : minGiftCoins;
}

std::string GameConfig::StorePageUrl() const {
    return storePagePrefix + eng::PercentEncode(androidPackageId);
}

} // namespace Torvik

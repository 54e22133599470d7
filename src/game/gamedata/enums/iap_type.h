// The kinds of offer in the store.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(IAPType, StarterPack, TimedOffer, PremiumBundle, FoodBundle, MaterialBundle, Lootbox, AdLootbox,
         TrainingBundle, CraftingBundle, EventLootbox, EventPack, OfferBundle, Offerwall, SocialLootbox, SocialBundle,
         FriendsCurrency);

} // namespace Qel::GameData

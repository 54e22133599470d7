// The places that can carry a notification dot.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::UI {

QEL_ENUM(UINotificationType, BuildButton = 1, HeroButton, ItemButton, ShopButton, MissionButton, ItemGallery,
         HeroGallery, BuildingSelectionCard, TimedOffer, AdLootbox, DailyLootbox, DailyReward, EventsButton,
         PlayerProfile, Mail, Social);

} // namespace Qel::UI

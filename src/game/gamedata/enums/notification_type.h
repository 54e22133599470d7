// The occasions for a notification on the device.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(NotificationType, FreeDailyLootboxAvailable = 1, HeroHealingDone, HeroTrainingDone, BuildingConstructionDone,
         NewMarketItemsAvailable, NewMarketHeroesAvailable, DailyGoalsExpirationReminder, ResourceGeneratorFull,
         DungeonReset, DungeonAboutToReset, ItemCraftingFinished, DailyRewardAvailable, ArenaBattlesReset,
         ArenaSeasonEnd, Default);

} // namespace Qel::GameData

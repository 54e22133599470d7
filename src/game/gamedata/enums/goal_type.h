// How a goal is handed out, and what it counts.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

// No member sets a number, so they count up from 0 and a new one put in the middle shifts those
// after it.
QEL_ENUM(GoalType, Main, Daily, DailyPredefined, PlayerProfileUnlockable);

// Some names differ only slightly yet are separate conditions, such as EnemiesKilled and
// EnemyKilled, or BuildingsBuilt and BuildingBuilt. A small slip therefore still names a valid
// condition.
QEL_ENUM(GoalConditionType, MissionWins, EnemiesKilled, HeroEnemiesKilled, StarsGained, MissionsReplayed, UltimateUsed,
         MaxStarMissions, HeroLevelUp, ItemEquip, HeroFullyEquipped, FoodGained, MaterialsGained, MaterialsSpent,
         BuildingsUpgraded, BuildingsBuilt, DailyChestOpen, CompleteAll, HeroesOwned, EnemyKilled, ChapterCompleted,
         BuildingBuilt, DaysPlayed, HeroesInParty, HeroLevelMaxed, EnemiesKilledWithStandard, HeroLevelUpSpecific,
         ItemWon, ItemPurchased, MaterialsGenerated, MaterialsWon, BuildingUpgradeSpecific, ArenaTierReached,
         DungeonMissionsCompleted, HardModeChaptersCompleted, DistrictsUnlocked, AllBuildingTypesBuilt,
         GetAllStarsInChapter, GetAllStarsInHardChapter, GetAllStars, ArenaWins, AllLiftime, ItemUpgraded);

} // namespace Qel::GameData

// Every sound effect that the game can ask for. settings/audio.json says what each one sounds like.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Audio {

// Numbers the sound effects that code asks for by name, giving them consecutive values from 0
// except where one is set by hand. Three values are set so, and leave gaps: SellItem is 32 and
// Reroll 34, Purchase is 47 and RewardAppear 49, ScrapBubbleClaim is 69 and GemsFlyTrail 73. A
// name put in or taken out shifts those after it up to the next fixed value, so anything that
// holds the numbers would then mean other sounds; at the end, a new name shifts none. Before
// Reroll there is room for one more name, as a second would give SellItem 34 too.
QEL_ENUM(SfxType, None, Tap, LootboxDropAd, DoubleBladeSwing, Swoosh, ImpactBlade, SingleBladeSwing, CastFire,
         MonsterDeath, HeroDeath, RifleShoot, RifleHit, LightningCast, LightningHit, AttackGoo, Heal, AttackBat,
         ImpactBat, PistolShoot, PistolHit, MagicAttack, Explosion, ZoomOut, StarGain, ItemPickup, ZoomIn, OpenMap,
         CloseMap, ClaimResource, ClaimFood, ScrapFlyTrail, FoodFlyTrail, SellItem, Reroll = 34, EquipItem,
         BuyShopItem_Common, PremiumSpend, FoodSpend, ResourceSpend, StartConstruction, StartBuildingUpgrade,
         ClearDistrict, AttackShotgun, ImpactShotgun, RaiderDeathFemale, RaiderDeathMale, Purchase, RewardAppear = 49,
         RewardClaim, PopupOpen, InactiveButtonClicked, SecondaryButtonClicked, SwitchTab, TargetSelect,
         TutorialPopupOpen, BuyShopItem_Rare, BuyShopItem_Epic, LootboxOpenAd, LootboxDropDaily, LootboxOpenDaily,
         LootboxDropEpic, LootboxOpenEpic, LootboxRewardAppear, LootboxRewardAppearAfter, FoodBubbleAppear,
         ScrapBubbleAppear, FoodBubbleClaim, ScrapBubbleClaim, GemsFlyTrail = 73, BuildingMove, BuildingAdSpeedup,
         BuildingProcessFinished, LootboxIdleInIAP, GenericBubbleClaim, DustSpend, DustClaim, DustFlyTrail, TrophySpend,
         TrophyClaim, TrophyFlyTrail, SkillBookSpend, SkillBookClaim, SkillBookFlyTrail, HeroLvlUpButtonSlide,
         HeroLvlUpFirstHit, HeroLvlUpMuultipleSlides, HeroLvlUpPointsHit, HeroLvlUpSlide, ItemLvlUpButtonSlide,
         ItemLvlUpFirstHit, ItemLvlUpMultipleSlides, ItemLvlUpPointsHit, StatusEffect_PoisonCast,
         StatusEffect_PoisonReceive, StatusEffect_ProtectiveCast, StatusEffect_ProtectiveReceive,
         StatusEffect_DisableCast, StatusEffect_DisableReceive, StatusEffect_MentalCast, StatusEffect_MentalReceive,
         StatusEffect_NegativeDebuffCast, StatusEffect_NegativeDebuffReceive, StatusEffect_PhysicalCast,
         StatusEffect_PhysicalReceive, HeroRankUp, CombatEffect_ArrowHit, CombatEffect_ArrowShoot, CombatEffect_AxeHit,
         CombatEffect_DisappearRogueUlt, CombatEffect_GooCast, CombatEffect_GooHit, CombatEffect_LeatherSwing,
         CombatEffect_MagicalCast, CombatEffect_MagicalHit, CombatEffect_MeleeBluntHammerHit,
         CombatEffect_MetalArmorSwing, CombatEffect_RangedBulletRainHit, CombatEffect_RangedBulletRainShoot,
         CombatEffect_SingleShoot, CombatEffect_SingleShotHit, CombatEffect_UltimateCastMagic,
         CombatEffect_UltimateCastPhysical, CombatEffect_UltimateCastTech, CombatEffect_BatHit, CombatEffect_BatHitCast,
         CombatEffect_BladeCast, CombatEffect_BladeHit, CombatEffect_ShotgunHit, CombatEffect_ShotgunShoot,
         CombatEffect_UltimateCastPhysicalBlade, AttackMissed, BossWaveAnnouncement, DamageReceived,
         DamageReceivedCriticalDemon, DamageReceivedCriticalFemale, DamageReceivedCriticalMale, DeathDemon, DeathFemale,
         DeathMale, DeathPlague, CombatDefeat, CombatImmune, NewEnemyWave1);

} // namespace Qel::Audio

namespace Qel {
using Audio::SfxType;
}

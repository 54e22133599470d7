// The enumerations of the tutorial asset: where the guide's bubble stands, her mood, what a step highlights, where its
// arrow points and what a condition waits for. The asset names them; the numbers are what older saves never hold.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Onboarding {

QEL_ENUM(TutorialDialogPositionTypes, Center, BottomRight, BottomLeft, CenterLeft, BottomLeftCorner, BottomRightLow,
         CenterLeftHigh, AboveCardsBesideTabs, BottomLeftBeside, BelowRightPage, LeftUnderPlaces, UnderTheMoves,
         RightOfTheRoster);

QEL_ENUM(TutorialCharacterTypes, Idle, Positive, Happy, Negative);

QEL_ENUM(TutorialHighlightTypes, Building, BuildingSlot, UI, BottomBar, BuildingFloatingUI, CombatActionBar,
         CombatEnemy, SelectedBuildingUI, TopBar, BuildingType, NavigationHome, NavigationBack);

QEL_ENUM(TutorialArrowPositionTypes, Top, Bottom, Left, Right);

QEL_ENUM(EventConditionTypes, None, ClickAnywhere, TutorialStepCompleted, ResourcesClaimed, BuildScreenOpened,
         BuildingSelectedForBuild, BuildSlotSelected, BuildingInstantCompleted, MissionSelectUIOpened, MissionSelected,
         TeamSelectOpened, PartySlotSelected, HeroAddedToParty, MissionStarted, PlayerTurnStarted, EnemyTargetSelected,
         AttackUsed, SpecialAttackUsed, MissionCompleted, ReturnedToBase, HeroGalleryOpened, GalleryHeroSelected,
         ItemSlotSelected, UICloseClicked, ItemEquiped, CombatActionInspected, BuildingFloatingUIOpened,
         ShowBuildingUpgradeUI, BuildingConstructionStarted, HeroDowned, HospitalUIOpened, HospitalHealAll,
         HospitalClaimHero, TownHallUpgraded, TrainingGroundsBuilt, HeroTrainingStarted, ChapterCompleted, UIShown,
         TrainingInstantCompleted, UltimateSkillUsed, UltimateSkillReady, GoalClaimed, StatusEffectApplied, TavernBuilt,
         MarketBuilt, HasClaimedGoal, DungeonBuilt, GoalsTabOpened, DialogueShown, HeroRecruited, EventStart,
         AnyPopupsOpen, HasUnequippedItems);

} // namespace Qel::Onboarding

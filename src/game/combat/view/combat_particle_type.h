// Every effect that a fight can spawn: those of statuses, then those of moves.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::Combat {

// Names each effect by a fixed number, grouped by theme rather than by value. A name without a
// number takes the previous one plus one, so StatusAddParry is 6 after CastStatusAdded = 5, and
// StatusAddPlague is 21. The next run, StatusRemoveParry, starts at 22, so a name put in after
// StatusAddPlague without its own number would share that value, and one put inside a run would
// shift those behind it. Later additions to a group therefore jump, as StatusAddStealth = 127
// does. The names count too, since templates are served under them: a rename also changes the
// address that is asked for.
QEL_ENUM(ParticleType, None, CastStatusAdded = 5, StatusAddParry, StatusAddShield, StatusAddVulnerability,
         StatusAddRegenartion, StatusAddPoison, StatusAddBloodlust, StatusAddWeakness, StatusAddHaste, StatusAddSlow,
         StatusAddFocus, StatusAddConfusion, StatusAddTaunt, StatusAddStun, StatusAddBlind, StatusAddImmunity,
         StatusAddPlague, StatusAddStealth = 127, StatusAddRetribution = 138, StatusAddReady, StatusAddEvade,
         StatusAddAssist, StatusAddDeathproof, StatusRemoveParry = 22, StatusRemoveShield, StatusRemoveVulnerability,
         StatusRemoveRegenartion, StatusRemovePoison, StatusRemoveBloodlust, StatusRemoveWeakness, StatusRemoveHaste,
         StatusRemoveSlow, StatusRemoveFocus, StatusRemoveConfusion, StatusRemoveTaunt, StatusRemoveStun,
         StatusRemoveBlind, StatusRemoveImmunity, StatusRemovePlague, StatusRemoveStealth = 129,
         StatusRemoveRetribution = 143, StatusRemoveReady, StatusRemoveEvade, StatusRemoveAssist,
         StatusRemoveDeathproof, StatusActiveBlind = 73, StatusActiveImmunity, StatusActiveParry, StatusActivePlague,
         StatusActivePoison, StatusActiveRegeneration, StatusActiveStun, StatusActiveRetribution = 155,
         GuardianBasicHit = 38, GuardianSpecialHit, GuardianUltimateCast, GuardianUltimateHit, InfinityBasicAttack,
         InfinityBasicHit, InfinityUltimateCast, InfinityUltimateHit, StatusCastBloostlust, StatusCastBlind,
         StatusCastConfusion, StatusCastFocus, StatusCastHaste, StatusCastImmunity, StatusCastParry, StatusCastPlague,
         StatusCastPoison, StatusCastRegeneration, StatusCastShield, StatusCastSlow, StatusCastStun, StatusCastTaunt,
         StatusCastVulnerability, StatusCastWeakness, RogueBasicHit, RogueSpecialHit, RogueUltimateHit,
         RogueUltimateTarget, BruteBasicHit, BruteUltimateCast, LocustStandard, LocustStandardReceive, SeerStandard,
         SeerUltCast, SeerUltTarget, SoulSaverCast = 89, ReformedRaiderBasicHit, NeoKnightBasicHit, NeoKnightCast,
         SandStalkerBasicHit, SandStalkerCast, TargetLightning = 104, AttackLightning, LightningCast, AlchemistAttack,
         AlchemistFog, AlchemistUlt, WarlockCast, WarlockAttack, WarlockTarget, ArcherArrow, GunnerStandard, GunnerCast,
         GunnerUlt, GunnerUltTarget, ScoutStandard, LancerStandard, DuelistStandard, ArcherUltArrow, ScavSwing,
         ViperStandard, ViperUlt, ViperSpecial, ViperSnakeAttack, StatusCastStealth = 128, MagicianAttack = 130,
         MagicianUltCast, MagicianSwing, MagicianTarget = 135, StatusCastRetribution = 148, StatusCastReady,
         StatusCastEvade, StatusCastAssist, StatusCastDeathproof, PlaguedCast = 80, PlaguedTarget, PlaguedBasic3Heads,
         PlaguedShower, BloaterCast, TargetSharp, TargetPunch, BloodDemonUlt, BloodDemonUltTarget, BigBossStandard = 95,
         BigBossUltimate, ShredderStandard = 98, ShredderSpecial, ZealotCast, CultistAttack, CultistCast, BasicArrow,
         FatClownSwing = 134, Rocket = 133, RocketExplodes = 136, TigerTrainerStandart, RobotRocket = 153, LaserMuzzle,
         ArrowLizard = 156, ArrowLizardGreen = 158, ShamanLizardCast, LizardFist, LizardChiefSwing, LizardChiefUltCast,
         LizardChiefSwing2, VeteranAttack, VeteranStandard, VeteranUlt, VeteranSpecial, VeteranTarget);

} // namespace Qel::Combat

// The buffs and debuffs of a fight.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(StatusType, Shield, Vulnerability, Regeneration, Poison, Bloodlust, Weakness, Haste, Slow, Focus, Confusion,
         Taunt, Stun, Parry, Blind, Immunity, Plague, Stealth, Retribution, Ready, Evade, Assist, Deathproof);

} // namespace Qel::GameData

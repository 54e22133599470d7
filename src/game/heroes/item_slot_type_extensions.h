// Which type of item each of a hero's slots takes.
#pragma once

#include "game/gamedata/enums/class_type.h"
#include "game/gamedata/enums/slot_type.h"
#include "game/heroes/item_slot_type.h"

namespace Qel::ItemSlotUITypeExtensions {

// Ordinary slots carry their number over to the item type, so both enums must keep the same values
// for them. The class-specific slot has no such counterpart and is decided by the hero's class.
inline GameData::SlotType ToGameDataSlotType(Hero::ItemSlotType type, GameData::ClassType heroClass)
{
    if (type != Hero::ItemSlotType::ClassSpecific) {
        return static_cast<GameData::SlotType>(type);
    }
    switch (heroClass) {
    case GameData::ClassType::Tank:
        return GameData::SlotType::Defence;
    case GameData::ClassType::Offence:
        return GameData::SlotType::Damage;
    case GameData::ClassType::Support:
        return GameData::SlotType::Medicine;
    // Any other class gets a weapon in its special slot.
    default:
        return GameData::SlotType::Weapon;
    }
}

} // namespace Qel::ItemSlotUITypeExtensions

// How heroes and items are shown. Values are sprite addresses, but for the labels and keys.
#pragma once

#include "foundation/json_fields.h"
#include "foundation/serializable_dictionary.h"
#include "game/gamedata/enums/class_type.h"
#include "game/gamedata/enums/hero_stat_type.h"
#include "game/gamedata/enums/item_stat_type.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/gamedata/enums/slot_type.h"

#include <string>

namespace Qel::Settings {

struct HeroDefaults {
    using RarityDictionary = SerializableDictionary<GameData::RarityType, std::string>;
    using ClassDictionary = SerializableDictionary<GameData::ClassType, std::string>;
    using ItemTypeDictionary = SerializableDictionary<GameData::SlotType, std::string>;
    using HeroStatDictionary = SerializableDictionary<GameData::HeroStatType, std::string>;
    using ItemStatLabelDictionary = SerializableDictionary<GameData::ItemStatType, std::string>;

    RarityDictionary RarityAddresses;
    /// The grounds of cards, tiles and tooltips.
    RarityDictionary RarityBackgroundMaterials;
    RarityDictionary RarityBackgroundMaterialsDark;
    RarityDictionary BorderAddresses;
    RarityDictionary BigBorderAddresses;
    RarityDictionary BigBgAddresses;
    RarityDictionary AmountBgAddresses;
    RarityDictionary LevelBgAddresses;

    ClassDictionary ClassKeys;
    ClassDictionary ClassIcons;
    ClassDictionary SynergyIcons;

    ItemTypeDictionary ItemTypeLabels;
    ItemTypeDictionary ItemTypeIcons;
    /// For an empty slot.
    ItemTypeDictionary TransparentItemTypeIcons;
    /// The item picker's title.
    ItemTypeDictionary SlotSelectionKeys;

    HeroStatDictionary HeroStatLabels;
    /// Patterns for FormatNumber.
    HeroStatDictionary HeroStatStringFormat;
    ItemStatLabelDictionary ItemStatLabels;

    std::string EnemyBorderAddress;
    std::string EnemyBackgroundAddress;
    std::string BossBorderAddress;
    std::string BossBackgroundAddress;

    QEL_JSON(RarityAddresses, RarityBackgroundMaterials, RarityBackgroundMaterialsDark, BorderAddresses,
             BigBorderAddresses, BigBgAddresses, AmountBgAddresses, LevelBgAddresses, ClassKeys, ClassIcons,
             SynergyIcons, ItemTypeLabels, ItemTypeIcons, TransparentItemTypeIcons, SlotSelectionKeys, HeroStatLabels,
             HeroStatStringFormat, ItemStatLabels, EnemyBorderAddress, EnemyBackgroundAddress, BossBorderAddress,
             BossBackgroundAddress)
};

} // namespace Qel::Settings

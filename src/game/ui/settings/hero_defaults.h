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
    using BackgroundDictionary = RarityDictionary;
    using BorderDictionary = RarityDictionary;
    using BigBorderDictionary = RarityDictionary;
    using BigBgDictionary = RarityDictionary;
    using AmountsDictionary = RarityDictionary;
    using ClassDictionary = SerializableDictionary<GameData::ClassType, std::string>;
    using HeroSynergyTypeIconDictionary = ClassDictionary;
    using ClassIconDictionary = ClassDictionary;
    using ItemTypeDictionary = SerializableDictionary<GameData::SlotType, std::string>;
    using ItemTypeIconDictionary = ItemTypeDictionary;
    using HeroStatLabelDictionary = SerializableDictionary<GameData::HeroStatType, std::string>;
    using HeroStatStringFormatDictionary = HeroStatLabelDictionary;
    using ItemStatLabelDictionary = SerializableDictionary<GameData::ItemStatType, std::string>;

    RarityDictionary RarityAddresses;
    /// The grounds of cards, tiles and tooltips.
    BackgroundDictionary RarityBackgroundMaterials;
    BackgroundDictionary RarityBackgroundMaterialsDark;
    BorderDictionary BorderAddresses;
    BigBorderDictionary BigBorderAddresses;
    BigBgDictionary BigBgAddresses;
    AmountsDictionary AmountBgAddresses;
    RarityDictionary LevelBgAddresses;

    ClassDictionary ClassKeys;
    ClassIconDictionary ClassIcons;
    HeroSynergyTypeIconDictionary SynergyIcons;

    ItemTypeDictionary ItemTypeLabels;
    ItemTypeIconDictionary ItemTypeIcons;
    /// For an empty slot.
    ItemTypeIconDictionary TransparentItemTypeIcons;
    /// The item picker's title, by the slot: keys, though the table is the icons' kind.
    ItemTypeIconDictionary SlotSelectionKeys;

    HeroStatLabelDictionary HeroStatLabels;
    /// Patterns for FormatNumber.
    HeroStatStringFormatDictionary HeroStatStringFormat;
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

// How heroes and items are shown. Values are sprite addresses, but for the labels and keys.
#pragma once

#include "engine/assets/text_key.h"
#include "engine/render/picture_address.h"
#include "foundation/json_fields.h"
#include "foundation/serializable_dictionary.h"
#include "game/gamedata/enums/class_type.h"
#include "game/gamedata/enums/hero_stat_type.h"
#include "game/gamedata/enums/item_stat_type.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/gamedata/enums/slot_type.h"

#include <string>

namespace Qel::Settings {

// Gathers the pictures, labels and number patterns for showing heroes and items in lookup tables,
// so that a screen goes from an enum value to its asset without a switch. It holds data alone:
// QEL_JSON ties the members to the asset, and GameSettingsHolder hands out one const reference
// that its readers share. Tables are keyed by rarity, class, slot or stat, and the frames of
// enemies and bosses are single addresses beside them.
struct HeroDefaults {
    using RarityDictionary = SerializableDictionary<GameData::RarityType, PictureAddress>;
    using BackgroundDictionary = RarityDictionary;
    using BorderDictionary = RarityDictionary;
    using BigBorderDictionary = RarityDictionary;
    using BigBgDictionary = RarityDictionary;
    using AmountsDictionary = RarityDictionary;
    using ClassDictionary = SerializableDictionary<GameData::ClassType, TextKey>;
    using ClassIconDictionary = SerializableDictionary<GameData::ClassType, PictureAddress>;
    using HeroSynergyTypeIconDictionary = ClassIconDictionary;
    using ItemTypeDictionary = SerializableDictionary<GameData::SlotType, TextKey>;
    using ItemTypeIconDictionary = SerializableDictionary<GameData::SlotType, PictureAddress>;
    using HeroStatLabelDictionary = SerializableDictionary<GameData::HeroStatType, TextKey>;
    using HeroStatStringFormatDictionary = SerializableDictionary<GameData::HeroStatType, std::string>;
    using ItemStatLabelDictionary = SerializableDictionary<GameData::ItemStatType, TextKey>;

    // The rarity aliases all name one type, so the compiler accepts a border table where a
    // background is wanted; only the member's name tells them apart.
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
    // Has the same type and the same class keys as ClassIcons, but is filled on its own, so a new
    // class needs an entry in both.
    HeroSynergyTypeIconDictionary SynergyIcons;

    ItemTypeDictionary ItemTypeLabels;
    ItemTypeIconDictionary ItemTypeIcons;
    /// For an empty slot.
    ItemTypeIconDictionary TransparentItemTypeIcons;
    /// The item picker's title, by the slot: keys, though the table is the icons' kind.
    ItemTypeDictionary SlotSelectionKeys;

    // Holds text keys, whereas HeroStatStringFormat below holds the patterns themselves as plain
    // strings.
    HeroStatLabelDictionary HeroStatLabels;
    /// Patterns for FormatNumber.
    HeroStatStringFormatDictionary HeroStatStringFormat;
    ItemStatLabelDictionary ItemStatLabels;

    // One address for each kind of opponent, so rarity plays no part in picking these four.
    PictureAddress EnemyBorderAddress;
    PictureAddress EnemyBackgroundAddress;
    PictureAddress BossBorderAddress;
    PictureAddress BossBackgroundAddress;

    // A member missing from this list still compiles but is not read from the asset.
    QEL_JSON(RarityAddresses, RarityBackgroundMaterials, RarityBackgroundMaterialsDark, BorderAddresses,
             BigBorderAddresses, BigBgAddresses, AmountBgAddresses, LevelBgAddresses, ClassKeys, ClassIcons,
             SynergyIcons, ItemTypeLabels, ItemTypeIcons, TransparentItemTypeIcons, SlotSelectionKeys, HeroStatLabels,
             HeroStatStringFormat, ItemStatLabels, EnemyBorderAddress, EnemyBackgroundAddress, BossBorderAddress,
             BossBackgroundAddress)
    void CheckRanges() const;
};

} // namespace Qel::Settings

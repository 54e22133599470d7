// The enemies, with their moves, looks and stats.
#pragma once

#include "engine/assets/text_key.h"
#include "game/combat/faction.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/gamedata/fighter_level_data.h"

namespace Qel::GameData {

using EnemyLevelData = FighterLevelData;

struct EnemyData {
    TextKey Name;
    TextKey Flavour;
    std::string AttackAbility;
    std::string SpecialAbility;
    std::string UltimateAbility;
    std::string Perk;
    std::string FaceSprite;
    std::string PoseAtlas;
    std::string Reaction;
    bool FlipGraphic = false;
    bool Boss = false;
    Combat::Faction Faction{};
    RarityType Rarity{};
    /// From level 0. A level beyond the last row uses that row.
    std::vector<EnemyLevelData> Levels;
    QEL_JSON(Name, Flavour, AttackAbility, SpecialAbility, UltimateAbility, Perk, FaceSprite, PoseAtlas, Reaction,
             FlipGraphic, Boss, Faction, Rarity, Levels)
};

class EnemyDataParser : public DataParser<DataMap<EnemyData>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData

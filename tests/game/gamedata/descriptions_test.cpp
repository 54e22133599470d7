/*
 * Checks how ability and perk data turn into text and tooltips, and how combat reactions are read.
 * The fixture fills the shared tables with one ability and one perk, whose components refer to
 * statuses by id, then loads texts and picks English. Rendering replaces tags in the localized
 * text with component properties, scaled by rank, and takes status names from the same texts, so
 * tables and language must be in place first.
 */
#include "foundation/json.h"
#include "game/core/localization/localization_manager.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/ability_description_parser.h"
#include "game/gamedata/combat_reactions_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/localization_data.h"
#include "game/gamedata/perk_data.h"
#include "game/gamedata/status_effect_data.h"

#include <gmock/gmock.h>

namespace Qel::GameData {
namespace {

using Localization::LocalizationManager;
using testing::ElementsAre;

class CombatTables : public testing::Test {
protected:
    CombatTables()
    {
        // Scale X adds: 0.5 at rank 2 becomes 0.5 + 0.1 * 2 = 0.7. Scale Y fits a factor: 0.2 * (1
        // + 0.5 * 2) = 0.4.
        Tables().ConfigurationData.ParseText(R"({"HeroSkillMultiplierX": 0.1, "HeroSkillMultiplierY": 0.5})");
        Tables().StatusEffectData.ParseText(R"({
            "stun": {"Type": "Stun", "Name": "stun.name"},
            "status.taunt": {"Type": "Taunt", "IsGood": true}})");
        Tables().AbilityData.ParseText(R"({"hit": {"Description": "hit", "Components": [
            {"Type": "Damage", "Value": {"Value": 0.5, "Scale": "X"}, "Count": 3, "Status": "status.taunt",
             "Modifiers": "AlwaysCrit, IgnoreTaunt"},
            {"Type": "Heal", "Value": {"Value": 0.125}, "Chance": {"Value": 0.25}, "IgnoreArmour": {"Value": 0.3},
             "AddCritChance": {"Value": 0.15, "Scale": "X"}},
            {"Type": "Heal", "Value": {"Value": 0.2, "Scale": "Y"}, "StatusCondition": "stun"},
            {"Type": "ApplyStatus", "Status": "stun", "SelfStatusCondition": "gone"}]}})");
        Tables().PerkData.ParseText(R"({"perk": {"Components": [
            {"Value": 0.1, "Chance": 0.5, "TargetHealthBellow": 1, "TriggerStatus": "stun", "Status": "gone"},
            {"Type": "IgnoreTaunt", "Chance": 1, "TargetHealthBellow": 0.3}]}})");
        SetDescription("<abilityProp.Damage.Value> <abilityProp.ApplyStatus.Status>");
    }

    static void SetDescription(const char* text)
    {
        // Built as Json so that a line break within a tag is escaped on writing. Both languages
        // share the tagged text, so a change of language shows in the status name alone.
        const Json texts = Json::Object({{"hit", Json::Object({{"en", text}, {"es", text}})},
                                         {"stun.name", Json::Object({{"en", "Stun"}, {"es", "Aturdir"}})}});
        Tables().LocalizationData.ParseText(texts.Write());
        LocalizationManager::Instance().ChangeLanguage("en");
    }

    static std::string Render(const char* text)
    {
        SetDescription(text);
        return AbilityDescriptionParser::GenerateAbilityDescription(Ability(), 2);
    }

    static const AbilityData& Ability() { return *Tables().AbilityData.Data["hit"]; }
    static const PerkData& Perk() { return *Tables().PerkData.Data["perk"]; }
};

TEST_F(CombatTables, TagsStandForPropertiesOfComponents)
{
    // A trailing number picks among components of one type, counted from 0. There is no third
    // Heal, hence the question mark, while x or -3 falls back to the first, whose 12.5 rounds to
    // 13. A property in the wrong case gives its own name, and a tag split by a line break or left
    // open stays as written.
    const std::pair<const char*, const char*> cases[] = {
        {"<abilityProp.Damage.Value>% x<abilityProp.1.Count>", "70% x3"},
        {"<abilityProp.Heal.Value.1> <abilityProp.Heal.Value.2>", "40 ?"},
        {"<abilityProp.Heal.Chance>/<abilityProp.Heal.IgnoreArmour>/<abilityProp.Heal.AddCritChance>", "25/30/35"},
        {"<abilityProp.Heal.Value.x> <abilityProp.Heal.Value.-3>", "13 13"},
        {"<abilityProp.Damage.value>", "value"},
        {"<abilityProp.Heal.Status>|<abilityProp.Heal.StatusCondition.1>", "|<b>Stun</b>"},
        {"<abilityProp.Damage\n.Value> <abilityProp.Damage.Count> <abilityProp.",
         "<abilityProp.Damage\n.Value> 3 <abilityProp."},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Render(text), expected);
    }
    // These throw instead: no component or property, a component in the wrong case, and a status
    // id missing from the table.
    for (const char* faulty : {"<abilityProp.>", "<abilityProp.Damage>", "<abilityProp.damage.Value>",
                               "<abilityProp.ApplyStatus.SelfStatusCondition>"}) {
        EXPECT_THROW(Render(faulty), std::logic_error) << faulty;
    }
}

TEST_F(CombatTables, DescriptionsFollowRankAndLanguage)
{
    EXPECT_EQ(Ability().GetDescription(0), "50 <b>Stun</b>");
    EXPECT_EQ(Ability().GetDescription(1), "60 <b>Stun</b>");
    EXPECT_THAT(Perk().GetDescriptionsValues(), ElementsAre("10", "50", "", "<b>Stun</b>", "30"));
    LocalizationManager::Instance().ChangeLanguage("es");
    EXPECT_EQ(Ability().GetDescription(1), "60 <b>Aturdir</b>");
    EXPECT_EQ(Perk().GetDescriptionsValues()[3], "<b>Aturdir</b>");
}

TEST_F(CombatTables, TooltipsListEachKnownStatusOnce)
{
    const auto& byType = Tables().StatusEffectData.DataByStatusType;
    // Stun is named twice in the ability and listed once; the unknown gone adds nothing. The perk
    // gets Taunt from its IgnoreTaunt type, as neither component names that status.
    EXPECT_THAT(Ability().GetTooltipData(), ElementsAre(byType[StatusType::Stun]));
    EXPECT_THAT(Perk().GetTooltipData(), ElementsAre(byType[StatusType::Stun], byType[StatusType::Taunt]));
    // Just one status is marked good, so the random pick is certain.
    EXPECT_EQ(StatusEffectData::GetRandomBuff(), "status.taunt");
    // The two names join into one set of flags, bits 1 and 4.
    EXPECT_EQ(static_cast<int>(Ability().Components[0].Modifiers), 5);
}

TEST(CombatReactions, UnknownMembersAreSkippedWhole)
{
    // The second LowHp wins, an empty list gives no reaction, and EnemyKilled counts neither
    // inside Notes nor in lower case.
    Tables().CombatReactionsData.ParseText(R"({"wren": {
        "LowHp": ["old"], "Notes": {"EnemyKilled": ["no"]}, "LowHp": ["new"], "AllyKilled": [], "enemykilled": ["no"]}})");
    ASSERT_THAT(Tables().CombatReactionsData.Data.Keys(), ElementsAre("wren"));
    const CombatReactionsData& wren = *Tables().CombatReactionsData.Data["wren"];
    EXPECT_EQ(wren.GetReaction(ReactionType::LowHp), "new");
    EXPECT_FALSE(wren.GetReaction(ReactionType::AllyKilled));
    EXPECT_FALSE(wren.GetReaction(ReactionType::EnemyKilled));
}

} // namespace
} // namespace Qel::GameData

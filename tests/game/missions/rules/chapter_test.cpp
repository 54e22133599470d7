/*
 * Checks when chapters open, which one the story points to, when one counts as new and how missing
 * requirements are worded. The tests win missions of the small campaign in order and ask the
 * chapters or the manager after each step. Requirement texts go through the localization table, so
 * they are compared in two languages. The last test leaves the small campaign aside and builds the
 * manager from the game's own tables.
 */
#include "campaign_test.h"
#include "game/core/localization/localization_manager.h"
#include "game/events/tutorial_events.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/missions/rules/chapter_requirements.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/mission_defaults.h"
#include "support/game_tables.h"

namespace Qel::Missions {
namespace {

using testing::ElementsAre;
using testing::Pair;

class ChapterTest : public CampaignTest {
protected:
    static std::vector<std::pair<std::string, std::string>> GetLines(std::string_view chapterId)
    {
        std::vector<std::pair<std::string, std::string>> lines;
        // The merged lines are copied into plain pairs of strings, so that a test can compare
        // keys, texts and their order in one go.
        for (const auto& [key, value] : UI::MergeRequirements(GetChapter(chapterId).GetIncompleteRequirements())) {
            lines.emplace_back(key, value);
        }
        return lines;
    }
};

TEST_F(ChapterTest, OpensWithItsPrerequisitesAndItsStartingMission)
{
    EXPECT_TRUE(GetChapter("One").IsUnlocked());
    for (const char* id : {"Two", "Side", "Fair", "Cellar"}) {
        EXPECT_FALSE(GetChapter(id).IsUnlocked()) << id;
    }
    // 01_03 opens Two and completes the three that Fair asks for. Side opens with its starting
    // mission, join, which needs a fork and 01_01.
    WinAll({"01_01", "01_02", "01_03", "fork_a"});
    for (const char* id : {"Two", "Side", "Fair"}) {
        EXPECT_TRUE(GetChapter(id).IsUnlocked()) << id;
    }
    // The hard twin of Two opens with the normal 01_03; no hard mission has been won here.
    EXPECT_TRUE(GetChapter("Two").GetAlternativeChapter()->IsUnlocked());
    EXPECT_FALSE(GetChapter("Cellar").IsUnlocked());
}

TEST_F(ChapterTest, TheActiveChapterMovesThroughTheStoryAndThenItsHardMode)
{
    EXPECT_EQ(Manager().GetFirstActiveChapter().get(), &GetChapter("One"));
    WinAll({"01_01", "01_02", "01_03"});
    EXPECT_EQ(Manager().GetFirstActiveChapter().get(), &GetChapter("Two"));
    WinAll({"02_01"});
    // Side is passed over: no fork is won, so it is still locked. Fair is open by now but is an
    // event and no part of the story.
    EXPECT_EQ(Manager().GetFirstActiveChapter(), GetChapter("One").GetAlternativeChapter());
    WinAll({"h_01_01", "h_01_02", "h_01_03", "h_02_01"});
    EXPECT_EQ(Manager().GetFirstActiveChapter(), nullptr);
}

TEST_F(ChapterTest, IsNewUntilInspectedOrStarredAndAnEventOnlyWhileItRuns)
{
    const auto& dialogues = Record<Events::ShowDialogue>();
    EXPECT_TRUE(Manager().HasNewNormalChapters());
    // The stars of this win end the newness of One, and Two is not open yet.
    WinAll({"01_01"});
    EXPECT_FALSE(Manager().HasNewNormalChapters());
    WinAll({"01_02", "01_03"});
    EXPECT_TRUE(Manager().HasNewNormalChapters());
    // Fair has its prerequisites by now, but no event names it until the table below is parsed.
    EXPECT_FALSE(Manager().HasNewEventChapters());

    GameData::Tables().TimedEventData.Parse(R"({"ChapterId": "Fair", "ChapterOpenDialogueId": "welcome"})");
    EXPECT_TRUE(Manager().HasNewEventChapters());
    GetChapter("Two").SetWasInspected(true);
    // The first look at the event's chapter shows the opening dialogue; Two, inspected just
    // before, shows none.
    GetChapter("Fair").SetWasInspected(true);
    EXPECT_FALSE(Manager().HasNewNormalChapters());
    EXPECT_FALSE(Manager().HasNewEventChapters());
    ASSERT_EQ(dialogues.size(), 1u);
    EXPECT_EQ(dialogues[0].Id, "welcome");
}

TEST_F(ChapterTest, RequirementsOfOneKindShareALine)
{
    const Settings::MissionDefaults& keys = GameSettingsHolder::Instance().MissionDefaults;
    // The separator's key comes from the settings and is put in by fmt, which is why the other
    // braces are doubled.
    Table("localization",
          fmt::format(R"({{"first": {{"en": "The Gate", "es": "La Puerta"}}, "second": {{"en": "Ford", "es": "Vado"}},
                          "one": {{"en": "Arches", "es": "Los Arcos"}}, "{}": {{"en": " & ", "es": " y "}}}})",
                      keys.multipleRequirementSeparator));
    // A title that begins with its article stands inside the sentence: "Win the Gate", "Completa los Arcos".
    EXPECT_THAT(GetLines("Fair"), ElementsAre(Pair(keys.missionRequirementFormat, "the Gate & Ford"),
                                              Pair(keys.chapterRequirementFormat, "Arches")));
    LocalizationManager::Instance().ChangeLanguage("es");
    EXPECT_THAT(GetLines("Fair"), ElementsAre(Pair(keys.missionRequirementFormat, "la Puerta y Vado"),
                                              Pair(keys.chapterRequirementFormat, "los Arcos")));
    LocalizationManager::Instance().ChangeLanguage("en");
    // A dungeon has a line of its own kind with no names to fill in.
    EXPECT_THAT(GetLines("Cellar"), ElementsAre(Pair(keys.dungeonRequirementFormat, "")));
    WinAll({"01_01", "01_02", "01_03"});
    EXPECT_THAT(GetLines("Fair"), ElementsAre());
}

TEST(ShippedCampaign, IsBuiltOnceTheTablesAreThere)
{
    // Services without the campaign's tables, so the first request for the manager fails. That
    // failure must leave nothing behind, as the next request has to build it.
    const Testing::TestServices services;
    EXPECT_THROW(MissionManager::Instance(), std::logic_error);
    Testing::LoadGameTables();
    const MissionManager& manager = MissionManager::Instance();
    EXPECT_TRUE(manager.HasApplicableItemReward());
    for (const auto& [id, chapter] : manager.Chapters) {
        for (const auto& mission : chapter->Missions) {
            // The attempt is prepared before the background is asked for, in every mission of
            // every chapter listed.
            mission->PrepareCurrentAttemptData();
            EXPECT_FALSE(mission->GetCombatBackgroundPrefab().empty()) << mission->GetId();
        }
    }
}

} // namespace
} // namespace Qel::Missions

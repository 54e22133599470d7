// Every mission can be fought, pays something and can be reached.
#include "content/check.h"
#include "game/gamedata/enums/chapter_type.h"
#include "game/gamedata/enums/mission_type.h"
#include "game/gamedata/enums/reward_type.h"

#include <algorithm>

namespace Qel::ContentCheck {
namespace {

using namespace GameData;

// Holds for the normal and the hard mode alike.
constexpr int MaxWaves = 5;
constexpr std::size_t MaxEnemiesInWave = 5;

// Tests the range and then each wave by itself. A count of 0 gives only the range fault, as the
// loop does not run, while a count above the limit still has all its waves looked at.
void CheckWaves(World& world, const Entry& groups, const Entry& waveCount)
{
    waveCount.Require(waveCount.Int() >= 1 && waveCount.Int() <= MaxWaves, "must be 1 to {}", MaxWaves);
    for (int wave = 1; wave <= waveCount.Int(); ++wave) {
        // A group without WaveIds fits every wave, and one with "1, 3" fits only the first and the
        // third. An id that has no row leaves the list empty too, so it adds no wave fault of its
        // own.
        const auto fits = [&](const std::string& id) {
            const auto group = world.Follow(groups, "mission_enemies", id);
            const std::vector<std::string> waves = group ? (*group)["WaveIds"].Ids() : std::vector<std::string>();
            // Ids are text, so the wave is compared as text: "1" matches the first wave and "01"
            // does not.
            return waves.empty() || std::ranges::count(waves, std::to_string(wave)) > 0;
        };
        // One fitting group is enough. An empty list of groups fits nothing and fails from wave 1
        // on.
        groups.Require(std::ranges::any_of(groups.Ids(), fits), "no group fits wave {}", wave);
    }
}

// A reward set is all the rows that share one key, and a single hero among them is enough. A set
// without rows gives no hero.
bool GivesHero(World& world, const Entry& set)
{
    using Type = RewardType;
    return std::ranges::any_of(world.FindAll("mission_rewards", set.Text()), [](const Entry& row) {
        return row["Type"].As<Type>() == Type::Hero || row["Type"].As<Type>() == Type::EventHero;
    });
}

void CheckFights(World& world)
{
    // Goes over the whole table, so a group is held to the limit even if no mission names it.
    for (const Entry& group : world.Select("mission_enemies", "Enemies")) {
        group.Require(group.Ids().size() <= MaxEnemiesInWave, "at most {} enemies fit on the field", MaxEnemiesInWave);
    }
    for (const Entry& mission : world.Rows("missions")) {
        const auto type = mission["Type"].As<MissionType>();
        mission["Type"].Require(mission["Type"].GetJson().IsNumber(), "must be written as a number");
        // Loot missions leave here, after the test of how their type is written, and so need
        // neither waves nor enemies.
        if (type == MissionType::Loot) {
            continue;
        }
        // Falls back for each field by itself. A mission with HardModeWaveCount 3 but no
        // HardModeEnemies has its normal groups tested against three waves, so raising the hard
        // count alone can leave a wave without enemies.
        const auto inHardMode = [&](std::string_view field) {
            const Entry own = mission[fmt::format("HardMode{}", field)];
            return own.IsPresent() ? own : mission[field];
        };
        CheckWaves(world, mission["Enemies"], mission["WaveCount"]);
        CheckWaves(world, inHardMode("Enemies"), inHardMode("WaveCount"));
        for (const Entry& set : {mission["FirstTimeRewards"], mission["HardModeFirstTimeRewards"]}) {
            // A rescue may leave out either set of first-time rewards, but a set that it does name
            // must hold a hero.
            set.Require(type != MissionType::Rescue || !set.IsPresent() || GivesHero(world, set),
                        "a rescue drops first-time rewards that hold no hero");
        }
    }
}

TEST(ContentMissions, EveryWaveHasEnemies)
{
    const std::string file = "tables/missions/chapter_1.json";
    Verify(CheckFights,
           {{file, "01_01/WaveCount", 5, "01_01/Enemies: no group fits wave 5"},
            {file, "01_01/HardModeWaveCount", 6, "must be 1 to 5"},
            {file, "01_02/FirstTimeRewards", "01_01_first", "hold no hero"},
            {"tables/mission_enemies/chapter_1.json", "01_01_wave_1/Enemies", "a, b, c, d, e, f", "at most 5"}});
}

// A chapter that cannot be found counts as Normal, so its missions are held to the rules of the
// story.
ChapterType KindOfChapter(World& world, const Entry& mission)
{
    const auto chapter = world.Follow(mission["Chapter"], "chapters", mission["Chapter"].Text());
    return chapter ? (*chapter)["Event"].As<ChapterType>() : ChapterType::Normal;
}

// An unknown id counts as no event mission.
bool IsEventMission(World& world, const std::string& id)
{
    const auto mission = world.Find("missions", id);
    return mission && (*mission)["EventMission"].Flag();
}

// Dependence runs one way: events may wait for the story, but the story must never wait for an
// event. The reward sets are judged after the loop, since a mission further on may still name the
// same set.
void CheckKinds(World& world)
{
    std::map<std::string, int> setUsers;
    std::vector<Entry> floorSets;
    for (const Entry& mission : world.Rows("missions")) {
        const ChapterType kind = KindOfChapter(world, mission);
        const bool isStory = kind == ChapterType::Normal;
        // The flag must agree with the chapter's kind both ways: true in every kind but Normal,
        // and not true in Normal. Leaving it out of an event mission is a fault.
        mission["EventMission"].Require(mission["EventMission"].Flag() != isStory, "must be {} in a {} chapter",
                                        !isStory, kind);
        for (const std::string& id : mission["PrerequisiteMissions"].Ids()) {
            mission.Require(!isStory || !IsEventMission(world, id), "the story must not depend on {}", id);
        }
        for (const std::string& id : mission["UnlockedMissions"].Ids()) {
            // The same rule seen from the other end: here the mission at hand opens others, so an
            // event mission may open only event missions. The fault falls on the opener, as with
            // dungeon_01 opening 01_03.
            mission.Require(isStory || IsEventMission(world, id), "the story must not depend on {}", mission.GetName());
        }
        for (const std::string_view field :
             {"Rewards", "FirstTimeRewards", "HardModeRewards", "HardModeFirstTimeRewards"}) {
            for (const std::string& set : mission[field].Ids()) {
                // Counts every naming by missions of all kinds, so a floor that borrows a story
                // mission's set is caught. A floor that names one set in two of its own fields
                // reaches 2 and fails too.
                ++setUsers[set];
            }
            if (kind == ChapterType::Dungeon) {
                floorSets.push_back(mission[field]);
            }
        }
    }
    // A floor's rewards are scaled in place on later passes.
    for (const Entry& sets : floorSets) {
        for (const std::string& set : sets.Ids()) {
            sets.Require(setUsers[set] == 1, "a dungeon floor must not share \"{}\"", set);
        }
    }
    for (const Entry& chapter : world.Rows("chapters")) {
        for (const std::string& id : chapter["PrerequisiteMissions"].Ids()) {
            chapter.Require(chapter["Event"].As<ChapterType>() != ChapterType::Normal || !IsEventMission(world, id),
                            "the story must not depend on {}", id);
        }
    }
}

TEST(ContentMissions, EventsStayApartFromTheStory)
{
    const std::string dungeon = "tables/missions/dungeon.json";
    Verify(CheckKinds, {{dungeon, "dungeon_01/EventMission", nullptr, "must be true in a Dungeon chapter"},
                        {dungeon, "dungeon_01/Rewards", "01_01_a", "must not share"},
                        {dungeon, "dungeon_01/UnlockedMissions", "01_03", "must not depend on dungeon_01"},
                        {"tables/missions/chapter_2.json", "02_01/PrerequisiteMissions", "harvest_01",
                         "must not depend on harvest"}});
}

/// Wins every mission that opens, until none does.
void CheckRoutes(World& world)
{
    // UnlockedMissions turned round: for each mission, those that open it.
    std::map<std::string, std::vector<std::string>> predecessors;
    std::map<std::string, std::size_t> chapterLengths;
    for (const Entry& mission : world.Rows("missions")) {
        ++chapterLengths[mission["Chapter"].Text()];
        for (const std::string& id : mission["UnlockedMissions"].Ids()) {
            predecessors[id].push_back(mission.GetName());
        }
    }
    std::set<std::string> won;
    const auto isWon = [&](const std::string& id) { return won.contains(id); };
    // The two kinds of link differ: all prerequisites must be won, but any one of the missions
    // that unlock this one is enough. If A and C both unlock B, winning either will do; if both
    // are B's prerequisites, B needs the two. A mission that nothing unlocks waits only for its
    // prerequisites and its chapter's.
    const auto isOpen = [&](const Entry& mission) {
        const auto chapter = world.Find("chapters", mission["Chapter"].Text());
        const std::vector<std::string>& before = predecessors[mission.GetName()];
        return chapter && std::ranges::all_of((*chapter)["PrerequisiteMissions"].Ids(), isWon) &&
               std::ranges::all_of(mission["PrerequisiteMissions"].Ids(), isWon) &&
               (before.empty() || std::ranges::any_of(before, isWon));
    };
    // A pass repeats only if the one before won something new, so the loop ends after a finite
    // number of passes whatever the order of the rows. Missions that wait for one another never
    // get in and are reported below.
    for (bool progressed = true; progressed;) {
        progressed = false;
        for (const Entry& mission : world.Rows("missions")) {
            // The insert runs only for an open mission and is true only for the first win. Without
            // that, missions already won would count as progress forever.
            progressed |= isOpen(mission) && won.insert(mission.GetName()).second;
        }
    }
    for (const Entry& mission : world.Rows("missions")) {
        mission.Require(isWon(mission.GetName()), "never opens");
    }

    for (const Entry& chapter : world.Rows("chapters")) {
        const auto kind = chapter["Event"].As<ChapterType>();
        std::vector<Entry> maps;
        // Chapters of other kinds have no map tested here.
        if (kind == ChapterType::Normal || kind == ChapterType::TimedEvent) {
            maps.push_back(chapter["UIMapPrefab"]);
        }
        // A story chapter's hard mode has the same missions, on a map of its own.
        if (kind == ChapterType::Normal) {
            maps.push_back(chapter["UIMapPrefabHardMode"]);
        }
        for (const Entry& address : maps) {
            const Entry map = world.File("settings/chapter_maps.json")[address.Text()];
            // Compares counts only, and spare markers are allowed. Moving the arena mission into
            // Chapter1 makes that chapter one longer than its map can show.
            address.Require(map["Markers"].Children().size() >= chapterLengths[chapter.GetName()],
                            "its map has fewer markers than the chapter has missions");
        }
    }
}

TEST(ContentMissions, EveryMissionOpensOnItsMap)
{
    Verify(CheckRoutes, {{"tables/chapters.json", "Chapter2/PrerequisiteMissions", "03_01", "02_01: never opens"},
                         {"tables/missions/arena.json", "arena/Chapter", "Chapter1", "fewer markers"},
                         {"tables/chapters.json", "Chapter2/UIMapPrefabHardMode", "maps/marshes", "fewer markers"}});
}

} // namespace
} // namespace Qel::ContentCheck

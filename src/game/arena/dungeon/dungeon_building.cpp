/*
 * Holds the state of a dungeon run, moves it from floor to floor and turns it into compressed text
 * and back. StartRun clears the state and takes the event's seed, CloneHeroesAndItems fills in the
 * copies, StartMission remembers the fight, and EndMissionWithResult applies its outcome. Edits
 * such as a cleared floor or a heal set StaleData, and AddDataToJson packs the state again only
 * when that flag is set. Loading goes through Parse, ParseDocument and SetUpClones, and the party
 * is read last.
 */
#include "game/arena/dungeon/dungeon_building.h"

#include "foundation/bus.h"
#include "foundation/compression.h"
#include "foundation/json.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/arena_events.h"
#include "game/events/core_events.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/mission_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/item/base_item.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"

#include <algorithm>
#include <cstdint>

namespace Qel::Base {

DungeonBuilding::DungeonBuilding() : BaseCombatParty({"add_hero_dungeon", "delete_hero_dungeon", "clear_all_dungeon"})
{
}

void DungeonBuilding::Init(Origin /*origin*/)
{
    EventRefreshListener = Bus::Subscribe<Events::EventDataUpdated>(
        *this, [this](const Events::EventDataUpdated&) { OnEventDataUpdated(); });
}

void DungeonBuilding::Destroy(bool forUpgrade)
{
    BaseBuilding::Destroy(forUpgrade);
    // Lets go of the subscription made in Init, whose handler captures this building.
    EventRefreshListener = {};
}

void DungeonBuilding::OnEventDataUpdated()
{
    LeaderboardsManager& boards = LeaderboardsManager::Instance();
    boards.RefreshPositionInLeaderboard(LeaderboardTypes::Dungeon);
    boards.RefreshLeaderboard(LeaderboardTypes::Dungeon);
    CheckRunExpired();
}

void DungeonBuilding::CheckRunExpired()
{
    // DungeonSeed is 0 before the first run and after a failed read, so with a nonzero event seed
    // those cases go on to the reset as well.
    if (DungeonSeed == GetGenerationSeed()) {
        return;
    }
    // Resetting now would drop the copies that are fighting, and credit their floor to the new run.
    if (ActiveMission) {
        // EndMissionWithResult comes back here once it has emptied ActiveMission.
        ExpiryPending = true;
        return;
    }
    ExpiryPending = false;
    // The backend starts the board afresh with the rotation: the old run's score does not belong on the new one.
    LeaderboardsManager::Instance().ForgetPendingScore(LeaderboardTypes::Dungeon);
    EndRun();
    StartRun();
    IsNew.Set(true);
}

// Leaves Started, DungeonSeed and the cached text to the caller. The party is emptied directly,
// without OnPartyChanged, so nothing here marks the data stale.
void DungeonBuilding::ClearRunState()
{
    MissionsCompleted = 0;
    RunsCompleted = 0;
    ClonedHeroes.clear();
    ClonedItems.clear();
    LastCombatState.reset();
    HealUsed = false;
    std::ranges::fill(Party, nullptr);
}

void DungeonBuilding::StartRun()
{
    ClearRunState();
    Started = true;
    DungeonSeed = GetGenerationSeed();
    EncodeNow();
}

bool DungeonBuilding::StartIfNotAlreadyStarted()
{
    if (Started) {
        return false;
    }
    StartRun();
    return true;
}

void DungeonBuilding::EndRun()
{
    ClearRunState();
    Started = false;
    StaleData = true;
}

// DungeonSeed is kept, so CheckRunExpired sees no new event. The run stays unstarted until
// StartRun or StartIfNotAlreadyStarted is called.
void DungeonBuilding::Restart()
{
    EndRun();
    Bus::Publish(Events::DungeonRestarted{});
}

void DungeonBuilding::SkipRuns()
{
    // With 10 floors and a best score of 37, three whole passes are done and RunsCompleted becomes
    // 2. A best of fewer than two passes gives 0.
    RunsCompleted = std::max(0, PreviousRunCompletedCount() - 1);
    StaleData = true;
    Bus::Publish(Events::DungeonRestarted{});
}

void DungeonBuilding::CloneHeroesAndItems()
{
    const SaveData& save = SaveData::Instance();
    for (const auto& [heroId, hero] : save.DataHero) {
        ClonedHeroes.Set(heroId, std::make_shared<Hero::BaseHero>(*hero, *this));
    }
    // Only items worn by a copied hero are taken, and an id without an owned item is skipped.
    // SetupCloned has a loop of its own, so that ClonedItems is complete before the first hero is
    // set up.
    for (const auto& [heroId, hero] : ClonedHeroes) {
        for (const auto& [slot, instanceId] : hero->EquippedItemIds) {
            if (const auto owned = save.ReadDataItem(instanceId)) {
                ClonedItems.Set(instanceId, std::make_shared<Item::BaseItem>(*owned));
            }
        }
    }
    for (const auto& [heroId, hero] : ClonedHeroes) {
        hero->SetupCloned();
    }
    EncodeNow();
}

void DungeonBuilding::AddCombatStateData(SavedCombatState state)
{
    LastCombatState = std::move(state);
    StaleData = true;
}

int DungeonBuilding::PreviousRunCompletedCount() const
{
    // Integer division drops the unfinished pass. GetFloorCount is at least 1, so the divisor is
    // never 0.
    return LeaderboardsManager::Instance().GetScore(LeaderboardTypes::DungeonAllTime) / GetFloorCount();
}

std::shared_ptr<Missions::Chapter> DungeonBuilding::GetDungeonChapter() const
{
    return Missions::MissionManager::Instance().Chapters.GetOr(ActiveDungeonKey);
}

// The result points into the chapter that MissionManager holds, so it is valid only as long as
// that chapter. A null chapter under the key counts as a missing one.
const std::vector<std::shared_ptr<Missions::Mission>>* DungeonBuilding::GetTemplateMissions() const
{
    const auto* chapter = Missions::MissionManager::Instance().Chapters.Find(ActiveDungeonKey);
    return chapter && *chapter ? &(*chapter)->Missions : nullptr;
}

int DungeonBuilding::GetFloorCount()
{
    const auto chapter = GameData::Tables().ChapterData.Data.GetOr(ActiveDungeonKey);
    // A missing or empty chapter counts as one floor, which keeps the divisions by this number and
    // the clamp in ParseDocument valid.
    return chapter ? std::max<int>(1, static_cast<int>(chapter->Missions.size())) : 1;
}

int DungeonBuilding::GetMissionIndex() const
{
    // With 10 floors, 2 passes and 3 floors cleared, the index is 23.
    return MissionsCompleted + RunsCompleted * GetFloorCount();
}

int DungeonBuilding::GetGenerationSeed()
{
    return GameData::Tables().DungeonRunData.Data.Seed;
}

int DungeonBuilding::GetFloorSeed(int seed, int floorIndex)
{
    // The sum is taken unsigned, where wrapping is defined: seed 2147483647 and floor 1 give
    // -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(seed) + static_cast<std::uint32_t>(floorIndex));
}

float DungeonBuilding::GetRewardScale(int floorIndex)
{
    // Integer division gives all floors of a pass the same factor. With 10 floors and a setting of
    // 0.5, floors 0 to 9 get 1, and floor 23, two passes in, gets 2.
    const int laps = floorIndex / GetFloorCount();
    return 1 + GameData::Configuration().DungeonRewardMultPerWin * static_cast<float>(laps);
}

void DungeonBuilding::StartMission(const std::string& missionId)
{
    if (!Started) {
        return;
    }
    Missions::MissionManager& missions = Missions::MissionManager::Instance();
    // From here until EndMissionWithResult, a set ActiveMission makes CheckRunExpired put off its
    // reset.
    ActiveMission = missions.GetMissionById(missionId);
    missions.StartDungeonMission(missionId);
}

void DungeonBuilding::ForceCompleteMission()
{
    const int floors = GetFloorCount();
    // The saved enemy health belongs to the floor that is now cleared, and must not be applied to
    // the next.
    LastCombatState.reset();
    ++MissionsCompleted;
    // Taken before the pass rolls over. With 10 floors, 2 passes and the tenth floor just cleared,
    // the score is 30; the counters then become 3 passes and 0 floors, which is index 30 again.
    const int score = RunsCompleted * floors + MissionsCompleted;
    LeaderboardsManager& boards = LeaderboardsManager::Instance();
    boards.SubmitScore(LeaderboardTypes::Dungeon, score, true, false);
    boards.SubmitScore(LeaderboardTypes::DungeonAllTime, score, true, false);
    Goals::GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::DungeonMissionsCompleted, 1);
    if (MissionsCompleted >= floors) {
        MissionsCompleted = 0;
        ++RunsCompleted;
    }
    StaleData = true;
    // Each cleared floor makes the heal available again.
    HealUsed = false;
}

void DungeonBuilding::EndMissionWithResult()
{
    // Emptied first, so that the expiry check at the end does not wait for this same fight, and a
    // second call finds no mission to credit.
    const std::shared_ptr<Missions::Mission> mission = std::exchange(ActiveMission, nullptr);
    if (mission) {
        if (mission->IsCompleted()) {
            ForceCompleteMission();
        }
        // The briefing raised the rewards for the pass; other missions may name the same rows.
        mission->Data->ModifyRewards(1.0f);
    }
    // The fallen leave the party but stay in ClonedHeroes, where they still count towards the
    // total.
    for (int slot = 0; slot < MaxPartySize; ++slot) {
        if (Party[slot] && Party[slot]->IsDead()) {
            KickFromSlot(slot);
        }
    }
    // Comes last, so that a won floor is counted in the run it was fought in and not in the one
    // that the reset begins.
    if (ExpiryPending) {
        CheckRunExpired();
    }
}

void DungeonBuilding::EndKeptMission(std::shared_ptr<Missions::Mission> mission)
{
    // The saved text does not contain ActiveMission, so after a restart of the game the caller has
    // to supply it.
    ActiveMission = std::move(mission);
    EndMissionWithResult();
}

bool DungeonBuilding::HasAliveCharacters() const
{
    // Also false after StartRun until the copies are made, because ClonedHeroes is still empty.
    return Started && GetAliveHeroesCount() > 0;
}

int DungeonBuilding::GetAliveHeroesCount() const
{
    return static_cast<int>(
        std::ranges::count_if(ClonedHeroes, [](const auto& entry) { return !entry.second->IsDead(); }));
}

void DungeonBuilding::HealAllHeroes()
{
    const float share = GameData::Configuration().DungeonRunHealAmount;
    for (const auto& [heroId, hero] : ClonedHeroes) {
        if (!hero->IsDead()) {
            // A share of 0.3 gives a hero with a maximum of 200 health 60 back. The fallen are
            // skipped, so the heal revives nobody.
            hero->Heal(share * static_cast<float>(hero->GetMaxHealth()));
        }
    }
    StaleData = true;
    HealUsed = true;
    Bus::Publish(Events::OnDungeonHealUsed{});
}

bool DungeonBuilding::HasHurtHeroes() const
{
    return std::ranges::any_of(ClonedHeroes,
                               [](const auto& entry) { return !entry.second->IsDead() && entry.second->IsDamaged(); });
}

void DungeonBuilding::EncodeNow()
{
    CachedData = GetCompressedCustomData();
    StaleData = false;
}

std::string DungeonBuilding::GetCompressedCustomData() const
{
    // Written by hand so that the members keep their order: "Hero" must come before the "Party" that names them.
    std::string text = R"({"Hero":)";
    text += WriteJson(ClonedHeroes);
    text += R"(,"Item":)";
    text += WriteJson(ClonedItems);
    text += R"(,"Party":)";
    text += WriteJson(PartyToJson());
    text += R"(,"MissionsCompleted":)" + std::to_string(MissionsCompleted);
    if (LastCombatState) {
        text += R"(,"CombatState":)" + WriteJson(*LastCombatState);
    }
    text += R"(,"RunsCompleted":)" + std::to_string(RunsCompleted);
    text += R"(,"Started":)";
    text += Started ? "true" : "false";
    text += R"(,"Seed":)" + std::to_string(DungeonSeed);
    // Written as a number, unlike "Started", and ParseDocument reads it with AsInt; the two sides
    // must change together.
    text += R"(,"Healed":)";
    text += HealUsed ? "1" : "0";
    text += "}";
    return PackText(text);
}

void DungeonBuilding::AddDataToJson(Json& record) const
{
    if (StaleData) {
        CachedData = GetCompressedCustomData();
    }
    StaleData = false;
    record.Set(CustomDataKey, CachedData);
}

void DungeonBuilding::ParseValue(std::string_view name, const Json& value)
{
    if (name == CustomDataKey) {
        Parse(value.AsString());
    } else {
        LogUnknownProperty(name);
    }
}

void DungeonBuilding::Parse(std::string_view data)
{
    // Keeps the text as it came, so that a run that does not change is written back without being
    // packed again.
    CachedData = std::string(data);
    if (data.empty()) {
        return;
    }
    try {
        ParseDocument(Json::Parse(UnpackText(data)));
    } catch (const std::exception& error) {
        // Whatever was read is dropped, so that the run starts cleanly rather than half restored.
        Log::Error("The dungeon run cannot be read, and starts again: {}", error.what());
        ClearRunState();
        Started = false;
        // With a nonzero event seed, this mismatch makes CheckRunExpired begin a new run.
        DungeonSeed = 0;
        CachedData.clear();
    }
}

namespace {

/// The run's copies, each read by itself: one that cannot be read, as of an item of a rarity that no item has, is left
/// out as one whose row has gone is, and the run goes on.
template <class Map>
Map ReadCopies(const Json& json)
{
    Map copies;
    JsonKeptEntries unread;
    ReadJsonEntries(json, copies, unread);
    for (const JsonKeptEntries::Entry& entry : unread.Entries()) {
        Log::Warning("A copy of the dungeon run cannot be read, and is left out: {}", entry.Why);
    }
    return copies;
}

} // namespace

void DungeonBuilding::ParseDocument(const Json& document)
{
    const Json* party = nullptr;
    for (const JsonMember& member : document.Members()) {
        const std::string& name = member.Name;
        if (name == "Hero") {
            ClonedHeroes = ReadCopies<HeroMap>(member.Value);
        } else if (name == "Item") {
            ClonedItems = ReadCopies<ItemMap>(member.Value);
        } else if (name == "Party") {
            // Only remembered here. The party is read after SetUpClones, so that no position gets
            // a copy that was removed because its table row has gone.
            party = &member.Value;
        } else if (name == "MissionsCompleted") {
            MissionsCompleted = member.Value.AsInt();
        } else if (name == "RunsCompleted") {
            RunsCompleted = member.Value.AsInt();
        } else if (name == "Seed") {
            DungeonSeed = member.Value.AsInt();
        } else if (name == "Healed") {
            HealUsed = member.Value.AsInt() == 1;
        } else if (name == "Started") {
            Started = member.Value.AsBool();
        } else if (name == "CombatState") {
            LastCombatState = FromJson<SavedCombatState>(member.Value);
        } else {
            LogUnknownProperty(name);
        }
    }
    // The chapter may have become shorter since the save: a count of 8 becomes 5 when 6 floors are
    // left.
    MissionsCompleted = std::clamp(MissionsCompleted, 0, GetFloorCount() - 1);
    RunsCompleted = std::max(0, RunsCompleted);
    if (LastCombatState && LastCombatState->WaveCount < 0) {
        // No fight stops before its first wave; the floor is fought afresh rather than from a wave that is not there.
        LastCombatState.reset();
    }
    SetUpClones();
    if (party) {
        // A name that is not among the copies leaves its position empty.
        BaseCombatParty::ParseParty(*party);
    }
}

void DungeonBuilding::SetUpClones()
{
    // Items first, because the heroes' stats read them. Copies whose table row has gone are left out.
    const auto& items = GameData::Tables().ItemData.Data;
    for (auto entry = ClonedItems.begin(); entry != ClonedItems.end();) {
        if (!entry->second || !items.Find(entry->second->ItemId)) {
            // The iterator takes the position that erase returns, so it is advanced only past
            // copies that are kept.
            entry = ClonedItems.erase(entry);
            continue;
        }
        entry->second->Setup(entry->first);
        ++entry;
    }
    const auto& heroes = GameData::Tables().HeroData.Data;
    for (auto entry = ClonedHeroes.begin(); entry != ClonedHeroes.end();) {
        if (!entry->second || !heroes.Find(entry->first)) {
            entry = ClonedHeroes.erase(entry);
            continue;
        }
        entry->second->Setup(entry->first, *this);
        ++entry;
    }
}

} // namespace Qel::Base

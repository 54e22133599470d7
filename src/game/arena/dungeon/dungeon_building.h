// The dungeon's gate, which holds the run and its party. A run belongs to the live event "dungeon_run": while the
// event keeps its seed the run goes on, and a new seed throws it away. The floors are the missions of the chapter
// "Dungeon", cycled without end, each pass harder than the last. A run is fought by copies of the player's heroes and
// items taken when it begins, so the player's own heroes are never wounded there; the copies stay wounded from floor
// to floor until they all fall or the run starts again.
#pragma once

#include "game/base/buildings/base_building.h"
#include "game/base/buildings/base_combat_party.h"
#include "game/core/audio/loop_types.h"
#include "game/core/save/item_data_provider.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Qel::Item {
class BaseItem;
}
namespace Qel::Missions {
class Chapter;
class Mission;
} // namespace Qel::Missions

namespace Qel::Base {

class DungeonBuilding : public BaseBuilding, public BaseCombatParty, public IItemDataProvider {
public:
    /// What a lost fight left on its floor, for the next attempt.
    struct SavedCombatState {
        /// One per enemy slot of the fight, in slot order; 0 for an empty or fallen one.
        std::vector<float> EnemyHealth;
        /// From 0.
        int WaveCount = 0;
        QEL_JSON(EnemyHealth, WaveCount)
    };

    using ItemMap = OrderedMap<int, std::shared_ptr<Item::BaseItem>>;

    static constexpr std::string_view ActiveDungeonKey = "Dungeon";
    static constexpr std::string_view CustomDataKey = "CustomData";

    DungeonBuilding();

    BuildingType GetBuildingType() const override { return BuildingType::Dungeon; }
    AmbientType GetAmbientType() const override { return AmbientType::Dungeon; }
    void Destroy(bool forUpgrade) override;

    // The run
    /// Resets a run that belongs to another seed, or that never began, and marks the building new. During a dungeon
    /// fight the reset waits until the fight has been handed back.
    void CheckRunExpired();
    void StartRun();
    /// True when a run began now.
    bool StartIfNotAlreadyStarted();
    void EndRun();
    /// The paid restart. Publishes DungeonRestarted.
    void Restart();
    /// Jumps to the first floor of the pass before the best one reached. Publishes DungeonRestarted.
    void SkipRuns();
    /// Copies every owned hero and each item that they wear, at full health.
    void CloneHeroesAndItems();
    void AddCombatStateData(SavedCombatState state);

    bool HasStarted() const { return Started; }
    bool WasCloned() const { return !ClonedHeroes.empty(); }
    int GetDungeonSeed() const { return DungeonSeed; }
    int GetMissionsCompleted() const { return MissionsCompleted; }
    int GetRunsCompleted() const { return RunsCompleted; }
    bool IsHealUsed() const { return HealUsed; }
    const std::optional<SavedCombatState>& GetLastCombatState() const { return LastCombatState; }
    /// Whole passes of the best run so far, by the all-time board.
    int PreviousRunCompletedCount() const;

    // Floors and fights
    std::shared_ptr<Missions::Chapter> GetDungeonChapter() const;
    /// Null without the chapter.
    const std::vector<std::shared_ptr<Missions::Mission>>* GetTemplateMissions() const;
    /// From the tables, so that it can be asked while the save is read. At least 1.
    static int GetFloorCount();
    /// The floor to play next, from 0; also the number of floors cleared in the run.
    int GetMissionIndex() const;
    /// The seed of the event now running, which lays the floors out.
    static int GetGenerationSeed();
    /// A seed for each floor, wrapping rather than overflowing.
    static int GetFloorSeed(int seed, int floorIndex);
    /// What a floor's resource rewards are multiplied by: more with each pass.
    static float GetRewardScale(int floorIndex);
    /// Only while a run has started.
    void StartMission(const std::string& missionId);
    const std::shared_ptr<Missions::Mission>& GetActiveMission() const { return ActiveMission; }
    /// Clears the current floor: after a won fight, and for a claimed loot floor.
    void ForceCompleteMission();
    /// Applies the dungeon fight that has just ended.
    void EndMissionWithResult();
    /// Applies a floor's fight that was won before the game ended, once its mission has been completed: the next
    /// start's share of EndMissionWithResult.
    void EndKeptMission(std::shared_ptr<Missions::Mission> mission);
    bool HasAliveCharacters() const;
    int GetAliveHeroesCount() const;
    /// Heals every living copy by a share of its health. The caller checks HealUsed and takes the price.
    void HealAllHeroes();
    /// A living copy has lost health, which the heal would give back.
    bool HasHurtHeroes() const;

    // The party
    // Edits follow BaseCombatParty; wounded and fallen copies still count as present.
    bool ClonedHeroParty() const override { return true; }
    HeroMap GetAllHeroes() const override { return ClonedHeroes; }
    HeroPtr TryGetHero(std::string_view heroId) const override { return ClonedHeroes.GetOr(heroId); }

    // The copies' items
    std::shared_ptr<Item::BaseItem> GetItem(int id) const override { return ClonedItems.GetOr(id); }
    bool AllowItemEquip() const override { return false; }

    /// The value of "CustomData": the run state as compressed text.
    std::string GetCompressedCustomData() const;
    /// Reads such a value. One that cannot be read leaves no run state, which the expiry check then starts afresh.
    void Parse(std::string_view data);

    HeroMap ClonedHeroes;
    ItemMap ClonedItems;

private:
    void Init(Origin origin) override;
    void AddDataToJson(Json& record) const override;
    void ParseValue(std::string_view name, const Json& value) override;
    void OnPartyChanged() override { StaleData = true; }
    void ParseDocument(const Json& document);
    void SetUpClones();
    void ClearRunState();
    void EncodeNow();
    void OnEventDataUpdated();

    std::shared_ptr<Missions::Mission> ActiveMission;
    int MissionsCompleted = 0;
    int RunsCompleted = 0;
    bool HealUsed = false;
    std::optional<SavedCombatState> LastCombatState;
    mutable std::string CachedData;
    mutable bool StaleData = false;
    bool Started = false;
    int DungeonSeed = 0;
    /// An expiry seen during a fight, to be applied once the fight is handed back.
    bool ExpiryPending = false;
    Subscription EventRefreshListener;
};

} // namespace Qel::Base

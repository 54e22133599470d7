/*
 * Builds the estate in which the building tests run: it writes the data tables, sets clock and
 * purse, registers bare templates and opens a scene with a council. The helpers then work on the
 * game's own singletons, so a test and the game see the same save, purse and server time. Loading
 * a view or a site takes frames, so helpers that start a load step the frames before they return.
 * Slots are kept by id and made again once their scene is gone, which lets Restart rebuild the
 * estate from the save alone.
 */
#include "game/base/buildings/estate_fixture.h"

#include "engine/assets/catalogue.h"
#include "engine/scene/scenes.h"
#include "game/base/map/building_construction.h"
#include "game/base/map/building_view.h"
#include "game/core/backend/playfab_manager.h"
#include "game/events/core_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/goal_data.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "support/frames.h"

namespace Qel::Testing {
namespace {

// One kind of building with its levels in order; BuildingTable turns each level into a row of its
// own.
struct Chain {
    std::string Name;
    BuildingType Type;
    int Limit;
    /// Value0 and Value1 of each level.
    std::vector<std::pair<float, float>> Levels;
};

/// Level N of anything but the council needs a council of level N.
std::string BuildingTable()
{
    // The order matters where prices are equal, as the suggestion tests expect the farm before the
    // mill. An empty pair is still a level, so the council has four, 0 to 3, with both values at
    // zero.
    const std::vector<Chain> chains = {
        {"council", BuildingType::Council, 1, {{}, {}, {}, {}}},
        {"farm", BuildingType::FoodProduction, 3, {{60, 100}, {120, 500}, {240, 900}}},
        {"mill", BuildingType::MaterialProduction, 1, {{60, 100}}},
        {"granary", BuildingType::StorageFood, 2, {{250.7f, 0}, {600, 0}}},
        {"shed", BuildingType::StorageMaterial, 1, {{300, 0}}},
        {"lodge", BuildingType::HeroStorage, 1, {{5, 0}, {9, 0}}},
        {"vault", BuildingType::ItemStorage, 1, {{7, 0}}},
        {"hospital", BuildingType::Hospital, 1, {{100, 1}, {100, 2}}},
        {"yard", BuildingType::HeroTraining, 1, {{5, 1}, {9, 0.5f}}},
        {"workshop", BuildingType::ItemCrafting, 1, {{5, 1}}},
        {"watchtower", BuildingType::TeamSelection, 1, {{2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        {"tavern", BuildingType::HeroShop, 1, {{}}},
        {"market", BuildingType::ItemShop, 1, {{}}},
        {"dungeon", BuildingType::Dungeon, 1, {{}}},
        {"arena", BuildingType::Arena, 1, {{}}},
    };
    Json table = Json::Object();
    for (const Chain& chain : chains) {
        const int count = static_cast<int>(chain.Levels.size());
        // Past the last level there is no id, so the top row names no upgrade: farm_1 leads to
        // farm_2, and the chain ends there.
        const auto idOf = [&](int level) { return level < count ? fmt::format("{}_{}", chain.Name, level) : ""; };
        for (int level = 0; level < count; ++level) {
            // Watchtower_2, for example, costs 300 materials or 30 gems and needs council 2. The
            // rows share one prefab, which the constructor registers under the same name.
            table.Set(idOf(level), Json::Object({{"Type", EnumName(chain.Type)},
                                                 {"SlotType", chain.Name == "yard" ? "Big" : "Small"},
                                                 {"BaseVersion", level == 0},
                                                 {"UpgradeId", idOf(level + 1)},
                                                 {"Limit", chain.Limit},
                                                 {"CouncilLevel", chain.Type == BuildingType::Council ? 0 : level},
                                                 {"MatCost", 100 * (level + 1)},
                                                 {"PremMatCost", 10 * (level + 1)},
                                                 {"BuildDuration", 60},
                                                 {"Health", 50.9},
                                                 {"Value0", chain.Levels[level].first},
                                                 {"Value1", chain.Levels[level].second},
                                                 {"Prefab", "TestBuilding"}}));
        }
    }
    return table.Write();
}

template <class T>
void AddBareTemplate(std::string_view address)
{
    Catalogue::Instance().Add(address, Template<T>([](T&) { return Node(); }));
}

// Zero seconds per frame lets loads arrive without using up build time, and the server clock
// stands still too.
void WaitForLoads()
{
    StepFrames(2, 0);
}

} // namespace

EstateFixture::EstateFixture()
{
    Configure(R"({"BaseFoodStorage": 1000, "BaseMaterialsStorage": 2000, "BaseHeroStorage": 5, "StartingFood": 0,
        "StartingMaterials": 30, "ResourceProductionTime": 3600, "MinResourceGeneratedForBubble": 20,
        "BuildingInstantFinishPrice": 0.5, "HeroInstantHealCost": 0.5, "HeroTrainingInstaCost": 0.25,
        "ItemCraftingInstaCost": 0.5, "TwoHeroesActionDiscount": 0.25, "ThreeHeroesActionDiscount": 0.5,
        "HeroUpgradeDurationBase": 100, "HeroUpgradeDurationMult": 0,
        "ItemUpgradeDurationBase": 40, "ItemUpgradeDurationMult": 0})");
    Table("buildings", BuildingTable());
    // These limits sit below the farm row's own limit of 3, so tests can tell which of the two
    // applies.
    Table("councilLimits", R"({"0": {"FoodProduction": {"Limit": 1}}, "1": {"FoodProduction": {"Limit": 2}}})");
    Now() = DateTime(2030, 3, 1, 12);
    Heroes().CleanUp();
    Purse().Reset();
    Purse().SetCurrency(CurrencyType::Materials, 1000);
    Purse().SetCurrency(CurrencyType::Premium, 100);

    const auto& settings = GameSettingsHolder::Instance().GameSettings;
    AddBareTemplate<Base::BuildingView>("TestBuilding");
    AddBareTemplate<Base::BuildingConstruction>(settings.SmallBuildingTemplate);
    AddBareTemplate<Base::BuildingConstruction>(settings.BigBuildingTemplate);
    // The tables, the clock and the templates must be in place by now, because Stand loads the
    // council's view from them.
    OpenScene();
    Stand("council_1");
}

void EstateFixture::TearDown()
{
    Scenes::Instance().DestroyAll();
}

void EstateFixture::OpenScene()
{
    Template<UI::PopupRoot>::Own().Instantiate();
    Overlay = SceneObject::Create("Overlay");
    Overlay->AddComponent<UI::TutorialOverlayUI>();
}

BuildingManager::Row EstateFixture::Row(std::string_view id)
{
    return GameData::Tables().BuildingData.Data.at(id);
}

DateTime& EstateFixture::Now()
{
    return PlayfabManager::Instance().ServerTime;
}

void EstateFixture::Pass(TimeSpan time)
{
    // The clock moves before the frame, so the frame already sees the new second. Ten seconds are
    // ten frames, not one long step.
    for (int second = 0; second < time.TotalSeconds(); ++second) {
        Now() += 1s;
        StepFrames(1, 1);
    }
}

// The records must be taken before the scene and the manager are cleared, and the clock moves
// before they are loaded, so the game finds the time away already past. Buildings return last,
// slot by slot from the loaded save, once there is a scene to hold them.
void EstateFixture::Restart(TimeSpan later, const std::function<void(UserData::Records&)>& edit)
{
    UserData::Records records = SaveData::Instance().GenerateDataForUploading();
    if (edit) {
        edit(records);
    }
    Scenes::Instance().DestroyAll();
    Manager().CleanUp();
    Now() += later;
    Load(records);
    Bus::Publish(Events::LoadingActionsComplete{});
    OpenScene();
    for (const std::string& slotId : SaveData::Instance().DataBuilding.Keys()) {
        Occupy(slotId);
    }
}

Base::BuildingSlot& EstateFixture::Slot(const std::string& id)
{
    // The reference is empty on first use and again after Restart has destroyed the scene; either
    // way a new slot is made under the same id.
    Ref<Base::BuildingSlot>& slot = Slots[id];
    if (!slot) {
        slot = SceneObject::Create(id).AddComponent<Base::BuildingSlot>();
        slot->SaveId = id;
        slot->Type = id.starts_with("big") ? Base::BuildingSlotType::Big : Base::BuildingSlotType::Small;
        // The test says when its building is loaded.
        slot->SetEnabled(false);
    }
    return *slot;
}

void EstateFixture::Occupy(const std::string& slotId)
{
    Slot(slotId).IsOccupied = true;
    Manager().LoadBuilding(slotId, Slot(slotId));
    WaitForLoads();
}

// Goes through the manager's checks of size, price, council and queue, unlike Stand. It returns
// nothing, so a refusal shows as an empty slot.
void EstateFixture::Place(std::string_view rowId, const std::string& slotId)
{
    Manager().TryingToBuild = Row(rowId);
    Manager().TryAndBuild(Slot(slotId));
    WaitForLoads();
}

bool EstateFixture::Upgrade(const std::string& slotId, CurrencyType currency)
{
    const bool started = Manager().UpgradeBuilding(At(slotId), Slot(slotId), currency);
    WaitForLoads();
    return started;
}

void EstateFixture::Cancel(const std::string& slotId)
{
    Manager().CancelBuildingUpgrade(At(slotId), Slot(slotId));
    WaitForLoads();
}

// Does not wait for the build time; tests call it right after Place. The manager does the counting
// in the first call, and the second makes the announcement that otherwise comes with the
// building's view.
void EstateFixture::Collect(const std::string& slotId)
{
    Manager().CollectConstruction(At(slotId));
    BuildingManager::AnnounceCollectedConstruction(At(slotId));
}

std::shared_ptr<Goals::Goal> EstateFixture::WatchGoal(GoalConditionType condition)
{
    const auto goal = std::make_shared<Goals::Goal>();
    goal->GoalData = std::make_shared<GameData::GoalData>();
    goal->GoalData->ConditionType = condition;
    // Far above what a test reports, so CurrentValue can be read as a plain tally.
    goal->GoalValue = 1000;
    GoalsManager::Instance().GoalsData.ActiveGoals.push_back(goal);
    return goal;
}

std::string EstateFixture::LastEvent(std::string_view name) const
{
    const std::vector<Json> events = Local->Events.Find(name);
    return events.empty() ? "none" : events.back().Write();
}

} // namespace Qel::Testing

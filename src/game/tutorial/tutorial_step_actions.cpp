/*
 * Turns the action names and arguments written in the tutorial's data into calls on the game's
 * managers, buildings, popups and event bus. RunStepActions looks up each entry with FindAction in
 * the table that Actions builds, then hands the entry's Json argument to that row's function,
 * which converts it and acts, often through a helper defined above the table. Nothing is kept
 * between runs but the table: the helpers read the save, the buildings and the open popups afresh
 * each time. GetStepActionArgument reads the same table, so a new action needs only its row there
 * to be both runnable and checkable.
 */
#include "game/tutorial/tutorial_step_actions.h"

#include "foundation/bus.h"
#include "foundation/log.h"
#include "foundation/timer.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hospital_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/base/map/building_construction.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/base_events.h"
#include "game/events/tutorial_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/missions/screens/missions_popup.h"
#include "game/store/shops/shop_building.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/popups/rate_popup.h"

#include <algorithm>
#include <functional>

namespace Qel::Onboarding {
namespace {

using Argument = StepActionArgument;
using Base::BuildingManager;

// The type is given as text, so the compiler does not notice when the popup or its namespace is
// renamed.
constexpr std::string_view LevelUpPopupType = "Qel.UI.PlayerLevelUpPopup";
constexpr double RatePopupDelay = 2;
// A chapter id, not a title: when FindChapter finds no such chapter, CheckUnwornItems does
// nothing.
constexpr std::string_view ItemsLesson = "ItemInfo";

// One row of the action table. Run converts the Json itself, and Takes is what
// GetStepActionArgument reports for it, so the two have to be changed together.
struct StepAction {
    std::string_view Name;
    Argument Takes;
    std::function<void(const Json&)> Run;
};

// Raises a balance to the required amount and never lowers it. With 100 required, a balance of 30
// gains 70, while one of 100 or 120 is left as it is, so running the step again adds nothing while
// the balance still suffices.
void TopUp(Currency::CurrencyType type, int amountRequired)
{
    auto& currencies = Currency::CurrencyManager::Instance();
    if (const int balance = currencies.GetCurrency(type); balance < amountRequired) {
        currencies.AddCurrency(type, amountRequired - balance, Currency::GainType::Collect, false, true);
    }
}

// Collects one construction: the first whose building has the given type or, when the type is -1,
// the first that has a building at all. When none matches, nothing happens.
void CheckBuilding(int buildingType)
{
    constexpr int AnyType = -1;
    BuildingManager& manager = BuildingManager::Instance();
    for (const Ref<Base::BuildingConstruction>& construction : manager.GetCurrentConstructions()) {
        // Entries that are empty or have no building are passed over before the building's type is
        // read.
        if (!construction || !construction->Building) {
            continue;
        }
        if (buildingType == AnyType || static_cast<int>(construction->Building->GetBuildingType()) == buildingType) {
            // As the site's own collect does, so that the finished building also shows.
            construction->OnCollectClicked();
            // Leaving here limits a run to one building, and the loop does not go on over the list
            // of constructions after a collect that may have changed it.
            return;
        }
    }
}

/// The fight's manager is reached through the combat scene's overlay, which holds its spawner. Outside a fight the
/// action does nothing.
void InFight(const std::function<void(Combat::CombatManager&)>& act)
{
    // The overlay is looked up on each call, so no pointer to a past fight is kept. Each link of
    // the chain is tested before the next one is read through it.
    const UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find();
    if (overlay && overlay->CombatManagerSpawner && overlay->CombatManagerSpawner->CombatManager) {
        act(*overlay->CombatManagerSpawner->CombatManager);
    }
}

// Gives the player a usable hero when every hero is hospitalized. One fit hero is enough for it to
// do nothing, as is having no hospital. With no heroes at all the all_of test holds, but the loop
// below then has nobody to heal.
void ForceHealHeroes()
{
    const auto& heroes = SaveData::Instance().DataHero;
    const bool allOut =
        std::all_of(heroes.begin(), heroes.end(), [](const auto& hero) { return hero.second->IsHospitalized(); });
    const auto hospital = BuildingManager::GetHospitalBuilding();
    if (!allOut || !hospital) {
        return;
    }
    for (const auto& [id, hero] : heroes) {
        // IsHospitalized decides above whether help is needed; this separate flag picks who gets
        // it. Only the first hero found is healed, and if none has the flag set, the action
        // changes nothing.
        if (hero->IsInHospital) {
            hospital->ForceCompleteHealing(*hero);
            return;
        }
    }
}

// Makes sure that at least one item is unworn. If any item is free already, nothing changes; if
// all are worn, the first in the save's collection is taken off its hero.
void ForceUnequippedItem()
{
    const auto& items = SaveData::Instance().DataItem;
    // all_of holds for an empty collection, so without this return the code below would read
    // through begin() of a collection with no items.
    if (items.empty()) {
        return;
    }
    const bool allWorn = std::all_of(items.begin(), items.end(),
                                     [](const auto& item) { return item.second->GetEquippedHero() != nullptr; });
    if (!allWorn) {
        return;
    }
    const auto& first = items.begin()->second;
    // The hero cannot be null here, since the test above found every item worn, this first one
    // included.
    first->GetEquippedHero()->UnequipItem(first->GetInstanceId());
}

/// The items lesson ends on the inventory, which shows what nobody wears. Where nothing is left unworn, as when the
/// lesson has just put on the only item there was, the lesson ends unseen before the inventory rather than take off
/// what a hero has put on, or light a card that the inventory does not hold.
void CheckUnwornItems()
{
    if (Item::ItemManager::Instance().HasAnyFreeItems()) {
        return;
    }
    if (const auto lesson = TutorialManager::Instance().FindChapter(ItemsLesson)) {
        lesson->FinishUnseen();
    }
}

/// The lesson's free hire is of the tavern's first card. Where that cannot be hired, as when the player hired its hero
/// before the lesson or the hero joined by another way, or where the roster has no room for one more, the lesson
/// passes over the hire unseen rather than point at one that cannot be made.
void CheckFreeRecruit()
{
    const auto tavern = BuildingManager::GetHeroShopBuilding();
    const Hero::HeroManager& heroes = Hero::HeroManager::Instance();
    // The tavern is tested first because IsOpen is called through it. Slot 0 is the first card.
    // With a cap of 10, a roster of 10 passes over the hire, while one of 9 leaves it in the
    // lesson if the slot is open.
    if (!tavern || !tavern->IsOpen(0) || heroes.CurrentHeroCount() >= heroes.GetHeroStorageCap()) {
        TutorialManager::Instance().PassOver(Base::HeroShopBuilding::FreeRecruitStep);
    }
}

// Opens the chapter map with the mission handed to its Initialize. The early return needs both
// popups present: a briefing without the map, or the map without a briefing, still leads to a new
// opening.
void OpenMissionBriefingPopup(const std::string& missionID)
{
    UI::PopupRoot& popups = UI::PopupRoot::Instance();
    // A briefing already open over the chapter map is the one the step means.
    if (popups.TryGetPopupOfType<UI::MissionsPopup>() != nullptr &&
        popups.TryGetPopupOfType<UI::MissionBriefing>() != nullptr) {
        return;
    }
    auto& missions = Missions::MissionManager::Instance();
    // The map of the mission's own mode, though the player last chose the other one: that map has no such mission.
    popups.Open<UI::MissionsPopup>({&UI::MissionsPopup::Initialize, missions.GetChapterByMissionID(missionID),
                                    missions.GetMissionById(missionID), /*ignoreHardModeCheck*/ true},
                                   true);
}

// Opens the party selection for a mission. Nothing happens when that popup is already shown,
// whichever mission it is for, or when there is no team selection building to set it up with.
void OpenMissionPartySelection(const std::string& missionID)
{
    UI::PopupRoot& popups = UI::PopupRoot::Instance();
    const auto party = BuildingManager::Instance().GetTeamSelectionBuilding();
    if (popups.IsShown<UI::PartySelectionPopup>() || !party) {
        return;
    }
    const auto mission = Missions::MissionManager::Instance().GetMissionById(missionID);
    popups.Open<UI::PartySelectionPopup>(
        {[](UI::PartySelectionPopup& popup, std::shared_ptr<Base::TeamSelectionBuilding> building,
            std::shared_ptr<Missions::Mission> target) {
             // The popup gets its building first, so that the mission is set on one already set
             // up.
             popup.Setup(building, true);
             popup.SetMission(target);
         },
         party, mission},
        true);
}

// The table is built on the first call and then kept unchanged for the rest of the program, so
// pointers to its rows stay valid. The names are matched against the tutorial's data, so renaming
// one here means renaming it there too.
const std::vector<StepAction>& Actions()
{
    static const std::vector<StepAction> actions = {
        {"PausePlayerInput", Argument::Float,
         [](const Json& seconds) { TutorialManager::Instance().PausePlayerInput(seconds.AsFloat()); }},
        {"PauseUntilBuildingFinished", Argument::None,
         [](const Json&) { TutorialManager::Instance().PauseUntilBuildingFinished(); }},
        {"ClearHeroesInParty", Argument::None,
         [](const Json&) {
             if (const auto party = BuildingManager::Instance().GetTeamSelectionBuilding()) {
                 party->ClearParty();
             }
         }},
        {"RemoveHeroFromParty", Argument::String,
         [](const Json& heroId) {
             if (const auto party = BuildingManager::Instance().GetTeamSelectionBuilding()) {
                 party->KickByHeroId(heroId.AsString());
             }
         }},
        {"TickPlayerUltimates", Argument::None,
         [](const Json&) { InFight([](Combat::CombatManager& fight) { fight.TickPlayerUltimates(); }); }},
        {"TutorialDisableAuto", Argument::None,
         [](const Json&) { InFight([](Combat::CombatManager& fight) { fight.TutorialDisableAuto(); }); }},
        {"ResetSkillCooldowns", Argument::Bool,
         [](const Json& playerOnly) {
             // The argument is converted before the fight is looked up, and the inner function
             // holds its own copy of the bool rather than a reference to the Json.
             InFight([only = playerOnly.AsBool()](Combat::CombatManager& fight) { fight.ResetSkillCooldowns(only); });
         }},
        {"UnlockMissionFeatures", Argument::None,
         [](const Json&) {
             for (const auto feature :
                  {LockedFeature::HeroGallery, LockedFeature::ItemGallery, LockedFeature::Missions}) {
                 FeatureLockManager::Instance().UnlockFeature(feature);
             }
         }},
        {"UnlockGoalsFeature", Argument::None,
         [](const Json&) { FeatureLockManager::Instance().UnlockFeature(LockedFeature::Goals); }},
        {"CheckFoodAmount", Argument::Int,
         [](const Json& amount) { TopUp(Currency::CurrencyType::Food, amount.AsInt()); }},
        {"CheckMaterialsAmount", Argument::Int,
         [](const Json& amount) { TopUp(Currency::CurrencyType::Materials, amount.AsInt()); }},
        {"HidePopups", Argument::None, [](const Json&) { UI::PopupRoot::Instance().Clear(); }},
        {"HideAllExceptLevelUp", Argument::None,
         [](const Json&) { UI::PopupRoot::Instance().CloseAllButType(LevelUpPopupType); }},
        {"ForceStartChapter", Argument::String,
         [](const Json& chapterId) {
             if (const auto chapter = TutorialManager::Instance().FindChapter(chapterId.AsString())) {
                 chapter->ForceStartChapter();
             }
         }},
        {"CheckBuilding", Argument::Int, [](const Json& type) { CheckBuilding(type.AsInt()); }},
        {"ForceHealHeroes", Argument::None, [](const Json&) { ForceHealHeroes(); }},
        {"ForceUnequippedItem", Argument::None, [](const Json&) { ForceUnequippedItem(); }},
        {"ForceDailyGoalReadyToClaim", Argument::None,
         [](const Json&) { GoalsManager::Instance().ForceDailyGoalReadyToClaim(); }},
        {"ShowDialogue", Argument::String,
         [](const Json& dialogueID) { Bus::Publish(Events::ShowDialogue{.Id = dialogueID.AsString(), .OnDone = {}}); }},
        {"OpenMissionBriefingPopup", Argument::String,
         [](const Json& missionId) { OpenMissionBriefingPopup(missionId.AsString()); }},
        {"OpenMissionPartySelection", Argument::String,
         [](const Json& missionId) { OpenMissionPartySelection(missionId.AsString()); }},
        {"OpenRateUsPopup", Argument::None,
         [](const Json&) {
             // The popup opens from the timer, so the step's remaining actions run without waiting
             // for it.
             Timer::After(TutorialManager::Instance(), RatePopupDelay,
                          [] { UI::PopupRoot::Instance().Open<UI::RatePopup>({}, true); });
         }},
        {"RerollTavernSlot", Argument::Int,
         [](const Json& slotId) {
             if (const auto tavern = BuildingManager::GetHeroShopBuilding()) {
                 tavern->RerollSingleSlot(slotId.AsInt());
             }
         }},
        {"CheckFreeRecruit", Argument::None, [](const Json&) { CheckFreeRecruit(); }},
        {"CheckUnwornItems", Argument::None, [](const Json&) { CheckUnwornItems(); }},
        {"CancelBuildMode", Argument::None,
         [](const Json&) { Bus::Publish(Events::ShowPlaceBuildingUI{.BuildingData = nullptr}); }},
    };
    return actions;
}

// Matches the whole name exactly, case included, and returns null when there is none. If two rows
// shared a name, only the earlier would ever be found.
const StepAction* FindAction(std::string_view name)
{
    const auto& actions = Actions();
    const auto found =
        std::find_if(actions.begin(), actions.end(), [name](const StepAction& action) { return action.Name == name; });
    return found == actions.end() ? nullptr : &*found;
}

} // namespace

// Each entry's function returns before the next entry is looked up, so the order in the data
// matters: HidePopups listed before OpenMissionPartySelection clears the screen first, while
// listed after it, it clears once the popup has been opened.
void RunStepActions(const std::vector<TutorialStepAction>& actions)
{
    for (const TutorialStepAction& entry : actions) {
        if (const StepAction* action = FindAction(entry.Action)) {
            action->Run(entry.Argument);
        } else {
            Log::Error("The tutorial names no step action \"{}\"", entry.Action);
        }
    }
}

// Looks the action up without running it. An empty result means an unknown name, which differs
// from StepActionArgument::None, a known action without an argument: CheckFoodAmount gives Int,
// HidePopups gives None, and a misspelt name gives nullopt.
std::optional<StepActionArgument> GetStepActionArgument(std::string_view action)
{
    if (const StepAction* found = FindAction(action)) {
        return found->Takes;
    }
    return std::nullopt;
}

} // namespace Qel::Onboarding

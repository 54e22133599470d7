// Where the go-to button of each kind of goal leads.
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/base/map/building_construction.h"
#include "game/base/map/building_view.h"
#include "game/base/ui/building_ui.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/goal_data.h"
#include "game/heroes/screens/hero_gallery_ui.h"
#include "game/liveops/goals/goal.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/chapters_ui.h"
#include "game/missions/screens/missions_popup.h"
#include "game/store/shop_ui.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::Goals {
namespace {

using enum GameData::GoalConditionType;
using Base::BuildingType;
using Missions::MissionManager;

// Where OpenActiveChapter leads when no chapter is active.
constexpr std::string_view FirstChapterId = "Chapter1";

template <class Popup>
void Open(UI::PopupInit<Popup> init = {})
{
    UI::PopupRoot::Instance().Open<Popup>(std::move(init), /*isParentHidden*/ true);
}

void OpenMissions(const std::shared_ptr<Missions::Chapter>& chapter,
                  const std::shared_ptr<Missions::Mission>& target = {}, bool ignoreHardModeCheck = false)
{
    // Callers pass on the result of a lookup without checking it, so a null chapter ends here and
    // nothing opens.
    if (chapter) {
        Open<UI::MissionsPopup>({&UI::MissionsPopup::Initialize, chapter, target, ignoreHardModeCheck});
    }
}

void OpenActiveChapter()
{
    const MissionManager& missions = MissionManager::Instance();
    const auto active = missions.GetFirstActiveChapter();
    OpenMissions(active ? active : missions.Chapters.GetOr(FirstChapterId));
}

void OpenChapter(std::string_view chapterId, bool isHardMode)
{
    const auto chapter = MissionManager::Instance().Chapters.GetOr(chapterId);
    if (!chapter) {
        return;
    }
    // The unlock check looks at the mode that the goal is about, while the popup is given the
    // normal chapter in both cases. If the wanted mode is missing or locked, the player gets the
    // list of chapters instead.
    const auto mode = isHardMode ? chapter->GetAlternativeChapter() : chapter;
    if (mode && mode->IsUnlocked()) {
        OpenMissions(chapter, nullptr, !isHardMode);
    } else {
        Open<UI::ChaptersUI>();
    }
}

void OpenMissionWithEnemy(std::string_view enemyId)
{
    // When no mission has this enemy, the button does nothing.
    if (const auto mission = MissionManager::Instance().GetMissionWithEnemy(enemyId)) {
        OpenMissions(mission->GetMissionChapter(), mission);
    }
}

// Handed to Open as the step that prepares the popup. The party is chosen for no particular
// mission, hence the null.
void SetUpParty(UI::PartySelectionPopup& popup)
{
    popup.Setup(BuildingManager::Instance().GetTeamSelectionBuilding(), /*clearOnClose*/ true);
    popup.SetMission(nullptr);
}

/// False when no such building is placed.
bool FocusBuilding(BuildingType type)
{
    const auto building = BuildingManager::GetFirstBuildingOfType(type);
    if (!building) {
        return false;
    }
    // A building can be placed and still have no view, in which case its construction site is
    // looked for in the queue. The result is true even if neither is found, so the caller's
    // fallback is kept for a building that is not placed at all.
    if (const auto view = BuildingManager::Instance().GetBuildingView(*building)) {
        view->ShowBuildingUI();
    } else if (const auto site = BuildingManager::Instance().GetConstructionInQueue(type)) {
        site->ShowConstructionUI();
    }
    return true;
}

void GoToBuilding(std::string_view buildingId, bool mayOfferToBuild)
{
    const auto data = GameData::Tables().BuildingData.Data.GetOr(buildingId);
    if (!data) {
        return;
    }
    // A record with a BaseVersion skips the search for a placed building. The build menu is then
    // the only way left, and it opens only if the caller allows it.
    const bool isFocused = !data->BaseVersion && FocusBuilding(data->Type);
    if (!isFocused && mayOfferToBuild) {
        Open<UI::BuildingUI>({&UI::BuildingUI::CenterOn, data});
    }
}

/// The building at which the goal is worked on, if there is one.
std::optional<BuildingType> GetWorkplace(GameData::GoalConditionType condition)
{
    switch (condition) {
    case HeroLevelUp:
    case HeroLevelUpSpecific:
        return BuildingType::HeroTraining;
    case FoodGained:
        return BuildingType::FoodProduction;
    case MaterialsGained:
    case MaterialsGenerated:
        return BuildingType::MaterialProduction;
    case ItemPurchased:
        return BuildingType::ItemShop;
    case DungeonMissionsCompleted:
        return BuildingType::Dungeon;
    case ArenaWins:
        return BuildingType::Arena;
    case ItemUpgraded:
        return BuildingType::ItemCrafting;
    // Nothing to focus: GoToShortcut then leaves the player where they are.
    default:
        return std::nullopt;
    }
}

} // namespace

bool Goal::HasShortcut() const
{
    // Conditions that are not listed count as having a shortcut. When adding one, either list it
    // here or give it a case in GoToShortcut or GetWorkplace, since otherwise its button would
    // lead nowhere.
    switch (GoalData->ConditionType) {
    case CompleteAll:
    case MaterialsSpent:
    case DaysPlayed:
    case GetAllStars:
    case AllLiftime:
        return false;
    default:
        return true;
    }
}

void Goal::GoToShortcut() const
{
    // Read from the record, so SetData must have run. Conditions tied to one kind of building are
    // left to GetWorkplace through the default case.
    const GameData::GoalConditionType condition = GoalData->ConditionType;
    switch (condition) {
    case MissionWins:
    case EnemiesKilled:
    case HeroEnemiesKilled:
    case StarsGained:
    case MissionsReplayed:
    case UltimateUsed:
    case MaxStarMissions:
    case EnemiesKilledWithStandard:
    case ItemWon:
    case MaterialsWon:
        OpenActiveChapter();
        break;
    case HeroesOwned:
        // Without a hero shop on the map, the player is sent to the missions instead.
        if (!FocusBuilding(BuildingType::HeroShop)) {
            OpenActiveChapter();
        }
        break;
    case EnemyKilled:
        OpenMissionWithEnemy(GetConditionTarget());
        break;
    case ChapterCompleted:
    case GetAllStarsInChapter:
    case GetAllStarsInHardChapter:
        // Three conditions share this call, and only GetAllStarsInHardChapter asks for the hard
        // mode. The other two open the normal one.
        OpenChapter(GetConditionTarget(), condition == GetAllStarsInHardChapter);
        break;
    case ItemEquip:
    case HeroLevelMaxed:
        Open<UI::HeroGalleryUI>();
        break;
    case HeroFullyEquipped:
    case HeroesInParty:
        Open<UI::PartySelectionPopup>({&SetUpParty});
        break;
    case BuildingsUpgraded:
        // Null when no building can be upgraded, and then nothing opens.
        if (const auto view = BuildingManager::Instance().GetUpgradableBuilding()) {
            view->ShowBuildingUI();
        }
        break;
    case BuildingsBuilt:
        Open<UI::BuildingUI>();
        break;
    case BuildingBuilt:
    case BuildingUpgradeSpecific:
        // A goal to build something may open the build menu centred on that building. A goal to
        // upgrade may not, so it only focuses a building that is already placed.
        GoToBuilding(GetConditionTarget(), condition == BuildingBuilt);
        break;
    case DailyChestOpen:
        UI::ShopUI::OpenShop("goal", {&UI::ShopUI::SetActiveTab, UI::IAPShopCategory::IAP_Offers});
        break;
    default:
        if (const auto workplace = GetWorkplace(condition)) {
            // The result is ignored on purpose of the flow here: if the workplace is not placed,
            // there is no second destination to try.
            FocusBuilding(*workplace);
        }
        break;
    }
}

} // namespace Qel::Goals

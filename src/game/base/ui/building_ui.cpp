/*
 * Shows the buildings on offer as cards under category tabs and leads from a tapped card into
 * build mode. The tabs controller filters and sorts the data rows, creates a card for each and
 * then raises IsInitialized, which BuildingUI waits for before it shows or scrolls the content. A
 * card refreshes its limit, lock and price from bus events, until CleanUp ends its subscriptions.
 * For some tutorial steps BuildingUI also finds a card's button, scrolls it into place and locks
 * the scrolling.
 */
#include "game/base/ui/building_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/base/ui/building_queue_full_popup.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/events/base_events.h"
#include "game/events/economy_events.h"
#include "game/events/tutorial_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/layout/scroll_view_extensions.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/notifications/ui_notification_manager.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/lockable.h"

#include <algorithm>

namespace Qel::UI {
namespace {

using Row = std::shared_ptr<GameData::BuildingData>;

/// The first card appears after two steps, and each further one a step later.
constexpr float AppearStep = 0.05f;
constexpr int FirstAppearStep = 2;

int UnlockedCouncilLevel()
{
    return BuildingManager::Instance().GetUnlockedCouncilLevel();
}

} // namespace

// A card

void BuildingSelectionItemUI::Setup(Row data)
{
    // Stored first, because the handlers and the refresh below read the row through this member.
    BuildingData = std::move(data);
    const GameData::BuildingData& row = *BuildingData;
    // One marker is switched on and neither is switched off, so both have to start inactive for a
    // single one to show.
    if (row.SlotType == Base::BuildingSlotType::Small) {
        Slot1x1->SetActive(true);
    } else {
        Slot2x2->SetActive(true);
    }
    LoadInto(*Icon, row.IconTexture);
    Duration->SetText(StringFormat::GetTime(TimeSpan::FromSeconds(row.BuildDuration), false, false, 99));
    Title->ChangeKey(row.Title);
    InfoTitle->ChangeKey(row.Title);
    BuildingManager::SetDescription(row, *Description, false);
    BuildingManager::SetDescription(row, *LongDescription, true);
    Price->SetText(StringFormat::GetNumber(row.MatCost));

    // Compares types, not ids, since the limits count buildings by type. The building in a message
    // may be null.
    const auto sameType = [this](const std::shared_ptr<Base::BaseBuilding>& building) {
        return building && building->Data->Type == BuildingData->Type;
    };
    // The order matters: UpdateLimitDisplay decides CanBuild, which UpdateButtonState then passes
    // to the button.
    const auto refresh = [this] {
        UpdateLimitDisplay();
        UpdateButtonState();
    };
    // A change in materials affects the price colour but not the limits or locks, so the count is
    // not taken again.
    OnMatsChanged = Bus::Subscribe<Events::CurrencyUpdated>(*this, [this](const Events::CurrencyUpdated& message) {
        if (message.Type == Currency::CurrencyType::Materials) {
            UpdateButtonState();
        }
    });
    BuildingConstructedListener =
        Bus::Subscribe<Events::BuildingContructed>(*this, [=](const Events::BuildingContructed& message) {
            // The handler holds copies of sameType and refresh, so it can still call them after
            // Setup has returned.
            if (sameType(message.Building)) {
                refresh();
            }
        });
    BuildingDestroyedListener =
        Bus::Subscribe<Events::BuildingDestroyed>(*this, [=](const Events::BuildingDestroyed& message) {
            if (sameType(message.Building)) {
                refresh();
            }
        });
    // A council level changes the limits and locks of every card.
    BuildingUpgradedListener =
        Bus::Subscribe<Events::BuildingUpgraded>(*this, [=](const Events::BuildingUpgraded& message) {
            if (message.Building && message.Building->GetBuildingType() == Base::BuildingType::Council) {
                refresh();
            }
        });
    refresh();
    NewBuildingNotification->Show(UINotificationManager::Instance().BuildingIsNewForCouncilLevel(row));
}

// Uses the count stored by the last UpdateLimitDisplay and the building's overall limit, not the
// lower one a council level may set.
bool BuildingSelectionItemUI::IsLimitReached() const
{
    return currentBuildingCount >= BuildingData->Limit;
}

// Sorts the card into one of four states. Take a building with limit 4 that requires council level
// 3, where level 3 allows 2. At level 2 it is locked and names level 3. At level 3 with 1 built it
// can be built; with 2 built it is locked again and names the next level that allows more. With 4
// built it is not locked, but cannot be built, and the limit card shows.
void BuildingSelectionItemUI::UpdateLimitDisplay()
{
    const GameData::BuildingData& row = *BuildingData;
    const int count = BuildingManager::Instance().GetBuildingCountOfType(row.Type);
    // Has to be stored before IsLimitReached, which reads this member and would otherwise judge by
    // the previous count.
    currentBuildingCount = count;
    if (!IsLimitReached()) {
        const int unlocked = UnlockedCouncilLevel();
        // Tested before the limit of the current level, so a building not yet available names the
        // level that opens it, not one that raises its limit.
        if (unlocked < row.RequiredCouncilLevel) {
            CanBuild = false;
            UpdateLockedState(true);
            RequiredCouncilLevel->ChangeValues(StringFormat::GetLevel(row.RequiredCouncilLevel));
        } else if (count < GameData::GameDataHolder::Instance().CouncilLimitsData.GetLimit(unlocked, row)) {
            CanBuild = true;
            UpdateLockedState(false);
        } else {
            CanBuild = false;
            UpdateLockedState(true);
            RequiredCouncilLevel->ChangeValues(StringFormat::GetLevel(GetNextCouncilLevelForLimitIncrease(unlocked)));
        }
    } else {
        UpdateLockedState(false);
        CanBuild = false;
    }
    Limit->ChangeValues(count, row.Limit);
    Button->SetActive(count != row.Limit);
    TimeWidget->SetActive(count != row.Limit);
    LimitReachedCard->SetActive(count == row.Limit);
}

void BuildingSelectionItemUI::UpdateLockedState(bool isLocked)
{
    for (const Ref<LockableUIItem>& item : LockableUIItems) {
        item->SetLocked(isLocked);
    }
}

// Finds the lowest level above the current one whose limit is higher. With limits of 1, 1, 2 and 3
// at levels 1, 2, 3 and 5, level 2 gives 3. Comparing with the best level so far makes the result
// independent of the table's order. Levels without an entry for the type are passed over, and 0
// means that no later level allows more.
int BuildingSelectionItemUI::GetNextCouncilLevelForLimitIncrease(int currentLevel) const
{
    const auto& limits = GameData::GameDataHolder::Instance().CouncilLimitsData;
    const int current = limits.GetLimit(currentLevel, *BuildingData);
    std::optional<int> next;
    for (const auto& [level, entry] : limits.Data) {
        const auto* limit = entry.Find(BuildingData->Type);
        if (level > currentLevel && limit && limit->Limit > current && (!next || level < *next)) {
            next = level;
        }
    }
    return next.value_or(0);
}

// Reads CanBuild as UpdateLimitDisplay left it. The price is coloured by the materials alone, so a
// locked card shows whether it could be paid for too.
void BuildingSelectionItemUI::UpdateButtonState()
{
    const bool affordable =
        CurrencyManager::Instance().CanAfford(Currency::CurrencyType::Materials, BuildingData->MatCost);
    Price->SetColor(affordable ? PriceTextColorNormal : PriceTextColorMissingResources);
    Price->SetFontMaterial(GameSettingsHolder::Instance().FontSettings.GetCostFontMaterial(affordable));
    // One that cannot be paid for stays tappable, and offers the materials.
    Button->SetInteractable(CanBuild);
}

// Checks the materials first, then the queue, and enters build mode when both pass. This method
// itself takes no materials.
void BuildingSelectionItemUI::BuildClicked()
{
    const GameData::BuildingData& row = *BuildingData;
    if (!ContextualOfferPopup::CanAffordOrOffer(Currency::CurrencyType::Materials, row.MatCost)) {
        return;
    }
    BuildingManager& buildings = BuildingManager::Instance();
    if (buildings.IsBuildingQueueBusy()) {
        // The popup gets this same method as its retry. After a payment both checks run again from
        // the start, so a queue that is still busy opens the popup once more.
        PopupRoot::Instance().Open<BuildingQueueFullPopup>(
            {[](BuildingQueueFullPopup& popup, const Callback<>& retry) { popup.Setup(retry); },
             Callback<>(*this, [this] { BuildClicked(); })},
            true);
        return;
    }
    PopupRoot::Instance().GoBack();
    buildings.SetBuildMode(BuildingData);
}

void BuildingSelectionItemUI::InfoClicked()
{
    isInInfoState = !isInInfoState;
    // The switch's locked state stands for the open info side here and has nothing to do with
    // whether the building can be built.
    InfoButtonSwitch->SetLocked(isInInfoState);
}

// Matches by type, so a row with another id but the same type still finds this card.
// GetButtonForTutorial, in contrast, wants the exact id.
bool BuildingSelectionItemUI::BuildingDataMatches(const GameData::BuildingData& data) const
{
    return data.Type == BuildingData->Type;
}

SceneObject* BuildingSelectionItemUI::GetButtonForTutorial(std::string_view buildingID) const
{
    return BuildingData->Id == buildingID ? &Button->GetObject() : nullptr;
}

// Ends the four subscriptions made in Setup, whose handlers hold a pointer to this card.
void BuildingSelectionItemUI::CleanUp()
{
    OnMatsChanged.Dispose();
    BuildingConstructedListener.Dispose();
    BuildingUpgradedListener.Dispose();
    BuildingDestroyedListener.Dispose();
}

Base::BuildingCategory BuildingSelectionItemUI::GetCategory() const
{
    return BuildingData->Category;
}

const std::string& BuildingSelectionItemUI::BuildingId() const
{
    return BuildingData->Id;
}

// The tabs and the cards

std::vector<Row> BuildingSelectionTabsController::SortAndFilterBuildingsList(const std::vector<Row>& buildings)
{
    std::vector<Row> rows;
    std::ranges::copy_if(buildings, std::back_inserter(rows),
                         [](const Row& row) { return row->BaseVersion && !row->Hidden; });
    // The sort has to come before the partition, and both keep ties in order. Take B (level 1,
    // count reached), A (level 3) and C (level 1): sorting gives B, C, A, and moving the reached
    // ones back gives C, A, B.
    std::ranges::stable_sort(rows, {}, [](const Row& row) { return row->RequiredCouncilLevel; });
    const BuildingManager& manager = BuildingManager::Instance();
    std::ranges::stable_partition(rows, [&manager](const Row& row) { return !manager.IsBuildingCountReached(*row); });
    return rows;
}

void BuildingSelectionTabsController::Initialize()
{
    // Lowered while the cards are being made and raised as the last step, so that whoever waits on
    // it finds Items filled.
    IsInitialized.Set(false);
    FilteringTabsController::Initialize();
    std::vector<Row> table;
    for (const auto& [id, row] : GameData::GameDataHolder::Instance().BuildingData.Data) {
        table.push_back(row);
    }
    const Template<BuildingSelectionItemUI> card = Template<BuildingSelectionItemUI>::Own();
    Items.clear();
    for (const Row& row : SortAndFilterBuildingsList(table)) {
        Ref<BuildingSelectionItemUI> item = card.Instantiate(*SpawnRoot);
        item->Setup(row);
        Items.push_back(item);
    }
    ShowAppearAnimation();
    IsInitialized.Set(true);
}

void BuildingSelectionTabsController::SelectTab(TabUI<BuildingCategoryUI>& tab, bool forceUpdate)
{
    // While a tutorial step is showing, a tap on a tab is ignored and the current filter stays.
    if (TutorialOverlayUI::IsShowingAnyStep()) {
        return;
    }
    FilteringTabsController::SelectTab(tab, forceUpdate);
}

void BuildingSelectionTabsController::OnTabSelected(TabUI<BuildingCategoryUI>& tab)
{
    // The base class handles the new tab first, because the animation below counts just the cards
    // that are active.
    FilteringTabsController::OnTabSelected(tab);
    ResetContentPosition();
    ShowAppearAnimation();
}

bool BuildingSelectionTabsController::IsApplicableToTab(const BuildingSelectionItemUI& item,
                                                        const TabUI<BuildingCategoryUI>& tab) const
{
    // The two enums are compared by number, so their values have to stay in step: a category added
    // or moved in one needs the same change in the other.
    return tab.TabType == BuildingCategoryUI::All ||
           static_cast<int>(tab.TabType) == static_cast<int>(item.GetCategory());
}

void BuildingSelectionTabsController::ResetContentPosition()
{
    const Vec3 position = SpawnRoot->GetLocalPosition();
    // Only x goes back to 0, which returns the sideways scroll to its start and keeps the height
    // and depth of the row.
    SpawnRoot->SetLocalPosition({0, position.y, position.z});
}

void BuildingSelectionTabsController::ShowAppearAnimation()
{
    int step = FirstAppearStep;
    for (const Ref<BuildingSelectionItemUI>& item : Items) {
        // Hidden cards use up no step, so the visible ones follow each other without a pause. If
        // the second of three is hidden, the first starts after 0.10 seconds and the third after
        // 0.15.
        if (item->IsActive()) {
            item->Animations->ResetOnAppearAnimation();
            item->Animations->ShowAppearAnimation(static_cast<float>(step) * AppearStep);
            ++step;
        }
    }
}

// The popup

void BuildingUI::Init()
{
    BottomBarPopupUI::Init();
    TabsController->Initialize();
    // The observable answers at once, before the subscription is even stored.
    tabsInitSub = TabsController->IsInitialized.Subscribe(*this, [this](bool initialized) {
        // The check on Content keeps the event from being published again if the flag is raised
        // later.
        if (initialized && !Content->IsActive()) {
            Content->SetActive(true);
            Bus::Publish(Events::ShowBuildSelectUI{});
        }
    });
    // The handler cannot end its own subscription, as tabsInitSub is not yet assigned when it
    // first runs; that is done here instead.
    if (Content->IsActive()) {
        tabsInitSub.Dispose();
    }
}

bool BuildingUI::Hide(bool /*forceClose*/)
{
    return BottomBarPopupUI::Hide(false);
}

void BuildingUI::CleanUp()
{
    for (const Ref<BuildingSelectionItemUI>& item : TabsController->Items) {
        if (item) {
            item->CleanUp();
        }
    }
    tutorialCompleteListener.Dispose();
}

void BuildingUI::CenterOn(std::shared_ptr<GameData::BuildingData> buildingData)
{
    if (TabsController->IsInitialized.Get()) {
        ExecuteCenterOn(*buildingData);
        return;
    }
    // The handler shares ownership of the row, so the data lives until the cards are ready. A
    // first answer of false is ignored, and disposing comes after the last use of the captured
    // row.
    tabsCenterInitSub = TabsController->IsInitialized.Subscribe(*this, [this, buildingData](bool initialized) {
        if (initialized) {
            ExecuteCenterOn(*buildingData);
            tabsCenterInitSub.Dispose();
        }
    });
}

void BuildingUI::ExecuteCenterOn(const GameData::BuildingData& buildingData)
{
    for (const Ref<BuildingSelectionItemUI>& item : TabsController->Items) {
        if (item->BuildingDataMatches(buildingData)) {
            ScrollViewExtensions::CenterOn(*ScrollRect, *ContentPanel, *item->Rect, AutoScrollDuration);
        }
    }
}

void BuildingUI::ExecuteCenterOn(BuildingSelectionItemUI& item, bool lockScroll)
{
    ScrollViewExtensions::CenterOn(*ScrollRect, *ContentPanel, *item.Rect, 0);
    ScrollRect->SetEnabled(!lockScroll);
}

// Walks back through the siblings to the nearest active one, so cards hidden by the tab filter do
// not count. With places 0 active and 1 hidden, the card at 2 gives 0. The first visible card, or
// one without a parent, gives its own rectangle.
const RectTransform& BuildingUI::CardBefore(const BuildingSelectionItemUI& item) const
{
    const SceneObject& card = item.GetObject();
    const SceneObject* row = card.GetParent();
    for (int index = card.GetSiblingIndex() - 1; row && index >= 0; --index) {
        const SceneObject& before = row->GetChild(index);
        if (before.IsActive()) {
            return before.RequireComponent<RectTransform>();
        }
    }
    return *item.Rect;
}

void BuildingUI::ExecuteSnapOnWithinBounds(const BuildingSelectionItemUI& item, bool lockScroll)
{
    ScrollViewExtensions::SnapOnWithinBounds(*ScrollRect, CardBefore(item));
    ScrollRect->SetEnabled(!lockScroll);
}

void BuildingUI::OnTutorialCompleted(const Events::TutorialStepCompleted& /*eventParams*/)
{
    // One completed step is enough: the listener goes and the list scrolls again.
    tutorialCompleteListener.Dispose();
    ScrollRect->SetEnabled(true);
}

// Looks for the card whose building id equals highlightID and returns its button's object, or null
// for another step or an id without a card. The list is moved and locked before the return.
SceneObject* BuildingUI::GetObjectForTutorial(std::string_view stepID, std::string_view highlightID)
{
    const std::vector<Ref<BuildingSelectionItemUI>>& items = TabsController->Items;
    if (stepID == "Core_06" || stepID == "TrainYard_02" || stepID == "BuildTavern_02") {
        for (const Ref<BuildingSelectionItemUI>& item : items) {
            if (SceneObject* button = item->GetButtonForTutorial(highlightID)) {
                // The watchtower's card may lie beyond the first screen of the list too. It stands a place right of
                // the middle, clear of the guide's words on the left.
                ExecuteSnapOnWithinBounds(*item, true);
                return button;
            }
        }
        return nullptr;
    }
    if (stepID == "Tavern_02" || stepID == "Market_02") {
        for (const Ref<BuildingSelectionItemUI>& item : items) {
            // She asks for the building: its card's button builds it, where the rest of the card takes no tap.
            if (SceneObject* button = item->GetButtonForTutorial(highlightID)) {
                // Centres the card before the wanted one, which puts the wanted one a place to the
                // right. A duration of 0 asks for no scrolling time.
                ScrollViewExtensions::CenterOn(*ScrollRect, *ContentPanel, CardBefore(*item), 0);
                ScrollRect->SetEnabled(false);
                // Holds the scroll lock until the next completed tutorial step, when
                // OnTutorialCompleted lifts it.
                tutorialCompleteListener =
                    Bus::Subscribe<Events::TutorialStepCompleted>(*this, &BuildingUI::OnTutorialCompleted);
                return button;
            }
        }
    }
    return nullptr;
}

} // namespace Qel::UI

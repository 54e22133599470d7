/*
 * Runs the panel that shows round a selected building: its action buttons, its name and its
 * construction bar. Setup ties the panel to the building in a slot, and Refresh chooses what shows
 * from the building's type and the state of its construction. Each update then measures the
 * building's outline on the canvas, hangs the name below it and refits the circle of buttons when
 * the building or a button has changed noticeably. Clicks open popups, shorten the construction or
 * collect, and Close announces the end of the panel and destroys it. Tutorial steps can block some
 * clicks, hold the panel open, or make the skip and the upgrade free.
 */
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/hit_area.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/arena/dungeon/dungeon_missions_popup.h"
#include "game/arena/pvp/pvp_popup.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/hospital_building.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/base/buildings/production_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/base/map/building_slot.h"
#include "game/base/ui/building_queue_full_popup.h"
#include "game/base/ui/floating/building_floating_ui.h"
#include "game/base/ui/hero_training_ui.h"
#include "game/base/ui/hospital_building_popup.h"
#include "game/base/ui/item_crafting_ui.h"
#include "game/base/ui/selected_building_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/ads/ad_manager.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/base_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/bars/base_bars.h"
#include "game/ui/kit/theme.h"
#include "game/ui/layout/canvas_positioning_extensions.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/lockable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ranges>
#include <span>
#include <utility>

namespace Qel::UI {
namespace {

using Base::BaseBuilding;
using Base::BuildingType;
using Currency::CurrencyType;

bool IsShowingAnyOf(std::initializer_list<std::string_view> steps)
{
    return std::ranges::any_of(steps, [](std::string_view step) { return TutorialOverlayUI::IsShowingStep(step); });
}

/// The tutorial finishes these constructions for free.
constexpr std::initializer_list<std::string_view> FreeSkipSteps{"Core_08", "Party_06", "BuildTavern_04"};
/// The step that leads to the hall's upgrade that the guide gives free ("TownHall_04").
constexpr std::string_view FreeUpgradeLessonStep = "TownHall_02";
/// While these are shown, the panel stays open.
constexpr std::initializer_list<std::string_view> KeepOpenSteps{
    "Core_08", "Party_03", "Party_06", "Party_08", "TrainHero_03", "TrainHero_04", "Dungeon_02", "BuildTavern_04"};

// An unset reference is skipped, so callers can switch each button without a check of their own.
void SetShown(const Ref<SceneObject>& object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

// The type alone decides the cast, so each type here must belong to the class it is cast to. A new
// kind of building that does timed work needs a case as well, or Refresh leaves its upgrade button
// interactable while it works.
bool IsBusy(const BaseBuilding& building)
{
    switch (building.GetBuildingType()) {
    case BuildingType::Hospital:
        return static_cast<const Base::HospitalBuilding&>(building).IsHealing();
    case BuildingType::HeroTraining:
        return static_cast<const Base::HeroTrainingBuilding&>(building).IsTraining();
    case BuildingType::ItemCrafting:
        return static_cast<const Base::ItemCraftingBuilding&>(building).IsCrafting();
    default:
        return false;
    }
}

bool IsProduction(BuildingType type)
{
    return type == BuildingType::FoodProduction || type == BuildingType::MaterialProduction;
}

// Goes round the edge, so that neighbours in the array share a side: a box from (0, 0) to (4, 2)
// gives (0, 0), (4, 0), (4, 2), (0, 2). DistanceClear builds sides from neighbouring points, and
// another order would give it diagonals.
std::array<Vec2, 4> Corners(const Rect& rect)
{
    return {rect.Min(), Vec2{rect.Max().x, rect.Y}, rect.Max(), Vec2{rect.X, rect.Max().y}};
}

/// How far from the middle of the convex `outline`, given round that middle, a button's anchor must go along
/// `direction` for the button, which fills `room` round its anchor, to stand `gap` clear of it. Each side of either
/// shape makes a line past which the two stand apart; the nearest of those lines along the way is the one.
float DistanceClear(std::span<const Vec2> outline, const Rect& room, Vec2 direction, float gap)
{
    // Taking the greatest reach of an empty range below would be undefined.
    if (outline.empty()) {
        return 0;
    }
    const std::array<Vec2, 4> corners = Corners(room);
    // The room is an upright box, so these four normals cover its sides. Each side of the outline
    // adds its perpendicular both ways, so the outline may run clockwise or the other way.
    std::vector<Vec2> across{{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (std::size_t index = 0; index < outline.size(); ++index) {
        const Vec2 side = outline[(index + 1) % outline.size()] - outline[index];
        // Two equal points in a row make a side of no length, which cannot be normalized.
        if (glm::length(side) > 0) {
            across.push_back(glm::normalize(Vec2{side.y, -side.x}));
            across.push_back(-across.back());
        }
    }
    float least = std::numeric_limits<float>::infinity();
    for (const Vec2 normal : across) {
        const float along = glm::dot(normal, direction);
        // Moving along the direction gains nothing against a normal at a right angle to it or
        // facing back, and dividing by zero or less would give a meaningless distance.
        if (along <= 0) {
            continue;
        }
        const auto reach = [&](Vec2 point) { return glm::dot(normal, point); };
        // From the outline's farthest point along the normal to the room's nearest, plus the gap.
        // With an outline that reaches 150 to the right, a room from -60 to 60 and a gap of 16,
        // going straight right needs 150 + 60 + 16 = 226.
        const float apart = std::ranges::max(std::views::transform(outline, reach)) -
                            std::ranges::min(std::views::transform(corners, reach)) + gap;
        // Turns a distance along the normal into one along the direction: at 45 degrees, 226
        // becomes about 320. The direction need not have length 1, as the result counts in
        // multiples of it. One line between the shapes is enough to part them, hence the least.
        least = std::min(least, apart / along);
    }
    // A direction of no length passes no normal and leaves infinity, which becomes 0. A negative
    // result means that the shapes already stand apart at the start.
    return std::isfinite(least) ? std::max(0.0f, least) : 0.0f;
}

/// The shortest radius at which the layout's buttons, each filling its room round its anchor, stand `gap` clear of the
/// building's outline, given round the circle's middle, and of each other.
float RadiusRound(std::span<const Vec2> building, std::span<const Rect> rooms,
                  BuildingSelectionButtonPlacer::ButtonPlacerData layout, float gap)
{
    // Placed at radius 1, the positions serve as directions, and the distances DistanceClear
    // counts in them are radii. Rooms are looked up by the index of the position, so there must be
    // a room for each.
    layout.Radius = 1;
    const std::vector<Vec2> directions = BuildingSelectionButtonPlacer::Place(layout, static_cast<int>(rooms.size()));
    float radius = 0;
    for (std::size_t one = 0; one < directions.size(); ++one) {
        radius = std::max(radius, DistanceClear(building, rooms[one], directions[one], gap));
        for (std::size_t other = one + 1; other < directions.size(); ++other) {
            // As the radius grows, two buttons part along the difference of their directions, so
            // one room can stand still as the outline. For buttons at (0, 1) and (1, 0), rooms
            // from -60 to 60 each way and a gap of 16, the difference is (1, -1) and the radius
            // must be 60 + 60 + 16 = 136.
            radius = std::max(
                radius, DistanceClear(Corners(rooms[one]), rooms[other], directions[other] - directions[one], gap));
        }
    }
    return radius;
}

/// Whether a box has moved or changed its size by as much as shows.
bool MovedNoticeably(const Rect& one, const Rect& other)
{
    constexpr float Unnoticed = 1;
    return glm::any(glm::greaterThanEqual(glm::abs(one.Min() - other.Min()), Vec2{Unnoticed})) ||
           glm::any(glm::greaterThanEqual(glm::abs(one.Size() - other.Size()), Vec2{Unnoticed}));
}

} // namespace

// The slot must already hold a building, whose data is read at once. The event goes out last, so
// its listeners find the panel filled in.
void BuildingSelectedFloatingUI::Setup(const Ref<Base::BuildingSlot>& buildingSlot,
                                       const Callback<>& onCollectedClicked, const Callback<>& onClosed)
{
    GetObject().SetLocalScale(1);
    Building = buildingSlot->GetBuildingAtSlot();
    Slot = buildingSlot;
    const GameData::BuildingData& data = *Building->Data;
    BuildingNameText->ChangeKey(data.Title);
    BuildingLevelText->ChangeValues(StringFormat::GetLevel(data.Level));
    OnHideUIListener =
        Bus::Subscribe<Events::HideBuildingSelectionFloatingUI>(*this, &BuildingSelectedFloatingUI::OnHideUI);
    Refresh(onCollectedClicked, onClosed);
    Bus::Publish(Events::OnSelectionFloatingUIShown{Building});
}

// An empty callback leaves the earlier one in place, which lets the panel refresh itself with two
// empty ones after an advert. The building is in one of three states here: constructed, out of
// construction time but not yet constructed, or still running.
void BuildingSelectedFloatingUI::Refresh(const Callback<>& onCollectedClicked, const Callback<>& onClosed)
{
    if (onCollectedClicked.GetFunction()) {
        OnCollectedClickedCallback = onCollectedClicked;
    }
    if (onClosed.GetFunction()) {
        OnClosedCallback = onClosed;
    }
    const bool constructed = Building->Constructed.Get();
    const bool timeDone = Building->IsContructionTimeDone();
    const BuildingType type = Building->GetBuildingType();
    const bool busy = IsBusy(*Building);
    // Training, healing and crafting can be collected only if a caller has handed over a collect
    // callback. A constructed production building shows its button without one, since
    // OnCollectClicked can gather from it directly.
    const bool collectable = OnCollectedClickedCallback.GetFunction() &&
                             (IsProduction(type) || type == BuildingType::HeroTraining ||
                              type == BuildingType::Hospital || type == BuildingType::ItemCrafting);
    const bool running = !constructed && !timeDone;

    SetShown(UpgradeButton, constructed && type != BuildingType::Dungeon && type != BuildingType::Arena);
    if (auto* button = UpgradeButton->GetComponent<PushButton>()) {
        button->SetInteractable(!busy);
    }
    // The tutorial's free upgrade is remembered in a flag because each Refresh sets the lock anew
    // and would otherwise bring it back.
    UpgradeButtonHighlight->SetLocked(!Building->CanUpgrade.Get() && !TutorialUpgradeIsFree);

    if (running) {
        CheckAdButtonState(true);
        RefreshPremiumCost();
        // The old timer goes before the new one starts, so repeated refreshes leave one running.
        // It keeps both the price and its colour, which depends on what the player can afford, up
        // to date.
        PremiumPriceUpdate.Dispose();
        PremiumPriceUpdate = Timer::Every(*this, 1, [this] { RefreshPremiumCost(); });
    } else {
        SetShown(AdSkipButton, false);
        SetShown(AdUnavailableButton, false);
        PremiumPriceUpdate.Dispose();
    }
    SetShown(SkipPremiumButton, running);
    SetShown(CancelButton, running);
    // Before the building is constructed, this button appears once the time is up, when the skip
    // and cancel buttons are already hidden.
    SetShown(CollectButton, constructed ? IsProduction(type) || collectable : timeDone);
    SetShown(HealingButton, constructed && type == BuildingType::Hospital);
    SetShown(TrainingButton, constructed && type == BuildingType::HeroTraining);
    SetShown(CraftingButton, constructed && type == BuildingType::ItemCrafting);
    SetShown(TeamSelectionButton, constructed && type == BuildingType::TeamSelection);
    SetShown(DungeonEnterButton, constructed && (type == BuildingType::Dungeon || type == BuildingType::Arena));
    // Comes after the button switches above, so that the circle is laid out for the buttons that
    // now show.
    RefreshButtonPositions();
    SetShown(FillBar, !constructed);
    // Cleared first, so that only SetupConstructionUI turns the updates of the bar on again.
    IsUpdatingFillBar = false;
    if (timeDone) {
        SetupConstructionCompleteUI();
    } else if (!constructed) {
        SetupConstructionUI();
    }
}

// Undoes what SetupConstructionUI sets, as one panel can go from running to finished when an
// advert skips the rest of the time. A change to the sprite or the labels in one of the two needs
// its match in the other.
void BuildingSelectedFloatingUI::SetupConstructionCompleteUI()
{
    FillBarFill->SetSprite(FillBarCompleteBackground);
    FillBarLocalizedText->GetObject().SetActive(true);
    FillBarText->GetObject().SetActive(false);
    FillBarLocalizedText->ChangeValues();
    FillBarFill->SetFillAmount(1);
}

void BuildingSelectedFloatingUI::SetupConstructionUI()
{
    FillBarFill->SetSprite(FillBarBackground);
    FillBarLocalizedText->GetObject().SetActive(false);
    FillBarText->GetObject().SetActive(true);
    // No count of seconds from zero up equals -1, so the first UpdateFillBar writes the text at
    // once.
    ShownSecondsLeft = -1;
    IsUpdatingFillBar = true;
    UpdateFillBar();
    PremiuimCompleteCostText->SetText(std::to_string(Base::BuildingManager::GetBuildingInstantFinishCost(*Building)));
    CheckAdButtonState(false);
    RefreshButtonPositions();
}

// The outline is measured once for each update and serves both the name and the buttons, so the
// two follow the same view of the building.
void BuildingSelectedFloatingUI::OnUpdateInternal()
{
    const std::vector<Vec2> outline = BuildingOutline();
    if (NameAndTime) {
        // Just under the building as the zoom shows it, rather than at a fixed drop that a small building far out
        // leaves them hanging below.
        constexpr float UnderTheBuilding = Kit::Space::Tight;
        // Y grows upwards, so the lowest point has the smallest y. The footing hangs by its top
        // edge, so the position set here is where its top comes.
        const float lowest = std::ranges::min(outline, {}, &Vec2::y).y;
        NameAndTime->SetAnchoredPosition({0, lowest - UnderTheBuilding});
    }
    FitButtonsRound(outline);
    if (IsUpdatingFillBar && FillBar && FillBar->IsActive()) {
        UpdateFillBar();
    }
}

// Measured from the middle of the canvas: on one 1920 wide, x runs from -960 plus the side
// clearance to 960 less it.
Rect BuildingSelectedFloatingUI::ClearOfTheBars() const
{
    // The bars across the top and the bottom, and the menus down either side.
    constexpr float TopClearance = Kit::Space::Header + Kit::Space::Normal;
    constexpr float BottomClearance = BottomBarUI::ShelfHeight + Kit::Space::Normal;
    constexpr float SideClearance = Kit::Space::Touch + Kit::Space::Section;
    const Vec2 half = Canvas->GetRectTransform().GetSize() / 2.0f;
    return Rect::FromCorners({-half.x + SideClearance, -half.y + BottomClearance},
                             {half.x - SideClearance, half.y - TopClearance});
}

// Takes the place wanted over the building and moves it as little as it must to keep the panel
// within ClearOfTheBars. The footing is fitted first and the buttons after it, so that where both
// cannot fit, the later limit wins.
Vec2 BuildingSelectedFloatingUI::Position(Vec2 onTarget) const
{
    if (!ButtonPlacer || !Canvas) {
        return onTarget;
    }
    const Rect clear = ClearOfTheBars();
    Vec2 position = onTarget;
    // Footing is zero or negative, so taking it away raises the limit: with the clear area's
    // bottom at -400 and a footing of -120, the panel goes no lower than -280.
    position.y = std::max(position.y, clear.Y - Footing());
    const Rect reach = ButtonPlacer->GetReach();
    // Without any reach there are no buttons to keep in view, and only the footing counts.
    if (reach.Width <= 0) {
        return position;
    }
    // The buttons come first: what is tapped stays in reach, what is read may slip over the building's foot.
    position.y = std::min(position.y, clear.Max().y - reach.Max().y);
    const float left = clear.X - reach.Min().x;
    const float right = clear.Max().x - reach.Max().x;
    // A circle wider than the clear area would put the limits the wrong way round, which
    // std::clamp does not allow, so x then stays as it was. With a clear area from -800 to 800 and
    // a reach from -300 to 300, x is held between -500 and 500.
    if (left <= right) {
        position.x = std::clamp(position.x, left, right);
    }
    return position;
}

// The lowest edge among the panel's active direct children other than the circle of buttons,
// measured from the panel's own position: a child at -40 whose box goes down to -100 gives -140.
// It is 0 when nothing hangs below. ButtonPlacer must be set, which Position checks before it
// calls.
float BuildingSelectedFloatingUI::Footing() const
{
    float lowest = 0;
    for (const auto& child : GetObject().GetChildren()) {
        const auto* rect = child->IsActive() ? child->GetComponent<RectTransform>() : nullptr;
        if (rect && child.get() != &ButtonPlacer->GetObject()) {
            lowest = std::min(lowest, rect->GetAnchoredPosition().y + rect->GetRect().Min().y);
        }
    }
    return lowest;
}

// The points are in canvas units, counted from where the plot's position falls on the canvas. With
// no plot, canvas, camera or enabled hit area to measure, a fixed block stands in, so the name and
// the buttons still get a place.
std::vector<Vec2> BuildingSelectedFloatingUI::BuildingOutline() const
{
    // About a big plot's building as the camera shows it when it has come to it for a tap.
    const std::vector<Vec2> unseen{{-150, 0}, {150, 0}, {150, 300}, {-150, 300}};
    const Camera* camera = WorldCamera ? WorldCamera.Get() : Camera::Main();
    if (!FocusPoint || !Canvas || !camera) {
        return unseen;
    }
    // The panel follows the plot; the building or its site stands on it, and takes the taps by the block it fills.
    const HitArea* area = nullptr;
    // The first active child with an enabled hit area decides the outline, and any after it are
    // passed over.
    for (const auto& child : FocusPoint->GetChildren()) {
        const HitArea* each = child->IsActive() ? child->GetComponent<HitArea>() : nullptr;
        if (each && each->IsEnabled()) {
            area = each;
            break;
        }
    }
    if (!area) {
        return unseen;
    }
    const Vec2 at{CanvasPositioningExtensions::WorldToCanvasPosition(*Canvas, FocusPoint->GetPosition(), WorldCamera)};
    // The hit area answers in screen points, so each is brought to the canvas before the plot's
    // place there is taken off.
    std::vector<Vec2> outline = area->GetScreenOutline(camera->GetView());
    for (Vec2& point : outline) {
        point = Vec2{CanvasPositioningExtensions::ScreenToCanvasPosition(*Canvas, point)} - at;
    }
    return outline;
}

// Gives one box for each active child with a RectTransform, in the order of the children.
// ButtonRooms relies on both that order and that choice.
std::vector<Rect> BuildingSelectedFloatingUI::ButtonsOnScreen() const
{
    std::vector<Rect> rooms;
    if (!ButtonPlacer) {
        return rooms;
    }
    for (const auto& child : ButtonPlacer->GetObject().GetChildren()) {
        const RectTransform* button = child->IsActive() ? RectTransform::Of(*child) : nullptr;
        if (!button) {
            continue;
        }
        Rect& room = rooms.emplace_back(button->GetScreenRect());
        // Its name hangs under it, and the premium skip's price over its foot.
        RectTransform::ForEachBelow(*child, false,
                                    [&](const RectTransform& part) { room = room.United(part.GetScreenRect()); });
    }
    return rooms;
}

// Walks the children by the same test as ButtonsOnScreen, and moves the index on only for those
// that pass. A change to the test in one must be made in the other, or boxes would be matched to
// the wrong buttons. ButtonPlacer must be set.
std::vector<Rect> BuildingSelectedFloatingUI::ButtonRooms() const
{
    std::vector<Rect> rooms = ButtonsOnScreen();
    std::size_t index = 0;
    for (const auto& child : ButtonPlacer->GetObject().GetChildren()) {
        if (const RectTransform* button = child->IsActive() ? RectTransform::Of(*child) : nullptr) {
            Rect& room = rooms[index++];
            // Seen from the button itself, a room does not change when the circle merely moves the
            // button, so a refit does not by itself bring on another.
            room = Rect::FromCorners(button->ScreenToLocal(room.Min()), button->ScreenToLocal(room.Max()));
        }
    }
    return rooms;
}

// Takes its own copy of the outline, because the points are moved to the circle's middle further
// down.
void BuildingSelectedFloatingUI::FitButtonsRound(std::vector<Vec2> building)
{
    if (!ButtonPlacer) {
        return;
    }
    const Rect block = Rect::Around(building);
    const std::vector<Rect> rooms = ButtonRooms();
    // Compares with the last fit rather than the last update, so slow changes add up: three moves
    // of 0.4 make 1.2 and bring a refit. The sizes are compared first, which keeps the index
    // within FittedRooms.
    const bool reshaped = rooms.size() != FittedRooms.size() ||
                          std::ranges::any_of(std::views::iota(std::size_t{0}, rooms.size()), [&](std::size_t index) {
                              return MovedNoticeably(rooms[index], FittedRooms[index]);
                          });
    if (rooms.empty() || (!reshaped && !MovedNoticeably(block, FittedBlock))) {
        return;
    }
    FittedBlock = block;
    FittedRooms = rooms;
    if (RectTransform* circle = RectTransform::Of(ButtonPlacer->GetObject())) {
        // The circle is centred on the building's block, and the outline is then shifted by the
        // same amount, since RadiusRound expects it given round the circle's middle.
        circle->SetAnchoredPosition(block.Center());
    }
    for (Vec2& point : building) {
        point -= block.Center();
    }
    // A layout for as many buttons as show is fitted to each; another, to as many of the largest room as it is for.
    Rect largest;
    for (const Rect& room : rooms) {
        largest = largest.United(room);
    }
    for (BuildingSelectionButtonPlacer::ButtonPlacerData& layout : ButtonPlacer->Data) {
        // With three buttons showing, the layout for three gets their real rooms, and those for
        // one and two get that many copies of the largest. The comparison and the lower limit of 0
        // keep a negative count from turning into a huge unsigned one.
        const std::vector<Rect> each = std::cmp_equal(layout.ChildrenCount, rooms.size())
                                           ? rooms
                                           : std::vector<Rect>(std::max(layout.ChildrenCount, 0), largest);
        layout.Radius = RadiusRound(building, each, layout, ButtonGap);
    }
    // The new radii move nothing until the buttons are placed again.
    ButtonPlacer->RefreshButtonPositions();
}

// The bar moves at each call, but the text and the check for an advert wait until the whole
// seconds change.
void BuildingSelectedFloatingUI::UpdateFillBar()
{
    FillBarFill->SetFillAmount(Building->GetBuildProgress());
    // Rounded up, so 4.2 seconds left read as 5, and 0 appears only when the time has run out.
    const float left = std::ceil(Building->GetBuildTimeRemaining());
    if (left != ShownSecondsLeft) {
        FillBarText->SetText(StringFormat::GetTime(TimeSpan::FromSeconds(left), false, false, 99));
        ShownSecondsLeft = left;
        CheckAdButtonState(false);
    }
}

void BuildingSelectedFloatingUI::CheckAdButtonState(bool initialCheck)
{
    const bool available = Ads::FyberManager::IsRewardedAdAvailable() &&
                           Ads::AdManager::Instance().CanShowAd(Ads::AdCategory::ConstructionAndUpgrading);
    // The first check sets both buttons even if availability agrees with the skip button. After
    // both were hidden and with no advert to show, the skip button is already inactive, and
    // without this the unavailable button would never appear.
    if (initialCheck || available != AdSkipButton->IsActive()) {
        AdSkipButton->SetActive(available);
        AdUnavailableButton->SetActive(!available);
        RefreshButtonPositions();
    }
}

void BuildingSelectedFloatingUI::RefreshPremiumCost()
{
    // Refresh can start the timer again after the tutorial has made the skip free, and its ticks
    // then end here.
    if (TutorialCostIsFree) {
        return;
    }
    const int cost = Base::BuildingManager::GetBuildingInstantFinishCost(*Building);
    PremiuimCompleteCostText->SetText(std::to_string(cost));
    const bool canAfford = CurrencyManager::Instance().CanAfford(CurrencyType::Premium, cost);
    PremiuimCompleteCostText->SetColor(
        GameSettingsHolder::Instance().ColorSettings.GetCostColors(canAfford).NormalColor);
}

void BuildingSelectedFloatingUI::RefreshButtonPositions()
{
    if (ButtonPlacer) {
        ButtonPlacer->RefreshButtonPositions();
    }
}

// The slot's screen is asked for before Close, which can refuse: during "Party_03" the request
// goes out and this panel stays open.
void BuildingSelectedFloatingUI::UpgradeButtonClick()
{
    if (IsShowingAnyOf({"Party_08", "TrainHero_03"})) {
        return;
    }
    Bus::Publish(Events::ShowSelectedBuildingUI{Slot});
    Close(false, false);
}

void BuildingSelectedFloatingUI::CancelButtonClick()
{
    if (IsShowingAnyOf(FreeSkipSteps)) {
        return;
    }
    // A level above 0 means that the building stood before this work began, so what is cancelled
    // is an upgrade. The panel closes only when the popup calls back.
    const bool isUpgrade = Building->Data->Level > 0;
    PopupRoot::Instance().Open<CancelUpgradePopup>(
        {&CancelUpgradePopup::Setup, Slot, Callback<>(*this, [this] { Close(); }), isUpgrade}, true);
}

void BuildingSelectedFloatingUI::SkipWithAdButtonClick()
{
    if (IsShowingAnyOf({"Core_08"})) {
        return;
    }
    // The callback holds the building itself, so the time won goes to the one that the advert was
    // started for.
    const std::shared_ptr<BaseBuilding> building = Building;
    Ads::FyberManager::ShowRewardedAd(
        {*this,
         [this, building](bool rewarded) {
             if (rewarded) {
                 AudioManager::Instance().PlaySfx(SfxType::BuildingAdSpeedup);
                 Ads::AdManager::Instance().AdShown(Ads::AdCategory::ConstructionAndUpgrading);
                 building->AddSecondsToBuildTime(static_cast<float>(GameData::Configuration().BuildingAdSkipTime),
                                                 BaseBuilding::SkipType::Ad);
             }
             // Runs without a reward too, so the buttons follow the current state. The empty
             // callbacks keep those already stored.
             Refresh({}, {});
         }},
        {{"speed_up_building", "", 0}});
}

void BuildingSelectedFloatingUI::SkipWithPremiumButtonClick()
{
    // Whether the player pays depends on the step that shows at the click, not on the flag that
    // hides the price.
    const int cost = IsShowingAnyOf(FreeSkipSteps) ? 0 : Base::BuildingManager::GetBuildingInstantFinishCost(*Building);
    CurrencyManager& currencies = CurrencyManager::Instance();
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, cost)) {
        return;
    }
    currencies.PayCurrency(CurrencyType::Premium, cost, CurrencyManager::PurchaseType::ConstructionFinish,
                           Building->Data->Id);
    // Adds the whole build duration rather than what is left: with 120 of 300 seconds to go, all
    // 300 are added, which covers the rest at any moment. OnCollectClicked then goes on as if the
    // player had collected, and closes the panel.
    Building->AddSecondsToBuildTime(static_cast<float>(Building->Data->BuildDuration), BaseBuilding::SkipType::Premium);
    OnCollectClicked();
}

// A stored callback takes the whole job, even for a production building, which is gathered from
// directly only when there is none. The panel then closes even in a step that would hold it open.
void BuildingSelectedFloatingUI::OnCollectClicked()
{
    if (OnCollectedClickedCallback.GetFunction()) {
        OnCollectedClickedCallback();
    } else if (IsProduction(Building->GetBuildingType())) {
        if (auto* production = dynamic_cast<Base::ProductionBuilding*>(Building.get())) {
            GeneratorBuildingUI::CollectFrom(GetObject(), *production);
        }
    }
    Close(true, true);
}

// The cast is unchecked and holds because Refresh shows this button only for a hospital. The
// training and crafting handlers depend on Refresh in the same way.
void BuildingSelectedFloatingUI::OnHealingClicked()
{
    const auto hospital = std::static_pointer_cast<Base::HospitalBuilding>(Building);
    PopupRoot::Instance().Open<HospitalBuildingPopup>(
        {&HospitalBuildingPopup::Setup, hospital, /*openedFromRecoveringPopup*/ false}, true);
    Close(false, false);
}

void BuildingSelectedFloatingUI::OnTrainingClicked()
{
    const auto training = std::static_pointer_cast<Base::HeroTrainingBuilding>(Building);
    PopupRoot::Instance().Open<HeroTrainingUI>({&HeroTrainingUI::Setup, training, Slot}, true);
    Close(false, false);
}

void BuildingSelectedFloatingUI::OnCraftingClicked()
{
    const auto workshop = std::static_pointer_cast<Base::ItemCraftingBuilding>(Building);
    PopupRoot::Instance().Open<ItemCraftingUI>({&ItemCraftingUI::Setup, workshop}, true);
    Close(false, false);
}

void BuildingSelectedFloatingUI::OnTeamSelectionClicked()
{
    if (IsShowingAnyOf({"Party_03"})) {
        return;
    }
    const std::shared_ptr<Base::ICombatParty> party = Base::BuildingManager::Instance().GetTeamSelectionBuilding();
    PopupRoot::Instance().Open<PartySelectionPopup>(
        {[](PartySelectionPopup& popup, std::shared_ptr<Base::ICombatParty> toEdit) {
             popup.Setup(std::move(toEdit), /*clearOnClose*/ true);
             popup.SetMission(nullptr);
         },
         party},
        true);
    Close(false, false);
}

// One button serves both the arena and the dungeon, so the type picks the popup.
void BuildingSelectedFloatingUI::OnEnterDungeonClicked()
{
    if (Building && Building->GetBuildingType() == Base::BuildingType::Arena) {
        PopupRoot::Instance().Open<PvPPopup>({}, true);
    }
    if (Building && Building->GetBuildingType() == Base::BuildingType::Dungeon) {
        DungeonMissionsPopup::Open();
    }
    Close(false, false);
}

void BuildingSelectedFloatingUI::Close(bool ignoreTutorial, bool stopAmbient)
{
    if (IsClosed || (!ignoreTutorial && IsShowingAnyOf(KeepOpenSteps))) {
        return;
    }
    // Set before the callback and the event, so that a listener that calls Close again gets no
    // further, and so that OnDestroyed does not announce the hiding a second time.
    IsClosed = true;
    if (stopAmbient) {
        AudioManager::Instance().StopAmbientDelayed(0.1f);
    }
    if (OnClosedCallback.GetFunction()) {
        OnClosedCallback();
    }
    Bus::Publish(Events::OnSelectionFloatingUIHidden{Building});
    DestroyObject();
}

// More than a lookup: asking for a free step also changes the panel. The two free flags are not
// cleared again here, so they outlast the step for as long as the panel lives. A step that has no
// target on this panel gets null.
SceneObject* BuildingSelectedFloatingUI::GetObjectForTutorial(std::string_view stepID, std::string_view)
{
    if (std::ranges::find(FreeSkipSteps, stepID) != FreeSkipSteps.end()) {
        TutorialCostIsFree = true;
        PremiumCompleteCostLocalized->GetObject().SetActive(true);
        PremiumCompleteCostLocalized->ChangeKey(GameSettingsHolder::Instance().LocalizationKeys.TutorialFree);
        PremiuimCompleteCostText->GetObject().SetActive(false);
        // Nothing is left to update once the price is hidden behind the label for a free skip.
        PremiumPriceUpdate.Dispose();
        SetShown(PremiumCostIcon, false);
        return SkipPremiumButton;
    }
    if (stepID == FreeUpgradeLessonStep) {
        // Her lesson ends in the hall's free upgrade: no lock on the way to it, whatever the materials would pay for.
        TutorialUpgradeIsFree = true;
        UpgradeButtonHighlight->SetLocked(false);
        return UpgradeButton;
    }
    if (stepID == "Party_03") {
        return UpgradeButton;
    }
    if (stepID == "Party_08") {
        return TeamSelectionButton;
    }
    if (stepID == "TrainYard_04") {
        return CollectButton;
    }
    if (stepID == "TrainHero_03") {
        return TrainingButton;
    }
    if (stepID == "Dungeon_02") {
        return DungeonEnterButton;
    }
    return nullptr;
}

// When the panel is destroyed without Close, the hidden event is still published here, so those
// who heard it shown also hear it go. The closing callback is not called on this path.
void BuildingSelectedFloatingUI::OnDestroyed()
{
    OnHideUIListener.Dispose();
    PremiumPriceUpdate.Dispose();
    if (!IsClosed) {
        Bus::Publish(Events::OnSelectionFloatingUIHidden{Building});
    }
    BaseFloatingUI::OnDestroyed();
}

} // namespace Qel::UI

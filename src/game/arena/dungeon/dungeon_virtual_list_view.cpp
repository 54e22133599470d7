/*
 * Shows a shaft of dungeon floors of any depth with a fixed pool of widgets, moving those left
 * behind at one end to the other. Init fills the pool and the decoration bands and then follows
 * the scroll position; a scroll can shift the window of floors, redraw bands and rebuild the
 * connecting lines. Places are drawn from the dungeon's seed plus the element's index, so an
 * element looks the same when it comes back into view. LastItemGenerationIndex is the window's
 * first floor and PoolIndex the slot that holds it, so the two must move together.
 */
#include "game/arena/dungeon/dungeon_missions_popup.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/missions/rules/mission.h"

#include <algorithm>

namespace Qel::UI {

using Missions::Mission;

namespace {

/// Each element of the shaft draws from a seed of its own, and the game's draws go on as if it had drawn nothing.
std::int64_t ElementSeed(int seed, int index)
{
    // Widened before adding, since the sum could overflow an int: seed 2147483647 with index 1
    // gives 2147483648.
    return static_cast<std::int64_t>(seed) + index;
}

// Rounds down where plain division rounds towards zero, for a positive divisor: -1 by 2 gives -1,
// not 0, and -3 by 2 gives -2. Pairs of walls or roots above the top, such as -2 and -1, thus
// still share a row.
int FloorDiv(int value, int divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

void DungeonVirtualListView::Init()
{
    Building = Base::BuildingManager::GetDungeonBuilding();
    if (!WidgetTemplate) {
        WidgetTemplate = Template<DungeonMissionWidget>::Own();
    }
    Populate();
    ScrollListener = Scroll->OnValueChanged.Subscribe(*this, [this](Vec2) { OnScroll(); });
}

// The missions repeat down the shaft: with 5 of them, floor 12 shows number 2. An empty list must
// return early, since the remainder by zero is undefined. The index must not be negative, as the
// cast would turn it into a huge number.
std::shared_ptr<Mission> DungeonVirtualListView::MissionAt(int virtualIndex) const
{
    const auto* missions = Building ? Building->GetTemplateMissions() : nullptr;
    if (!missions || missions->empty()) {
        return nullptr;
    }
    return (*missions)[static_cast<std::size_t>(virtualIndex) % missions->size()];
}

void DungeonVirtualListView::PlaceFloor(DungeonMissionWidget& widget, int virtualIndex)
{
    widget.Initialize(MissionAt(virtualIndex), Building, virtualIndex, *this);
    // Seeded only after Initialize, so that any draw made there cannot change x. The floor's x is
    // the first draw from its seed, to either side of the centre.
    const ScopedRandomSeed seed(ElementSeed(Base::DungeonBuilding::GetGenerationSeed(), virtualIndex));
    const float x = Random::Shared().Range(-1.0f, 1.0f) * HorizontalSpawnWidth;
    RectTransform& rect = widget.GetRectTransform();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    // The anchor is the top of the content, so deeper floors have lower y. If Offset were -100 and
    // the step 200, floor 3 would hang at -700.
    rect.SetAnchoredPosition({x, Offset - HeightIncreasePerItem * static_cast<float>(virtualIndex)});
}

void DungeonVirtualListView::Populate()
{
    RectTransform& content = Scroll->GetContent();
    // Slot i starts with floor i. GetItem finds a floor's slot by remainder and counts on this
    // match.
    for (int index = 0; index < ItemsToSpawn; ++index) {
        WidgetPool[static_cast<std::size_t>(index)] = WidgetTemplate.Instantiate(content.GetObject());
        PlaceFloor(*WidgetPool[static_cast<std::size_t>(index)], index);
    }
    // The view may not have been laid out yet; it is never shorter than the canvas.
    constexpr float CanvasHeight = 1080;
    // The viewport's size is read next and decides how many pieces each band gets, so the layout
    // must be up to date.
    Ui::ForceLayout();
    const float viewHeight = std::max(CanvasHeight, Scroll->GetViewport().GetSize().y);
    const auto makePieces = [](Band& band, int count) {
        for (int index = 0; index < count; ++index) {
            band.Pool.push_back(Template<Image>([] { return Picture(); }).Instantiate(band.SpawnRoot.Get()));
        }
    };
    makePieces(Rocks, TruncateToInt(viewHeight / RockHeightIncreasePerItem) + 1);
    // Walls and roots come two to a row, hence the doubling, and the added pieces are spare rows.
    // If the view were 1080 high and the spacing 400, this would make 2 * 2 + 6 = 10 walls, or
    // five rows.
    makePieces(Walls, TruncateToInt(viewHeight / WallSpacing) * 2 + 6);
    makePieces(Branches, TruncateToInt(viewHeight / BranchSpacing) + 2);
    makePieces(Roots, TruncateToInt(viewHeight / RootSpacing) * 2 + 4);
    DrawRocks(0);
    DrawWalls(0);
    DrawBranches(0);
    DrawRoots(0);
    content.SetSizeDelta(Axis::Vertical, HeightIncreasePerItem * ItemsToSpawn);
    LastItemGenerationIndex = 0;
    // The position before any focusing is the zero point from which ScrolledDistance measures.
    ContentOriginPosition = AccumulatedPosition = Scroll->GetContentPosition();
    // The first shift waits for two ranges, which leaves one range of floors above the view. If
    // the range were 10 and the pool 30, reaching floor 20 would turn window 0-29 into 10-39 and
    // the bounds into 30 and 10.
    NextItemGeneration = 2 * ItemGenerationRange;
    PrevItemGeneration = 0;
    // Must be set before FocusOnItem, whose scrolling goes through OnScroll, which returns at once
    // while this is false.
    IsPopulated = true;
    UpdateLine();
    FocusOnItem(Building ? Building->GetMissionIndex() : 0);
}

// Zero at the start and negative further down the shaft, because the content's y grows as it
// scrolls. The callers therefore divide by a negated spacing to get an index that grows with
// depth.
float DungeonVirtualListView::ScrolledDistance() const
{
    return ContentOriginPosition.y - Scroll->GetContentPosition().y;
}

// Calls OnScroll directly, so the window and the bands are up to date on return. Should a scroll
// event also come for the same position, it stops at the one-unit check.
void DungeonVirtualListView::SetContentY(float y)
{
    Scroll->SetContentPosition({0, y});
    OnScroll();
}

void DungeonVirtualListView::FocusOnItem(int virtualIndex)
{
    // One window shift per step, so that the floor's marker is among the thirty kept when the content gets there.
    for (int step = 0; step < virtualIndex / ItemGenerationRange; ++step) {
        SetContentY(Scroll->GetContentPosition().y + ItemGenerationRange * HeightIncreasePerItem);
    }
    // Puts the floor's top edge at the middle of the view, but never scrolls above the content's
    // start. If Offset were -100, the step 200 and the view 1080 high, floor 10 would give 2100 -
    // 540 = 1560, and floor 1 would give 0.
    const float floorTop = -Offset + HeightIncreasePerItem * static_cast<float>(virtualIndex);
    SetContentY(std::max(0.0f, floorTop - Scroll->GetViewport().GetSize().y / 2));
}

void DungeonVirtualListView::OnScroll()
{
    if (!IsPopulated) {
        return;
    }
    const Vec2 position = Scroll->GetContentPosition();
    // Moved before the one-unit check, so the sides follow even the smallest scroll.
    for (const Ref<RectTransform>& side : Sides) {
        side->SetAnchoredPosition({side->GetAnchoredPosition().x, -position.y});
    }
    const Vec2 moved = position - AccumulatedPosition;
    // Compares the squared length with 1. AccumulatedPosition is left alone on this return, so
    // slow movements add up until they count.
    if (moved.x * moved.x + moved.y * moved.y < 1) {
        return;
    }
    AccumulatedPosition = position;
    const float distance = ScrolledDistance();
    // The floor whose place is at the top of the view. If Offset were -100 and the step 200, a
    // distance of -1500 would give -1400 / -200 = 7.
    const int reached = TruncateToInt((distance - Offset) / -HeightIncreasePerItem);
    // One call shifts the window by one range at most, however far the content jumped, which is
    // why FocusOnItem goes in steps. The lower bound keeps the window from moving above floor 0.
    if (reached >= 1 && (reached >= NextItemGeneration || reached <= PrevItemGeneration) &&
        reached != LastItemGenerationIndex) {
        if (reached > LastItemGenerationIndex) {
            NextItemGeneration += ItemGenerationRange;
            PrevItemGeneration += ItemGenerationRange;
            // The slots from PoolIndex on hold the topmost floors, which become the new bottom
            // ones. With a pool of 30 and a range of 10, slots 0-9 would go from floors 0-9 to
            // 30-39, and PoolIndex would end at 10.
            for (int offset = ItemsToSpawn; offset < ItemsToSpawn + ItemGenerationRange; ++offset) {
                PlaceFloor(*WidgetPool[static_cast<std::size_t>(PoolIndex)], LastItemGenerationIndex + offset);
                PoolIndex = (PoolIndex + 1) % ItemsToSpawn;
            }
            LastItemGenerationIndex += ItemGenerationRange;
        } else {
            // Lowered before the loop, which counts floors from the new start, whereas the
            // downward shift counts from the old one.
            LastItemGenerationIndex -= ItemGenerationRange;
            NextItemGeneration -= ItemGenerationRange;
            PrevItemGeneration -= ItemGenerationRange;
            for (int offset = ItemGenerationRange - 1; offset >= 0; --offset) {
                // The slot before PoolIndex holds the window's last floor, so the walk goes
                // backwards: from window 10-39, slot 9 would go from floor 39 to floor 9. Adding
                // ItemsToSpawn - 1 steps back without a negative remainder.
                PoolIndex = (PoolIndex + ItemsToSpawn - 1) % ItemsToSpawn;
                PlaceFloor(*WidgetPool[static_cast<std::size_t>(PoolIndex)], LastItemGenerationIndex + offset);
            }
        }
        // The content ends with the window's last floor, so it grows and shrinks with each shift.
        Scroll->GetContent().SetSizeDelta(
            Axis::Vertical, HeightIncreasePerItem * static_cast<float>(LastItemGenerationIndex + ItemsToSpawn));
        UpdateLine();
    }
    UpdateEnvironment();
}

void DungeonVirtualListView::UpdateEnvironment()
{
    const float distance = ScrolledDistance();
    // Redraws a whole band, but only when its first index has changed, so most small scrolls cost
    // no drawing.
    const auto band = [](Band& target, int index, auto draw) {
        if (index != target.LastGenerationIndex) {
            target.LastGenerationIndex = index;
            draw(index);
        }
    };
    band(Rocks, TruncateToInt(distance / -RockHeightIncreasePerItem), [this](int first) { DrawRocks(first); });
    // Doubling the row gives the index of its left piece: row 3 starts at 6. An even first index
    // also keeps each pool piece on its side.
    band(Walls, TruncateToInt(distance / -WallSpacing) * 2, [this](int first) { DrawWalls(first); });
    const int branch = TruncateToInt((distance - BranchOffset) / -BranchSpacing);
    // Above the first branch the band keeps what it shows, so no branch gets a negative index.
    if (branch >= 0) {
        band(Branches, branch, [this](int first) { DrawBranches(first); });
    }
    band(Roots, TruncateToInt(distance / -RootSpacing) * 2, [this](int first) { DrawRoots(first); });
}

namespace {

void Place(Image& piece, Vec2 anchor, Vec2 pivot, Vec2 position, bool mirrored)
{
    RectTransform& rect = piece.GetRectTransform();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    piece.Mirrored = mirrored;
}

} // namespace

void DungeonVirtualListView::DrawRocks(int first)
{
    const int seed = Base::DungeonBuilding::GetGenerationSeed();
    // Without sprites nothing is drawn, so Pick is not given an empty list.
    for (std::size_t i = 0; i < Rocks.Pool.size() && !Rocks.Sprites.empty(); ++i) {
        const int index = first + static_cast<int>(i);
        const ScopedRandomSeed scoped(ElementSeed(seed, index));
        Image& rock = *Rocks.Pool[i];
        // The sprite is drawn before x from the same seed; swapping the two would change how every
        // rock looks.
        rock.SetSprite(Random::Shared().Pick(Rocks.Sprites));
        const float x = Random::Shared().Range(-1.0f, 1.0f) * RockSpawnWidth;
        Place(rock, {0.5f, 1}, {0.5f, 1}, {x, -RockHeightIncreasePerItem * static_cast<float>(index)}, false);
    }
}

void DungeonVirtualListView::DrawWalls(int first)
{
    const int seed = Base::DungeonBuilding::GetGenerationSeed();
    for (std::size_t i = 0; i < Walls.Pool.size() && !Walls.Sprites.empty(); ++i) {
        const int index = first + static_cast<int>(i);
        const ScopedRandomSeed scoped(ElementSeed(seed, index));
        Image& wall = *Walls.Pool[i];
        wall.SetSprite(Random::Shared().Pick(Walls.Sprites));
        // Tested against 0 because -1 % 2 is -1 in C++; a test for 1 would put odd walls above the
        // top on the left.
        const bool right = index % 2 != 0;
        Place(wall, {0.5f, 1}, {0.5f, 1},
              {right ? WallSpawnPosition : -WallSpawnPosition, -WallSpacing * static_cast<float>(FloorDiv(index, 2))},
              right);
    }
}

void DungeonVirtualListView::DrawBranches(int first)
{
    const int seed = Base::DungeonBuilding::GetGenerationSeed();
    for (std::size_t i = 0; i < Branches.Pool.size() && !Branches.Sprites.empty(); ++i) {
        const int index = first + static_cast<int>(i);
        const ScopedRandomSeed scoped(ElementSeed(seed, index));
        Image& branch = *Branches.Pool[i];
        // Takes no random draw, so the shift below is the first from this seed.
        branch.SetSprite(Branches.Sprites.front());
        const int shift = Random::Shared().Range(-1, 1);
        const bool right = index % 2 != 0;
        Place(branch, {0.5f, 1}, {0.5f, 1},
              {right ? BranchSpawnPosition : -BranchSpawnPosition,
               BranchOffset + BranchRandomOffsetMax * static_cast<float>(shift) -
                   BranchSpacing * static_cast<float>(index)},
              right);
    }
}

void DungeonVirtualListView::DrawRoots(int first)
{
    RectTransform& parent = *RectTransform::Of(*Roots.SpawnRoot);
    // The roots hang from the edges of the shaft, however wide the screen makes it.
    parent.SetSizeDelta(Axis::Horizontal, std::min(MaxRootParentWidth, Scroll->GetViewport().GetSize().x));
    const int seed = Base::DungeonBuilding::GetGenerationSeed();
    for (std::size_t i = 0; i < Roots.Pool.size() && !Roots.Sprites.empty(); ++i) {
        const int index = first + static_cast<int>(i);
        const ScopedRandomSeed scoped(ElementSeed(seed, index));
        Image& root = *Roots.Pool[i];
        root.SetSprite(Random::Shared().Pick(Roots.Sprites));
        const bool right = index % 2 != 0;
        const float y =
            -(Random::Shared().Value() * RootRandomOffsetMax) - RootSpacing * static_cast<float>(FloorDiv(index, 2));
        // Anchor and pivot share the same upper corner, so the offset counts from the shaft's
        // edge, and its sign pushes either root outwards.
        Place(root, right ? Vec2{1, 1} : Vec2{0, 1}, right ? Vec2{1, 1} : Vec2{0, 1},
              {right ? RootSpawnOffset : -RootSpawnOffset, y}, right);
    }
}

// Walks the pool from PoolIndex, which gives the floors from top to bottom. In plain slot order
// the line would jump from the lowest floor back to the highest after a shift.
void DungeonVirtualListView::UpdateLine()
{
    if (!Building) {
        return;
    }
    CurveSources all;
    CurveSources completed;
    const int current = Building->GetMissionIndex();
    for (int step = 0; step < ItemsToSpawn; ++step) {
        DungeonMissionWidget& widget = *WidgetPool[static_cast<std::size_t>((PoolIndex + step) % ItemsToSpawn)];
        if (widget.GetVirtualIndex() <= current) {
            completed.push_back(&widget);
        }
        if (step + 1 < ItemsToSpawn) {
            const DungeonMissionWidget& next =
                *WidgetPool[static_cast<std::size_t>((PoolIndex + step + 1) % ItemsToSpawn)];
            // The sideways step to the next floor as a share of the full width, from -1 to 1. If
            // HorizontalSpawnWidth were 100, floors at 50 and -50 would give 100 / 200 = 0.5. The
            // last floor kept has no next one and gets 0.
            const float ratio =
                (widget.GetRectTransform().GetAnchoredPosition().x - next.GetRectTransform().GetAnchoredPosition().x) /
                (2 * HorizontalSpawnWidth);
            widget.UpdateConnection(ratio);
        } else {
            widget.UpdateConnection(0);
        }
        all.push_back(&widget);
    }
    if (ConnectionLine && ConnectionLine->Connector) {
        ConnectionLine->Connector->SetSource(all);
    }
    if (CompleteConnectionLine && CompleteConnectionLine->Connector && !completed.empty()) {
        CompleteConnectionLine->Connector->SetSource(completed);
    }
}

// Refreshes the contents only; place and lines stay. A floor outside the window needs nothing,
// since PlaceFloor initializes it when it comes in.
void DungeonVirtualListView::UpdateMission(int virtualIndex)
{
    if (DungeonMissionWidget* widget = GetItem(virtualIndex)) {
        widget->Initialize(MissionAt(virtualIndex), Building, virtualIndex, *this);
    }
}

DungeonMissionWidget* DungeonVirtualListView::GetItem(int virtualIndex) const
{
    if (virtualIndex < LastItemGenerationIndex || virtualIndex >= LastItemGenerationIndex + ItemsToSpawn) {
        return nullptr;
    }
    // Shifts keep each floor in the slot of its remainder: with 30 slots, floor 34 is in slot 4.
    // The index check then makes sure that the widget really shows that floor.
    DungeonMissionWidget* widget = WidgetPool[static_cast<std::size_t>(virtualIndex % ItemsToSpawn)].Get();
    return widget && widget->GetVirtualIndex() == virtualIndex ? widget : nullptr;
}

SceneObject* DungeonVirtualListView::GetObjectForTutorial(std::string_view stepID, std::string_view)
{
    if (stepID != "Dungeon_03") {
        return nullptr;
    }
    // The floor that the run goes on from, which is the first unless the guide is late.
    const int current = Building ? Building->GetMissionIndex() : 0;
    // Focusing comes first, since GetItem finds only floors within the window.
    FocusOnItem(current);
    DungeonMissionWidget* floor = GetItem(current);
    if (!floor) {
        return nullptr;
    }
    // Keeps the floor in place while the guide points at it; nothing in this class's code here
    // turns scrolling on again.
    Scroll->SetScrolls(Axis::Vertical, false);
    return &floor->GetObject();
}

} // namespace Qel::UI

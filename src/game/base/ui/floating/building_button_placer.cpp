#include "engine/ui/rect_transform.h"
#include "game/base/ui/floating/building_floating_ui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <ranges>

namespace Qel::UI {
namespace {

/// The steps by which the ring that parts crowded buttons widens, and its widest, in the placer's units: six buttons
/// round a small plot take a few hundred.
constexpr float RingStep = 8;
constexpr float MostRing = 1200;
/// The steps in which a button turns round the building to stay in its room, and the most of them either way: a
/// quarter turn.
constexpr float TurnStep = std::numbers::pi_v<float> / 36;
constexpr int MostTurns = 18;
/// Halvings of the way out along a button's line, which find where it leaves the building to within a unit.
constexpr int Halvings = 12;

bool Overlap(const Rect& one, const Rect& other, float gap)
{
    return one.X < other.Max().x + gap && other.X < one.Max().x + gap && one.Y < other.Max().y + gap &&
           other.Y < one.Max().y + gap;
}

/// Whether a rectangle and a convex outline share any ground: they do unless some side of either parts them.
bool Overlap(const Rect& rect, std::span<const Vec2> outline)
{
    const Rect bounds = Rect::Around(outline);
    if (!Overlap(rect, bounds, 0)) {
        return false;
    }
    const std::array<Vec2, 4> corners{rect.Min(), Vec2{rect.Max().x, rect.Y}, rect.Max(), Vec2{rect.X, rect.Max().y}};
    for (std::size_t index = 0; index < outline.size(); ++index) {
        const Vec2 from = outline[index];
        const Vec2 edge = outline[(index + 1) % outline.size()] - from;
        const Vec2 across{edge.y, -edge.x};
        // Which way the outline lies from this side, as its middle does.
        const float inside = glm::dot(bounds.Center() - from, across);
        if (std::ranges::all_of(corners, [&](Vec2 corner) { return glm::dot(corner - from, across) * inside >= 0; })) {
            continue;
        }
        if (std::ranges::all_of(corners, [&](Vec2 corner) { return glm::dot(corner - from, across) * inside < 0; })) {
            return false;
        }
    }
    return true;
}

/// How far along `direction` from `from` a button of these parts round its anchor must go to leave the building,
/// `gap` and all, behind. Past its bounds it is clear for certain; the way there is halved until the edge is found.
float DistanceOut(std::span<const Rect> parts, std::span<const Vec2> building, Vec2 from, Vec2 direction, float gap)
{
    const Rect bounds = Rect::Around(building).Expanded(gap);
    float farthest = 0;
    for (const Rect& part : parts) {
        const Rect grown = part.Expanded(gap);
        // Along the way that it mostly goes, that far parts it from the bounds wherever it lies round its anchor.
        const float reach =
            bounds.Width + bounds.Height +
            2 * (std::abs(grown.X) + std::abs(grown.Max().x) + std::abs(grown.Y) + std::abs(grown.Max().y));
        float clear = reach / std::max(std::abs(direction.x), std::abs(direction.y));
        float inside = 0;
        for (int halving = 0; halving < Halvings; ++halving) {
            const float middle = (inside + clear) / 2;
            if (Overlap(grown.Moved(from + direction * middle), building)) {
                inside = middle;
            } else {
                clear = middle;
            }
        }
        farthest = std::max(farthest, clear);
    }
    return farthest;
}

/// Whether any part of one button reaches over any part of the other.
bool Overlap(std::span<const Rect> one, Vec2 oneAt, std::span<const Rect> other, Vec2 otherAt, float gap)
{
    for (const Rect& part : one) {
        for (const Rect& otherPart : other) {
            if (Overlap(part.Moved(oneAt), otherPart.Moved(otherAt), gap)) {
                return true;
            }
        }
    }
    return false;
}

/// The rectangles of what shows below the object outside its own, in screen pixels: its name, its price.
void AddPartsOutside(const SceneObject& object, const Rect& own, std::vector<Rect>& parts)
{
    for (const std::shared_ptr<SceneObject>& child : object.GetChildren()) {
        const RectTransform* box = child->IsActive() ? RectTransform::Of(*child) : nullptr;
        if (!box) {
            continue;
        }
        const Rect shown = box->GetScreenRect();
        if (!shown.IsEmpty() &&
            (shown.X < own.X || shown.Y < own.Y || shown.Max().x > own.Max().x || shown.Max().y > own.Max().y)) {
            parts.push_back(shown);
        }
        AddPartsOutside(*child, own, parts);
    }
}

} // namespace

const BuildingSelectionButtonPlacer::ButtonPlacerData& BuildingSelectionButtonPlacer::LayoutFor(int count) const
{
    for (const ButtonPlacerData& layout : Data) {
        if (layout.ChildrenCount == count) {
            return layout;
        }
    }
    return Data.back();
}

std::vector<Vec2> BuildingSelectionButtonPlacer::Place(const ButtonPlacerData& layout,
                                                       std::span<const std::vector<Rect>> buttons,
                                                       std::span<const Vec2> outline, float gap, const Rect& room,
                                                       float sideOverlap, float topOverlap)
{
    const int count = static_cast<int>(buttons.size());
    const Vec2 middle = Rect::Around(outline).Center();
    // The buttons beside it may reach over its walls, and those over it over the tips of its roof: a spire, a flag
    // or a lantern's glow.
    const float top = Rect::Around(outline).Max().y - topOverlap;
    std::vector<Vec2> building(outline.begin(), outline.end());
    for (Vec2& point : building) {
        const float across = point.x - middle.x;
        point.x = middle.x + std::copysign(std::max(0.0f, std::abs(across) - sideOverlap), across);
        point.y = std::min(point.y, std::max(top, middle.y));
    }
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(layout.EmptySpaces + std::max(count, 1));
    // For each button and each turn, where it leaves the building, found once.
    constexpr int Turns = 2 * MostTurns + 1;
    std::vector<std::optional<float>> out(buttons.size() * Turns);
    const auto placedAt = [&](std::size_t index, int turn, float ring) {
        const float angle = layout.AngleOffset * std::numbers::pi_v<float> / 180 - step * static_cast<float>(index) +
                            static_cast<float>(turn) * TurnStep;
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        std::optional<float>& distance = out[index * Turns + static_cast<std::size_t>(turn + MostTurns)];
        if (!distance) {
            distance = building.size() >= 3 ? DistanceOut(buttons[index], building, middle, direction, gap) : 0.0f;
        }
        return middle + direction * std::max(*distance, ring);
    };
    // Out along its own line, to the ring if that lies farther; a button that would leave the room turns round the
    // building, the least that keeps it in, as one over a tall building near the top of the screen comes down
    // beside its roof.
    const auto placed = [&](std::size_t index, float ring) {
        for (int turn = 0; turn <= MostTurns; ++turn) {
            for (const int side : {1, -1}) {
                const Vec2 at = placedAt(index, side * turn, ring);
                const auto inRoom = [&](const Rect& part) { return room.Contains(part.Moved(at)); };
                if (room.IsEmpty() || std::ranges::all_of(buttons[index], inRoom)) {
                    return at;
                }
                if (turn == 0) {
                    break;
                }
            }
        }
        return placedAt(index, 0, ring);
    };
    std::vector<Vec2> positions(buttons.size());
    const auto clear = [&] {
        for (std::size_t one = 0; one < buttons.size(); ++one) {
            for (std::size_t other = one + 1; other < buttons.size(); ++other) {
                if (Overlap(buttons[one], positions[one], buttons[other], positions[other], gap)) {
                    return false;
                }
            }
        }
        return true;
    };
    // Those that crowd each other go out to a ring round the middle, wide enough to part them; those beyond it
    // already, such as the ones beside a wide building, stay where they are.
    for (float ring = 0; ring <= MostRing; ring += RingStep) {
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            positions[index] = placed(index, ring);
        }
        if (clear()) {
            break;
        }
    }
    return positions;
}

void BuildingSelectionButtonPlacer::SetSurroundings(std::vector<Vec2> building, const Rect& room)
{
    constexpr float Unnoticed = 1;
    const auto moved = [](const Rect& one, const Rect& other) {
        return std::abs(one.X - other.X) >= Unnoticed || std::abs(one.Y - other.Y) >= Unnoticed ||
               std::abs(one.Width - other.Width) >= Unnoticed || std::abs(one.Height - other.Height) >= Unnoticed;
    };
    // A button's name takes its size a frame or two after the button shows.
    std::vector<std::vector<Rect>> shapes = GetShapes();
    bool reshaped = shapes.size() != Shapes.size();
    for (std::size_t index = 0; !reshaped && index < shapes.size(); ++index) {
        reshaped = shapes[index].size() != Shapes[index].size() ||
                   std::ranges::any_of(std::views::iota(std::size_t{0}, shapes[index].size()), [&](std::size_t part) {
                       return moved(shapes[index][part], Shapes[index][part]);
                   });
    }
    if (reshaped || building.size() != Building.size() || moved(Rect::Around(building), Rect::Around(Building)) ||
        moved(room, Room)) {
        Building = std::move(building);
        Room = room;
        RefreshButtonPositions();
    }
}

std::vector<std::vector<Rect>> BuildingSelectionButtonPlacer::GetShapes() const
{
    std::vector<std::vector<Rect>> shapes;
    for (const auto& child : GetObject().GetChildren()) {
        const RectTransform* box = child->IsActive() ? RectTransform::Of(*child) : nullptr;
        if (!box) {
            continue;
        }
        // Its name and its price hang out of its own rectangle, and must stand clear as well as it.
        std::vector<Rect> parts{box->GetRect()};
        const Rect screen = box->GetScreenRect();
        if (const float scale = box->GetRect().Width > 0 ? screen.Width / box->GetRect().Width : 0.0f; scale > 0) {
            std::vector<Rect> outside;
            AddPartsOutside(*child, screen, outside);
            const Vec2 anchor = screen.Center() - box->GetRect().Center() * scale;
            for (const Rect& part : outside) {
                parts.push_back(Rect::FromCorners((part.Min() - anchor) / scale, (part.Max() - anchor) / scale));
            }
        }
        shapes.push_back(std::move(parts));
    }
    return shapes;
}

void BuildingSelectionButtonPlacer::RefreshButtonPositions()
{
    if (Data.empty()) {
        return;
    }
    std::vector<SceneObject*> active;
    for (const auto& child : GetObject().GetChildren()) {
        if (child->IsActive() && RectTransform::Of(*child)) {
            active.push_back(child.get());
        }
    }
    Shapes = GetShapes();
    const std::vector<Vec2> positions =
        Place(LayoutFor(static_cast<int>(active.size())), Shapes, Building, Gap, Room, SideOverlap, TopOverlap);
    for (std::size_t i = 0; i < active.size(); ++i) {
        RectTransform::Of(*active[i])->SetAnchoredPosition(positions[i]);
    }
}

Rect BuildingSelectionButtonPlacer::GetReach() const
{
    const auto* own = GetObject().GetComponent<RectTransform>();
    if (!own) {
        return {};
    }
    std::optional<Rect> reach;
    for (const auto& child : GetObject().GetChildren()) {
        const auto* rect = child->IsActive() ? child->GetComponent<RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        const Rect box = rect->GetRect().Moved(own->GetAnchoredPosition() + rect->GetAnchoredPosition());
        reach = reach ? reach->United(box) : box;
    }
    return reach.value_or(Rect{});
}

} // namespace Qel::UI

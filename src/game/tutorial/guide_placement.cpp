#include "game/tutorial/guide_placement.h"

#include "engine/render/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/world_canvas.h"
#include "game/ui/kit/panels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace Qel::UI::GuidePlacement {
namespace {

/// Rows of points down the screen, and as many a column across as the same spacing gives: dense enough to meet every
/// button and every line of a caption.
constexpr int SurveyRows = 45;

/// The target, on whose edge the arrow stands, or what holds it, such as the panel under it. What hangs from the
/// target outside the lit area, such as the caption under a button, is to be seen as much as anything else.
bool HoldsTarget(const SceneObject& control, const SceneObject* target)
{
    return target && target->IsWithin(control);
}

float AreaOf(const Rect& rect)
{
    return std::max(0.0f, rect.Width) * std::max(0.0f, rect.Height);
}

bool IsOnScreen(const Rect& rect)
{
    return ShareUnder(SafeScreen(), rect) >= 1 - OffScreenSliver;
}

/// A holder with a ground of its own larger than this share of the screen is a whole screen or dialog, not a card.
constexpr float LargestCardShare = 0.3f;

bool IsListEntry(const SceneObject& object)
{
    const SceneObject* content = object.GetParent();
    const SceneObject* list = content ? content->GetParent() : nullptr;
    const auto* scroll = list ? list->GetComponent<ScrollView>() : nullptr;
    return scroll && &scroll->GetContent().GetObject() == content;
}

/// The screen rectangle of a thing, in the world too, where a fighter's marks hang about the fighter.
Rect ScreenRectOf(const RectTransform& rect, WorldCanvas* world)
{
    return world ? world->GetScreenRectOf(rect) : rect.GetScreenRect();
}

/// What the parts below a thing draw, with the window of each list among them: empty where none draws.
Rect DrawnBelow(const SceneObject& object, WorldCanvas* world)
{
    Rect bounds;
    std::vector<const SceneObject*> below;
    for (const auto& child : object.GetChildren()) {
        below.push_back(child.get());
    }
    while (!below.empty()) {
        const SceneObject* part = below.back();
        below.pop_back();
        const RectTransform* rect = RectTransform::Of(*part);
        if (!part->IsActiveInHierarchy() || !rect) {
            continue;
        }
        if (const auto* list = part->GetComponent<ScrollView>(); list && list->IsEnabled()) {
            bounds = bounds.United(ScreenRectOf(list->GetViewport(), world));
            continue;
        }
        if (const auto* drawn = part->GetComponent<Graphic>(); drawn && drawn->IsEnabled()) {
            bounds = bounds.United(ScreenRectOf(*rect, world));
        }
        for (const auto& child : part->GetChildren()) {
            below.push_back(child.get());
        }
    }
    return bounds;
}

/// Where a thing shows: its own rectangle and whatever of it hangs outside, such as the name under a side menu's
/// medallion or the icon at a balance's end. A list in it shows what its window does.
Rect ShownBoundsOf(const SceneObject& object, WorldCanvas* world)
{
    return ScreenRectOf(*RectTransform::Of(object), world).United(DrawnBelow(object, world));
}

/// The same for a part of a thing, which shows nothing where it draws nothing, such as a gap in a row.
Rect ShownBoundsOfPart(const SceneObject& part, WorldCanvas* world)
{
    const auto* drawn = part.GetComponent<Graphic>();
    return drawn && drawn->IsEnabled() ? ShownBoundsOf(part, world) : DrawnBelow(part, world);
}

} // namespace

Rect SafeScreen()
{
    const Display& display = Display::Instance();
    const SafeInsets insets = display.GetSafeInsets();
    return Rect::FromCorners({insets.Left, insets.Bottom}, display.GetSize() - Vec2{insets.Right, insets.Top});
}

float ShareUnder(const Rect& cover, const Rect& thing)
{
    const float whole = AreaOf(thing);
    return whole > 0 ? AreaOf(cover.Intersection(thing)) / whole : 0.0f;
}

float DistanceFrom(std::span<const Rect> rectangles, const Rect& lit)
{
    if (lit.IsEmpty() || rectangles.empty()) {
        return 0;
    }
    float nearest = std::numeric_limits<float>::max();
    for (const Rect& rect : rectangles) {
        const float across = std::max({0.0f, lit.X - rect.Max().x, rect.X - lit.Max().x});
        const float up = std::max({0.0f, lit.Y - rect.Max().y, rect.Y - lit.Max().y});
        nearest = std::min(nearest, std::hypot(across, up));
    }
    return nearest;
}

bool Meets(const Rect& cover, const Rect& thing, float clearance)
{
    const Rect met = cover.Expanded(clearance).Intersection(thing);
    return met.Width > 0 && met.Height > 0;
}

bool StandsWhole(std::span<const Rect> rectangles, const Sight& sight)
{
    // Half a pixel either way is the rounding of a place laid out at the margin.
    constexpr float Rounding = 0.5f;
    const Rect room = SafeScreen().Expanded(Rounding - sight.ScreenMargin);
    return std::ranges::all_of(rectangles, [&](const Rect& rect) { return room.Contains(rect); });
}

namespace {

/// The squares that a sheet's gold corners take inside it.
std::array<Rect, 4> CornersOf(const Rect& sheet, float frame)
{
    const Vec2 size{std::min(frame, sheet.Width / 2), std::min(frame, sheet.Height / 2)};
    const Vec2 far = sheet.Max() - size;
    return {Rect{sheet.X, sheet.Y, size.x, size.y}, Rect{far.x, sheet.Y, size.x, size.y},
            Rect{sheet.X, far.y, size.x, size.y}, Rect{far.x, far.y, size.x, size.y}};
}

} // namespace

bool MeetsACorner(const Rect& rect, const Rect& sheet, const Sight& sight)
{
    return std::ranges::any_of(CornersOf(sheet, sight.Frame),
                               [&](const Rect& corner) { return Meets(rect, corner, sight.Clearance); });
}

std::vector<Vec2> MovesOffCorners(const Rect& rect, const Sight& sight)
{
    // A hair beyond her room, so that the moved place meets the corner by no rounding.
    const float clear = sight.Clearance + 0.5f;
    std::vector<Vec2> moves;
    for (const Rect& sheet : sight.Sheets) {
        for (const Rect& corner : CornersOf(sheet, sight.Frame)) {
            if (Meets(rect, corner, sight.Clearance)) {
                moves.emplace_back(corner.X - clear - rect.Max().x, 0.0f);
                moves.emplace_back(corner.Max().x + clear - rect.X, 0.0f);
                moves.emplace_back(0.0f, corner.Y - clear - rect.Max().y);
                moves.emplace_back(0.0f, corner.Max().y + clear - rect.Y);
            }
        }
    }
    std::ranges::stable_sort(moves, {}, [](Vec2 move) { return glm::length(move); });
    return moves;
}

bool LeavesInSight(std::span<const Rect> rectangles, const Sight& sight)
{
    return StandsWhole(rectangles, sight) && std::ranges::all_of(rectangles, [&](const Rect& rect) {
               const auto meets = [&](const Rect& thing) { return Meets(rect, thing, sight.Clearance); };
               return !meets(sight.Lit) && ShareUnder(rect, sight.Named) < NamedSliver &&
                      std::ranges::none_of(sight.Featured, meets);
           });
}

bool LeavesCornersInSight(std::span<const Rect> rectangles, const Sight& sight)
{
    const auto across = [&](const Rect& sheet) { return MeetsACorner(rectangles[1], sheet, sight); };
    return LeavesInSight(rectangles, sight) && (rectangles.size() < 2 || std::ranges::none_of(sight.Sheets, across));
}

bool ArrowLeavesInSight(const Rect& arrow, const Sight& sight)
{
    // A point of the arrow over the edge of a card or a slot beside the lit one reads as pointing at that one.
    const auto meets = [&](const Rect& thing) { return Meets(arrow, thing, 0); };
    const auto hides = [&](const Rect& thing) { return ShareUnder(arrow, thing) >= ArrowSliver; };
    return std::ranges::none_of(sight.Beside, meets) && std::ranges::none_of(sight.Featured, hides) &&
           std::ranges::none_of(sight.Telling, hides);
}

bool ArrowPlaceLeavesInSight(std::span<const Rect> rectangles, const Sight& sight)
{
    return std::ranges::all_of(rectangles,
                               [&](const Rect& rect) { return IsOnScreen(rect) && ArrowLeavesInSight(rect, sight); });
}

namespace {

template <class Marking>
std::vector<Mark> MarkedUnder(const SceneObject& root, const SceneObject* target)
{
    std::vector<Mark> marks;
    for (const Marking* marked : root.GetComponentsInChildren<Marking>()) {
        const SceneObject& object = marked->GetObject();
        const RectTransform* rect = RectTransform::Of(object);
        if (!rect || !marked->IsEnabled()) {
            continue;
        }
        // A fighter's marks hang in the world, about the fighter, and go wherever the camera shows it.
        auto* world = object.GetComponentInParent<WorldCanvas>();
        const auto add = [&](const SceneObject& shown, Rect bounds, bool beside) {
            // What a list holds is in sight only where the list shows it: a reward scrolled out of a briefing's row
            // is not where the row ends.
            for (const SceneObject* above = shown.GetParent(); above && !bounds.IsEmpty(); above = above->GetParent()) {
                if (const auto* list = above->GetComponent<ScrollView>(); list && list->IsEnabled()) {
                    bounds = bounds.Intersection(list->GetViewport().GetScreenRect());
                }
            }
            if (!bounds.IsEmpty()) {
                marks.push_back({&shown, bounds, beside});
            }
        };
        if (!HoldsTarget(object, target)) {
            // Another card of the list that holds the lit one.
            const SceneObject* list = object.GetParent();
            add(object, ShownBoundsOf(object, world), target && list && IsListEntry(object) && target->IsWithin(*list));
            continue;
        }
        // What holds the lit one is lit, but the parts of it beside the one that holds the target are still to be
        // seen, such as the item slots beside the one that she lights on a hero's page.
        if (&object == target) {
            continue;
        }
        for (const auto& part : object.GetChildren()) {
            if (part->IsActiveInHierarchy() && !HoldsTarget(*part, target) && RectTransform::Of(*part)) {
                add(*part, ShownBoundsOfPart(*part, world), true);
            }
        }
    }
    return marks;
}

} // namespace

std::vector<Mark> FeaturedUnder(const SceneObject& root, const SceneObject* target)
{
    return MarkedUnder<Kit::Featured>(root, target);
}

std::vector<Mark> TellingUnder(const SceneObject& root, const SceneObject* target)
{
    return MarkedUnder<Kit::Telling>(root, target);
}

std::vector<Mark> SheetsUnder(const SceneObject& root, const SceneObject* /*target*/)
{
    std::vector<Mark> sheets;
    for (const Kit::Framed* marked : root.GetComponentsInChildren<Kit::Framed>()) {
        const RectTransform* rect = RectTransform::Of(marked->GetObject());
        if (rect && marked->IsEnabled() && marked->GetObject().IsActiveInHierarchy()) {
            sheets.push_back({&marked->GetObject(), rect->GetScreenRect()});
        }
    }
    return sheets;
}

Rect NamedArea(const SceneObject* target)
{
    if (!target || !RectTransform::Of(*target)) {
        return {};
    }
    const Vec2 size = Display::Instance().GetSize();
    const float screen = size.x * size.y;
    for (const SceneObject* holder = target->GetParent(); holder; holder = holder->GetParent()) {
        const RectTransform* rect = RectTransform::Of(*holder);
        if (!rect) {
            return {};
        }
        const Rect bounds = rect->GetScreenRect();
        if (IsListEntry(*holder)) {
            return bounds;
        }
        const auto* ground = holder->GetComponent<Image>();
        if (ground && ground->IsEnabled() && AreaOf(bounds) <= LargestCardShare * screen) {
            // A panel round the list that holds the target, such as the items to choose from, is no card: what the
            // target names is the list's. One with a list beside the target, such as a goal's rewards beside its
            // claim, is the card.
            const auto lists = holder->GetComponentsInChildren<ScrollView>();
            const bool inAList = std::ranges::any_of(
                lists, [target](const ScrollView* list) { return target->IsWithin(list->GetObject()); });
            return inAList ? Rect{} : bounds;
        }
        if (AreaOf(bounds) > LargestCardShare * screen) {
            return {};
        }
    }
    return {};
}

Survey::Survey(const Sight& sight, const Rect& area)
{
    const Vec2 size = Display::Instance().GetSize();
    Screen = {0, 0, size.x, size.y};
    Spacing = std::max(1.0f, size.y / SurveyRows);
    const Rect looked = area.Intersection(Screen);
    std::vector<Vec2> points;
    for (float y = looked.Y + Spacing / 2; y < looked.Max().y; y += Spacing) {
        for (float x = looked.X + Spacing / 2; x < looked.Max().x; x += Spacing) {
            points.emplace_back(x, y);
        }
    }
    const std::vector<PointerRouter::Seen> seen =
        PointerRouter::Instance().FindControlsAndWordsAt(points, sight.Overlay);
    Things.push_back({sight.Lit, LitWeight});
    Things.push_back({sight.Named, LitWeight});
    for (const Rect& picture : sight.Featured) {
        Things.push_back({picture, FeaturedWeight});
    }
    std::vector<const SceneObject*> known;
    for (std::size_t index = 0; index < points.size(); ++index) {
        const SceneObject* thing = seen[index].Object;
        if (thing && !sight.Lit.Contains(points[index]) && !HoldsTarget(*thing, sight.Target) &&
            std::ranges::find(known, thing) == known.end()) {
            known.push_back(thing);
            Things.push_back({seen[index].Bounds, seen[index].InWorld ? WorldWeight : 1.0f});
        }
    }
}

float Survey::CoverOf(std::span<const Rect> rectangles) const
{
    // What lies off the screen by less than the points' spacing is nothing: a sliver of an arrow's clear margin.
    const Rect seen = Screen.Expanded(Spacing / 2);
    float cover = 0;
    for (const Rect& rect : rectangles) {
        if (const float area = AreaOf(rect); area > 0) {
            cover += LitWeight * (1 - AreaOf(rect.Intersection(seen)) / area);
        }
    }
    // A little of a thing hidden already hides it in part: a corner of a building over which she stands is missed.
    for (const Thing& thing : Things) {
        float hidden = 0;
        for (const Rect& rect : rectangles) {
            hidden += AreaOf(rect.Intersection(thing.Bounds));
        }
        const float whole = AreaOf(thing.Bounds);
        const float share = whole > 0 ? std::min(1.0f, hidden / whole) : 0.0f;
        cover += thing.Weight * std::sqrt(share);
    }
    return cover;
}

std::size_t LeastCovering(std::span<const std::vector<Rect>> places, const Sight& sight, Rule keeps)
{
    Rect area;
    for (const std::vector<Rect>& place : places) {
        for (const Rect& rect : place) {
            area = area.United(rect);
        }
    }
    const Survey survey(sight, area);
    // Where some places leave in sight all that must be, only those are weighed against each other; and of those,
    // only the ones near what she lights, where any is.
    const auto kept = [&](const std::vector<Rect>& place) { return keeps(place, sight); };
    const bool anyKeeps = std::ranges::any_of(places, kept);
    const auto near = [&](const std::vector<Rect>& place) {
        return (!anyKeeps || kept(place)) && DistanceFrom(place, sight.Lit) <= sight.Near;
    };
    const bool anyNear = std::ranges::any_of(places, near);
    std::optional<std::size_t> best;
    float least = 0;
    for (std::size_t index = 0; index < places.size(); ++index) {
        if ((anyKeeps && !kept(places[index])) || (anyNear && !near(places[index]))) {
            continue;
        }
        const float cover = survey.CoverOf(places[index]);
        if (!best || cover < least) {
            best = index;
            least = cover;
        }
        if (least == 0) {
            break;
        }
    }
    return best.value_or(0);
}

} // namespace Qel::UI::GuidePlacement

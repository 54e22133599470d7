/*
 * Finds what lies under a screen point, on the interface first and then in the world, and drives
 * one press at a time from input to handlers. Searches walk the interface elements from front to
 * back, then climb the object tree to the nearest object with a fitting handler. A press fixes its
 * target and listeners when it starts; moves may turn it into a drag or disarm its click, and a
 * release, a cancel or a new press ends it. Handlers are kept as Refs and cast again just before
 * each call, because any of them may change the scene.
 */
#include "engine/ui/pointer_router.h"

#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/ui/cut_out_tint.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/world/camera.h"
#include "engine/world/hit_area.h"
#include "foundation/log.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"

#include <algorithm>
#include <ranges>

namespace Qel {
namespace {

/// How far a press moves before it becomes a drag, as a share of the screen's height.
constexpr float DragThreshold = 0.012f;

using Components = std::vector<Ref<Component>>;

// Collects the enabled components that are also a Handler, in component order. A null object gives
// an empty list, so callers can pass the result of a failed search straight in.
template <class Handler>
Components HandlersOn(const SceneObject* object)
{
    Components found;
    if (!object) {
        return found;
    }
    for (const auto& component : object->GetAllComponents()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
            found.emplace_back(*component);
        }
    }
    return found;
}

/// The nearest first.
template <class Handler>
Components HandlersFrom(const SceneObject* object)
{
    Components found;
    for (; object; object = object->GetParent()) {
        // Handlers of one object stay together and come before those of its parent, which gives
        // the order in which events travel up.
        std::ranges::copy(HandlersOn<Handler>(object), std::back_inserter(found));
    }
    return found;
}

// Each call is guarded on its own, so one handler that throws does not keep the later ones from
// hearing the event. A Ref that yields null fails the cast and is skipped.
template <class Handler, class Call>
void Tell(const Components& components, const Call& call)
{
    for (const Ref<Component>& component : components) {
        if (auto* handler = dynamic_cast<Handler*>(component.Get())) {
            Guarded([&] { call(*handler); });
        }
    }
}

SceneObject* NearestClickable(SceneObject* object)
{
    // The object itself counts as its own nearest. Null comes back when nothing up to the root has
    // an enabled click handler.
    while (object && HandlersOn<ClickHandler>(object).empty()) {
        object = object->GetParent();
    }
    return object;
}

/// What answers a tap, or a press that is not the start of a drag (which only stops a list): the nearest up the tree.
const SceneObject* NearestControl(const SceneObject* object)
{
    const auto answers = [](const SceneObject* candidate) {
        // An object that hears presses but also drags, and has no click handler, is passed over,
        // so the climb goes on to its parents.
        return !HandlersOn<ClickHandler>(candidate).empty() ||
               (!HandlersOn<PressHandler>(candidate).empty() && HandlersOn<DragHandler>(candidate).empty());
    };
    while (object && !answers(object)) {
        object = object->GetParent();
    }
    return object;
}

bool HasHandlers(const SceneObject& object)
{
    return !(HandlersOn<ClickHandler>(&object).empty() && HandlersOn<PressHandler>(&object).empty() &&
             HandlersOn<DragHandler>(&object).empty());
}

bool TakesPointerAt(RectTransform& box, Vec2 point)
{
    const auto blocks = [point](const Graphic* graphic) {
        return graphic->BlocksPointer && graphic->IsEnabled() && graphic->Covers(point);
    };
    // A blocking graphic decides by what it covers and needs no handler, so a plain backdrop stops
    // the pointer too.
    if (std::ranges::any_of(box.GetParts().Graphics, blocks)) {
        return true;
    }
    // The screen rectangle is upright, so the point is tested again in the box's own space. The
    // handler search walks components and comes last, after the cheaper tests.
    return box.GetScreenRect().Contains(point) && box.GetRect().Contains(box.ScreenToLocal(point)) &&
           HasHandlers(box.GetObject());
}

/// Whether what takes the pointer at this point of the object lets a look through to what lies behind.
bool LetsLooksThroughAt(SceneObject& object, Vec2 point)
{
    RectTransform* box = RectTransform::Of(object);
    return box && std::ranges::any_of(box->GetParts().Graphics, [point](const Graphic* graphic) {
               return graphic->LetsLooksThrough && graphic->BlocksPointer && graphic->IsEnabled() &&
                      graphic->Covers(point);
           });
}

/// Whether the object takes the pointer anywhere in its rectangle.
bool TakesPointer(RectTransform& box)
{
    const auto blocks = [](const Graphic* graphic) { return graphic->BlocksPointer && graphic->IsEnabled(); };
    return std::ranges::any_of(box.GetParts().Graphics, blocks) || HasHandlers(box.GetObject());
}

/// `clip` is what the rectangles above the object leave of the screen: beyond it nothing of theirs takes the pointer.
Rect ClippedBy(const RectTransform& box, Rect clip)
{
    return box.ClipsChildren ? clip.Intersection(box.GetScreenRect()) : clip;
}

// Widens `bounds` by the parts below `object`, narrowing `clip` at each level that clips its
// children. The clip is passed by value, so one branch does not narrow it for its siblings.
void AddPointerBoundsOfParts(const SceneObject& object, Rect clip, Rect& bounds)
{
    if (const RectTransform* own = RectTransform::Of(object)) {
        clip = ClippedBy(*own, clip);
    }
    for (const std::shared_ptr<SceneObject>& child : object.GetChildren()) {
        // An inactive child is skipped with its whole subtree, while an active one that takes no
        // pointer is still searched for parts that do.
        if (!child->IsActive()) {
            continue;
        }
        if (RectTransform* box = RectTransform::Of(*child); box && TakesPointer(*box)) {
            const Rect reached = box->GetScreenRect().Intersection(clip);
            if (!reached.IsEmpty()) {
                bounds = bounds.United(reached);
            }
        }
        AddPointerBoundsOfParts(*child, clip, bounds);
    }
}

// Tells whether the point misses the control but falls in its enlarged touch area. The enlargement
// works per axis: at canvas scale 1, a control of 40 by 200 pixels has a reach of 48 by 100 from
// its centre, so it gains 28 pixels on the left and right and none above or below.
bool IsNearSmallControl(const UiElement& element, Vec2 point)
{
    const Rect bounds = element.Box->GetScreenRect();
    const Vec2 reach = glm::max(bounds.Size(), Vec2(PointerRouter::MinTouchSize * element.CanvasScale)) / 2.f;
    return !bounds.IsEmpty() && !bounds.Contains(point) &&
           Rect::FromCorners(bounds.Center() - reach, bounds.Center() + reach).Contains(point) &&
           !HandlersOn<ClickHandler>(&element.Box->GetObject()).empty();
}

} // namespace

PointerRouter& PointerRouter::Instance()
{
    return Singleton<PointerRouter>();
}

PointerRouter::PointerRouter()
{
    // Creating the router is what connects it to the input, so routing begins with the first call
    // to Instance.
    Input::Instance().OnPointer.Subscribe(*this, &PointerRouter::OnPointer);
    Input::Instance().OnWheel.Subscribe(*this, &PointerRouter::OnWheel);
}

// Goes once through the elements from front to back and stops at the first that takes the point.
// On the way it remembers the frontmost small control just missed and the first spotlight met,
// both of which can change the answer.
PointerRouter::UiHit PointerRouter::HitUiAt(Vec2 point, std::span<const SceneObject* const> leftOut) const
{
    SceneObject* nearMiss = nullptr;
    UiHit hit;
    const std::vector<UiElement> elements = Ui::GetElements();
    for (const UiElement& element : elements | std::views::reverse) {
        if (!element.TakesPointer || !element.Clip.Contains(point)) {
            continue;
        }
        SceneObject& object = element.Box->GetObject();
        // Layers left out are skipped before the spotlight test, so a tint that is left out does
        // not limit the reach either.
        if (std::ranges::any_of(leftOut, [&object](const SceneObject* layer) { return object.IsWithin(*layer); })) {
            continue;
        }
        // Past a hole that is for one thing, nothing else takes the pointer; what holds the thing, such as the
        // button round a lit picture, takes it for the thing.
        if (hit.ReachesOnly && !object.IsWithin(*hit.ReachesOnly) && !hit.ReachesOnly->IsWithin(object)) {
            continue;
        }
        // Only the frontmost spotlight counts. The tint is stepped over rather than returned, and
        // from here on its ReachesOnly filters the elements behind it.
        if (!hit.Spotlight) {
            const auto& graphics = element.Box->GetParts().Graphics;
            const auto spotlight = std::ranges::find_if(graphics, [point](const Graphic* graphic) {
                const auto* tint = dynamic_cast<const CutOutTint*>(graphic);
                return tint && tint->BlocksPointer && tint->IsEnabled() && tint->LimitsReachAt(point);
            });
            if (spotlight != graphics.end()) {
                hit.Spotlight = &object;
                hit.ReachesOnly = static_cast<const CutOutTint*>(*spotlight)->ReachesOnly.Get();
                continue;
            }
        }
        if (TakesPointerAt(*element.Box, point)) {
            // The near miss wins unless the point is on another control. Just beside a small
            // button on a plain panel, the panel has no clickable above it and the button is
            // returned; if the point is on a neighbouring button instead, that one is the rival
            // and keeps the pointer. A rival that contains the near miss gives way to it.
            const SceneObject* rival = nearMiss ? NearestClickable(&object) : nullptr;
            hit.Object = nearMiss && (!rival || nearMiss->IsWithin(*rival)) ? nearMiss : &object;
            return hit;
        }
        if (!nearMiss && IsNearSmallControl(element, point)) {
            nearMiss = &object;
        }
    }
    // Nothing took the point directly, so a near miss is returned if there was one, and otherwise
    // null.
    hit.Object = nearMiss;
    return hit;
}

SceneObject* PointerRouter::FindUiAt(Vec2 point, std::span<const SceneObject* const> leftOut) const
{
    const UiHit hit = HitUiAt(point, leftOut);
    if (hit.Object || !hit.Spotlight) {
        return hit.Object;
    }
    // In a hole with nothing of the interface, null means that the world has the permitted thing
    // here and may take the press. Otherwise the tint itself is the answer and swallows it.
    return PhysicsRaycaster::Pick(point, hit.ReachesOnly) ? nullptr : hit.Spotlight;
}

SceneObject* PointerRouter::FindLookedAtThrough(Vec2 point) const
{
    std::vector<const SceneObject*> passed;
    SceneObject* found = FindUiAt(point);
    // Each layer that lets looks through joins the left-out list and the search starts again, so
    // the next find lies outside all the layers passed so far. The loop ends at an object that
    // does not let looks through, or at null.
    while (found && LetsLooksThroughAt(*found, point)) {
        passed.push_back(found);
        found = FindUiAt(point, passed);
    }
    // With no layer passed the answer is null, even though an object was found, so that callers
    // can tell an ordinary hit from one behind a layer.
    return passed.empty() ? nullptr : found;
}

SceneObject* PointerRouter::FindTargetAt(Vec2 point) const
{
    const UiHit hit = HitUiAt(point, {});
    if (hit.Object && LetsLooksThroughAt(*hit.Object, point)) {
        SceneObject* behind = FindLookedAtThrough(point);
        const SceneObject* control = NearestClickable(behind);
        // The mark is looked for on the nearest clickable, but the object actually hit is
        // returned, so handlers are still gathered from the deepest object up.
        return control && control->GetComponent<BringsIntoSight>() ? behind : hit.Object;
    }
    if (hit.Object) {
        return hit.Object;
    }
    const HitArea* area = PhysicsRaycaster::Pick(point, hit.ReachesOnly);
    return area ? &area->GetObject() : hit.Spotlight;
}

SceneObject* PointerRouter::FindClickTargetAt(Vec2 point) const
{
    // Different parts of one button lead to the same object here, so a finger may slide from its
    // icon to its label without losing the click.
    return NearestClickable(FindTargetAt(point));
}

Rect PointerRouter::GetPointerBounds(const SceneObject& object)
{
    // Stands for no clipping at all until a parent that clips narrows it.
    constexpr float Everywhere = 1e9f;
    Rect clip = Rect::FromCorners(Vec2(-Everywhere), Vec2(Everywhere));
    for (const SceneObject* above = object.GetParent(); above; above = above->GetParent()) {
        if (const RectTransform* box = RectTransform::Of(*above)) {
            clip = ClippedBy(*box, clip);
        }
    }
    const RectTransform* box = RectTransform::Of(object);
    // The object's own rectangle counts whether or not it takes the pointer; its parts count only
    // if they do.
    Rect bounds = box ? box->GetScreenRect().Intersection(clip) : Rect{};
    AddPointerBoundsOfParts(object, clip, bounds);
    return bounds;
}

// Sorts the elements once and then tests every point against that short list, since casting and
// searching components again for each point would repeat the same work. The result has one entry
// per point, in the same order, even where nothing is found.
std::vector<PointerRouter::Seen> PointerRouter::FindControlsAndWordsAt(std::span<const Vec2> points,
                                                                       const SceneObject* leftOut) const
{
    const Rect screen{0, 0, Display::Instance().GetSize().x, Display::Instance().GetSize().y};
    const auto isGround = [&screen](const Rect& bounds) {
        const Rect seen = bounds.Intersection(screen);
        // Only the part on the screen is measured. On a screen of 1920 by 1080, a panel of 1920 by
        // 540 is exactly half and already counts as ground.
        return seen.Width * seen.Height * 2 >= screen.Width * screen.Height;
    };
    const auto isWords = [](const UiElement& element) {
        // The element's alpha is multiplied by the text's own, so words that either of them hides
        // completely are not seen.
        const Text* text = element.Box->GetComponent<Text>();
        return text && text->IsEnabled() && element.Alpha * text->GetAlpha() > 0 && text->GetCharacterCount() > 0;
    };
    // What could be seen at all, the front first, sorted out once for all the points.
    struct Candidate {
        const UiElement* Element;
        Rect Bounds;
        bool IsWords;
        bool HasHandlers;
        std::vector<const Graphic*> Blocking;
    };
    // The candidates point into this vector, so it must outlive them and stay unchanged.
    const std::vector<UiElement> elements = Ui::GetElements();
    std::vector<Candidate> candidates;
    for (const UiElement& element : elements | std::views::reverse) {
        if (leftOut && element.Box->GetObject().IsWithin(*leftOut)) {
            continue;
        }
        Candidate candidate{&element, element.Box->GetScreenRect(), isWords(element), false, {}};
        // An element that takes no pointer keeps no handlers or blocking graphics, and stays in
        // the list only for its words.
        if (element.TakesPointer) {
            candidate.HasHandlers = HasHandlers(element.Box->GetObject());
            for (const Graphic* graphic : element.Box->GetParts().Graphics) {
                if (graphic->BlocksPointer && graphic->IsEnabled()) {
                    candidate.Blocking.push_back(graphic);
                }
            }
        }
        if (candidate.IsWords || candidate.HasHandlers || !candidate.Blocking.empty()) {
            candidates.push_back(std::move(candidate));
        }
    }
    // As TakesPointerAt, from what was sorted out.
    const auto takesAt = [](const Candidate& candidate, Vec2 point) {
        if (std::ranges::any_of(candidate.Blocking,
                                [point](const Graphic* graphic) { return graphic->Covers(point); })) {
            return true;
        }
        const RectTransform& box = *candidate.Element->Box;
        return candidate.HasHandlers && candidate.Bounds.Contains(point) &&
               box.GetRect().Contains(box.ScreenToLocal(point));
    };
    // Runs parallel to `points`: the area at an index belongs to the point at that index.
    const std::vector<HitArea*> areas = PhysicsRaycaster::PickEach(points);
    const Camera* camera = Camera::Main();
    std::vector<Seen> found;
    found.reserve(points.size());
    for (std::size_t index = 0; index < points.size(); ++index) {
        const Vec2 point = points[index];
        bool isControl = false;
        const auto top = std::ranges::find_if(candidates, [&](const Candidate& candidate) {
            if (!candidate.Element->Clip.Contains(point)) {
                return false;
            }
            // Set from inside the search, which stops at its first match, so afterwards it
            // describes `top`. An element that is both a control and words counts as a control.
            isControl = candidate.Element->TakesPointer && takesAt(candidate, point);
            return isControl || (candidate.IsWords && candidate.Bounds.Contains(point));
        });
        if (top != candidates.end()) {
            if (!isControl) {
                found.push_back({&top->Element->Box->GetObject(), top->Bounds});
            } else if (isGround(top->Bounds)) {
                // An empty entry keeps the results in step with the points, and the `continue`
                // below keeps the world behind the ground from being reported.
                found.emplace_back();
            } else {
                // A blocking graphic with no answering object above it gives a null control, and
                // so an empty rectangle.
                const SceneObject* control = NearestControl(&top->Element->Box->GetObject());
                const RectTransform* box = control ? RectTransform::Of(*control) : nullptr;
                found.push_back({control, box ? box->GetScreenRect() : Rect{}});
            }
            continue;
        }
        const HitArea* area = areas[index];
        const Rect bounds = area && camera ? area->GetScreenBounds(camera->GetView()) : Rect{};
        const SceneObject* control = area && !isGround(bounds) ? NearestControl(&area->GetObject()) : nullptr;
        // InWorld is set whenever the interface had nothing here, even if Object is null.
        found.push_back({control, control ? bounds : Rect{}, true});
    }
    return found;
}

bool PointerRouter::IsPointerOverUi() const
{
    return FindUiAt(Input::Instance().GetPointerPosition()) != nullptr;
}

void PointerRouter::OnPointer(const PointerInput& input)
{
    // Must come before the position is overwritten, as it needs the previous one.
    Event.Delta = input.Position - Event.Position;
    Event.Position = input.Position;
    switch (input.Kind) {
    case PointerInput::Phase::Down:
        // A press still going on is ended without a click before the new one starts. If there is
        // none, Release returns at once.
        Release(false);
        Press();
        break;
    case PointerInput::Phase::Move:
        Move();
        break;
    case PointerInput::Phase::Up:
        Release(true);
        break;
    case PointerInput::Phase::Cancel:
        Release(false);
        SetHovered(nullptr);
        break;
    }
}

void PointerRouter::OnWheel(const WheelInput& input)
{
    bool used = false;
    // Once a handler has used the wheel, the short circuit keeps the rest, which are further up,
    // from being asked.
    Tell<DragHandler>(HandlersFrom<DragHandler>(FindTargetAt(Event.Position)),
                      [&](DragHandler& handler) { used = used || handler.OnWheel(input.Notches); });
}

void PointerRouter::Press()
{
    IsDown = true;
    Event.PressPosition = Event.Position;
    Event.Delta = {0, 0};
    // Asked separately, because PressTarget may be an object in the world.
    StartedOverUi = FindUiAt(Event.Position) != nullptr;
    PressTarget = FindTargetAt(Event.Position);
    ClickTarget = NearestClickable(PressTarget);
    PressListeners = HandlersFrom<PressHandler>(PressTarget);
    // Adds look handlers behind see-through layers. Without such a layer the search gives null and
    // adds none, as the line above has already gathered them from the target.
    std::ranges::copy(HandlersFrom<LookHandler>(FindLookedAtThrough(Event.Position)),
                      std::back_inserter(PressListeners));
    // Unscaled time lets a hold complete even while the game's time is slowed or stopped.
    HoldTimer = Timer::After(*this, HoldSeconds, &PointerRouter::Hold, TimeMode::Unscaled);

    Pressed.Emit(PressTarget);
    // Targets and listeners are all in place before the signal and this call, so whoever hears
    // them meets a complete press.
    SetClickArmed(true);
    Tell<PressHandler>(PressListeners, [this](PressHandler& handler) { handler.OnPointerDown(Event); });
}

void PointerRouter::Move()
{
    if (!IsDown) {
        SetHovered(FindClickTargetAt(Event.Position));
        return;
    }
    // On a screen 1080 pixels high the press must move more than 12.96 pixels. Once a drag has
    // begun PressTarget is null, so it is not begun twice; if no handler wanted the movement,
    // later moves ask again.
    if (PressTarget && !Looking &&
        glm::distance(Event.Position, Event.PressPosition) > DragThreshold * Display::Instance().GetSize().y) {
        TryBeginDrag();
    }
    if (Dragged && Dragged->IsActiveAndEnabled()) {
        Tell<DragHandler>({Dragged}, [this](DragHandler& handler) { handler.OnDrag(Event); });
    } else if (ClickTarget) {
        // Sliding off the control disarms the click and sliding back arms it again, as long as no
        // drag has begun.
        SetClickArmed(FindClickTargetAt(Event.Position) == ClickTarget);
    }
}

void PointerRouter::TryBeginDrag()
{
    // The hold is given up as soon as the press has moved this far, even if no handler wants the
    // drag.
    HoldTimer.Dispose();
    for (const Ref<Component>& component : HandlersFrom<DragHandler>(PressTarget)) {
        if (dynamic_cast<DragHandler&>(*component).WantsDrag(Event.Position - Event.PressPosition)) {
            // The press ends before the drag begins, so its listeners hear the pointer go up and
            // the click is disarmed before OnBeginDrag. IsDown stays true, and Release later ends
            // the drag.
            EndPress();
            SetHovered(nullptr);
            Dragged = component;
            Tell<DragHandler>({Dragged}, [this](DragHandler& handler) { handler.OnBeginDrag(Event); });
            return;
        }
    }
}

void PointerRouter::Release(bool mayClick)
{
    // Clearing the flag here makes a second release, or a cancel after one, do nothing.
    if (!std::exchange(IsDown, false)) {
        return;
    }
    // Worked out before EndPress, which clears ClickTarget. A drag or a used hold has already
    // cleared it, and then there is no click.
    const Ref<SceneObject> clicked =
        mayClick && FindClickTargetAt(Event.Position) == ClickTarget ? ClickTarget : nullptr;
    EndPress();
    // Without a drag this passes a single null Ref, which Tell skips.
    Tell<DragHandler>({std::exchange(Dragged, nullptr)}, [this](DragHandler& handler) { handler.OnEndDrag(Event); });
    // A second tap within the frame must not reach a screen that the first one has closed.
    for (const SceneObject* object = clicked; object; object = object->GetParent()) {
        if (object->IsBeingDestroyed()) {
            return;
        }
    }
    if (clicked) {
        Clicked.Emit(clicked);
    }
    Tell<ClickHandler>(HandlersOn<ClickHandler>(clicked),
                       [this](ClickHandler& handler) { handler.OnPointerClick(Event); });
}

void PointerRouter::Hold()
{
    bool used = false;
    // Unlike the wheel, a hold is told to all click handlers on the object, even after one has
    // used it.
    Tell<ClickHandler>(HandlersOn<ClickHandler>(ClickTarget),
                       [&](ClickHandler& handler) { used |= handler.OnPointerHold(Event); });
    if (used) {
        // Disarming needs ClickTarget to know whom to tell, so it comes before the target is
        // cleared.
        SetClickArmed(false);
        ClickTarget = nullptr;
    }
    Looking = std::ranges::any_of(PressListeners, [](const Ref<Component>& listener) {
        return dynamic_cast<const LookHandler*>(listener.Get()) != nullptr;
    });
}

// Ends the press but leaves IsDown and Dragged to the callers, since both a release and the start
// of a drag come through here.
void PointerRouter::EndPress()
{
    HoldTimer.Dispose();
    Looking = false;
    SetClickArmed(false);
    PressTarget = ClickTarget = nullptr;
    // The list is emptied before anyone is told, so a handler that leads back here does not cause
    // a second OnPointerUp.
    Tell<PressHandler>(std::exchange(PressListeners, {}),
                       [this](PressHandler& handler) { handler.OnPointerUp(Event); });
}

void PointerRouter::SetHovered(SceneObject* object)
{
    if (Hovered == object) {
        return;
    }
    // Hovered already holds the new object when the old one hears that it is left, and the new one
    // is told after that.
    const Ref<SceneObject> before = std::exchange(Hovered, object);
    Tell<ClickHandler>(HandlersOn<ClickHandler>(before), [](ClickHandler& handler) { handler.OnHoverChanged(false); });
    Tell<ClickHandler>(HandlersOn<ClickHandler>(Hovered), [](ClickHandler& handler) { handler.OnHoverChanged(true); });
}

void PointerRouter::SetClickArmed(bool armed)
{
    // Handlers hear only real changes, so Move can call this on every movement. With no
    // ClickTarget the flag still changes, but nobody is told.
    if (std::exchange(ClickArmed, armed) != armed) {
        Tell<ClickHandler>(HandlersOn<ClickHandler>(ClickTarget),
                           [armed](ClickHandler& handler) { handler.OnPressChanged(armed); });
    }
}

} // namespace Qel

/*
 * Keeps the one live root of the floating interface, puts elements over their targets, and works
 * out where an element stands clear of the rest of the interface. The Show methods go through
 * Create, which loads a template and, once it arrives, runs Init, then the method's own setup,
 * then the caller's callback. LastFloatingUIOpened ties them together: it is set when a building's
 * panel arrives, and from then on new progress bars are told of it, its buttons count as covers
 * and tutorial lookups go to it.
 */
#include "game/ui/widgets/floating_ui_root.h"

#include "engine/ui/canvas.h"
#include "engine/ui/nodes.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "foundation/singleton.h"
#include "game/base/ui/floating/building_floating_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/ui/layers.h"
#include "game/ui/layout/canvas_positioning_extensions.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Qel::UI {
namespace {

// Holds a Ref and not a plain pointer, so Find gives null again once the root is gone.
struct LiveRoot {
    Ref<FloatingUIRoot> Root;
};

/// Room left between a moved element and what it moved out from under, in canvas units.
constexpr float CoverMargin = 8;

} // namespace

FloatingUIRoot* FloatingUIRoot::Find()
{
    return Singleton<LiveRoot>().Root;
}

FloatingUIRoot& FloatingUIRoot::Instance()
{
    if (!Find()) {
        throw std::logic_error("The scene has no floating interface");
    }
    return *Find();
}

// The first root registers itself. While it lives, a later one destroys its own object and leaves
// the registration alone.
void FloatingUIRoot::OnCreated()
{
    if (Find()) {
        DestroyObject();
    } else {
        Singleton<LiveRoot>().Root = *this;
    }
}

void FloatingUIRoot::ShowFloatingProgressBar(SceneObject& target, std::shared_ptr<Base::BaseBuilding> building,
                                             OnLoaded<FillBarUI> onLoaded)
{
    // The setup runs after this call has returned, so it captures the shared pointer by value,
    // which keeps the building alive until then.
    Create<FillBarUI>(target, std::move(onLoaded), [this, building](FillBarUI& bar) {
        bar.Setup(building);
        // Controls that opened before the bar arrived hide it too.
        if (LastFloatingUIOpened) {
            bar.OnFloatingUIShown();
        }
    });
}

void FloatingUIRoot::ShowBuildingCombinedNotification(SceneObject& target,
                                                      OnLoaded<BuildingCombinedNotificationUI> onLoaded)
{
    ShowFloatingUI<BuildingCombinedNotificationUI>(target, std::move(onLoaded));
}

void FloatingUIRoot::ShowBuildingActionNotification(SceneObject& target, Base::BuildingNotificationType icon,
                                                    bool showLock, Ref<ClickHandler> clickHandler,
                                                    OnLoaded<BuildingActionCompletedUI> onLoaded)
{
    Create<BuildingActionCompletedUI>(target, std::move(onLoaded), [=](BuildingActionCompletedUI& bubble) {
        bubble.Setup(icon, showLock, clickHandler);
    });
}

void FloatingUIRoot::ShowBuildingLevelUI(SceneObject& target, Ref<Base::BuildingSlot> buildingSlot,
                                         Audio::AmbientType ambient, Callback<> onCollectedClicked, Callback<> onClosed,
                                         OnLoaded<BuildingSelectedFloatingUI> onLoaded)
{
    Create<BuildingSelectedFloatingUI>(target, std::move(onLoaded), [=, this](BuildingSelectedFloatingUI& panel) {
        panel.Setup(buildingSlot, onCollectedClicked, onClosed);
        AudioManager::Instance().PlayAmbient(ambient);
        // Set on arrival and not at the call, so the other methods never see a panel that is still
        // loading. The last to arrive replaces the one before.
        LastFloatingUIOpened = panel;
    });
}

// Gathers the covers as canvas rectangles, lists the moves of one or two steps that lead out of
// them, and takes the shortest that ends wholly on the canvas and clear of every cover. Each way
// of failing returns onTarget unchanged.
Vec2 FloatingUIRoot::OutFromUnderCovers(Vec2 onTarget, const Rect& extent) const
{
    const bool panelOpen = LastFloatingUIOpened && LastFloatingUIOpened->GetObject().IsActiveInHierarchy();
    if (!Canvas || (Covers.empty() && CoveringGroups.empty() && !panelOpen)) {
        return onTarget;
    }
    // The canvas is centred on zero, as onTarget is: a size of 1920 by 1080 gives -960 to 960
    // across and -540 to 540 up.
    const Vec2 half = Canvas->GetRectTransform().GetSize() / 2.0f;
    const Rect canvas = Rect::FromCorners(-half, half);
    const Rect here = extent.Moved(onTarget);
    // An element wholly off the canvas belongs to a target out of view, and a move would drag it
    // back to the edge. One that is partly on goes on to the search.
    if (!here.Overlaps(canvas)) {
        return onTarget;
    }
    const auto toCanvas = [this](const Rect& screen) {
        return Rect::FromCorners(Vec2{CanvasPositioningExtensions::ScreenToCanvasPosition(*Canvas, screen.Min())},
                                 Vec2{CanvasPositioningExtensions::ScreenToCanvasPosition(*Canvas, screen.Max())});
    };
    std::vector<Rect> covered;
    const auto cover = [&](const SceneObject& object) {
        // The margin is part of the cover from here on, so a cover from 100 to 200 blocks 92 to
        // 208, and a move out of it leaves a gap of 8.
        covered.push_back(toCanvas(PointerRouter::GetPointerBounds(object)).Expanded(CoverMargin));
    };
    // While a building's controls are open, its buttons are what a player is about to tap.
    if (panelOpen) {
        for (const Rect& button : LastFloatingUIOpened->ButtonsOnScreen()) {
            covered.push_back(toCanvas(button).Expanded(CoverMargin));
        }
    }
    for (const Ref<SceneObject>& whole : Covers) {
        // Covers are held by Ref and may have been destroyed or hidden since they were listed, so
        // each is tested every time.
        if (whole && whole->IsActiveInHierarchy()) {
            cover(*whole);
        }
    }
    for (const Ref<SceneObject>& group : CoveringGroups) {
        if (group && group->IsActiveInHierarchy()) {
            for (const auto& part : group->GetChildren()) {
                // The group is known to show by now, so the part's own flag is enough. A part
                // without a RectTransform is passed over.
                if (part->IsActive() && RectTransform::Of(*part)) {
                    cover(*part);
                }
            }
        }
    }
    const auto clear = [&](const Rect& rect) {
        return std::ranges::none_of(covered, [&](const Rect& cover) { return cover.Overlaps(rect); });
    };
    if (clear(here)) {
        return onTarget;
    }
    // Out past each side of each cover that it meets, and from there past the next one that it meets, the shortest
    // way that ends on the canvas and clear first.
    const auto movesOutOf = [](const Rect& rect, const Rect& cover) {
        // In order: left, right, down, up. With a cover from 80 to 200 across and an element from
        // 50 to 90, left is 80 - 90 = -10 and right is 200 - 50 = 150.
        return std::array<Vec2, 4>{Vec2{cover.X - rect.Max().x, 0}, Vec2{cover.Max().x - rect.X, 0},
                                   Vec2{0, cover.Y - rect.Max().y}, Vec2{0, cover.Max().y - rect.Y}};
    };
    std::vector<Vec2> moves;
    for (const Rect& cover : covered) {
        if (!cover.Overlaps(here)) {
            continue;
        }
        for (const Vec2 first : movesOutOf(here, cover)) {
            moves.push_back(first);
            const Rect there = here.Moved(first);
            // The first step may land under another cover. Only then are second steps added, and
            // there is no third.
            for (const Rect& next : covered) {
                if (next.Overlaps(there)) {
                    for (const Vec2 second : movesOutOf(there, next)) {
                        moves.push_back(first + second);
                    }
                }
            }
        }
    }
    // Length is measured straight from start to end, so steps of 30 across and 40 up count as 50
    // and come before a single step of 60. The stable sort keeps equal moves in the order they
    // were found, so the same layout gives the same answer.
    std::ranges::stable_sort(moves, {}, [](Vec2 move) { return glm::length(move); });
    for (const Vec2 move : moves) {
        const Rect there = here.Moved(move);
        if (canvas.Contains(there) && clear(there)) {
            return onTarget + move;
        }
    }
    return onTarget;
}

SceneObject* FloatingUIRoot::GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) const
{
    return LastFloatingUIOpened ? LastFloatingUIOpened->GetObjectForTutorial(stepID, highlightID) : nullptr;
}

Node BuildTemplate(FloatingUIRoot& root)
{
    // Create dereferences this canvas when an element arrives, so it has to be bound by then.
    return ScreenCanvas("FloatingUI", Layer::Floating).As(root.Canvas);
}

} // namespace Qel::UI

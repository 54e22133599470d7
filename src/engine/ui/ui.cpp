/*
 * Flattens the trees of canvases into one list, from back to front, in which each rectangle
 * carries the clip, fade and order inherited from above. Canvases keeps the known canvases and
 * hooks layout and painting into the frame. GetElements lays out the roots, walks them with
 * Collect and sorts the result, and Draw paints it. DrawInWorld sends a tree without a root canvas
 * through the same Collect and Draw.
 */
#include "engine/ui/ui.h"

#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/text.h"
#include "foundation/singleton.h"

#include <algorithm>

namespace Qel {
namespace {

Rect GetScreen()
{
    return Rect::FromCorners({0, 0}, Display::Instance().GetSize());
}

// The element is passed by value, so what one branch inherits never leaks into its siblings.
void Collect(RectTransform& box, UiElement element, std::vector<UiElement>& elements)
{
    const RectTransform::Parts& parts = box.GetParts();
    if (const Canvas* canvas = parts.Canvas) {
        // A canvas that is off takes its whole branch with it.
        if (!canvas->IsEnabled()) {
            return;
        }
        element.TakesPointer &= canvas->ReceivesPointer;
        if (canvas->OverrideSorting) {
            element.Order = canvas->SortingOrder;
            // A canvas that sorts on its own also escapes the clips above it, though not their
            // fading, greying or refusal of the pointer.
            element.Clip = GetScreen();
        }
    }
    if (const CanvasGroup* group = parts.Group; group && group->IsEnabled()) {
        element.Alpha *= std::clamp(group->GetAlpha(), 0.f, 1.f);
        element.Greyed |= group->IsGreyed();
        element.TakesPointer &= group->BlocksPointer;
    }
    if (box.DrawScale != 1) {
        // The shift keeps the centre in place: at scale 0.5 a centre at 200 moves by 100, so 200
        // maps to 100 + 100 = 200, and 240 to 220.
        const Vec3 shift(box.GetScreenRect().Center() * (1 - box.DrawScale), 0);
        element.WorldToScreen = element.WorldToScreen * Transform::From(shift, 0, Vec3(box.DrawScale));
    }
    element.Box = &box;
    // Added before its children, so that it is drawn behind them, and before the clip is narrowed,
    // so that it does not clip itself.
    elements.push_back(element);

    if (box.ClipsChildren) {
        element.Clip = element.Clip.Intersection(BoundsOf(box.GetScreenRect(), element.WorldToScreen));
    }
    RectTransform::ForEachBelow(box.GetObject(), false,
                                [&](RectTransform& child) { Collect(child, element, elements); });
}

void Draw(DrawList& list, const std::vector<UiElement>& elements)
{
    Rect clip = GetScreen();
    list.PushClip(clip.Min(), clip.Max());
    for (const UiElement& element : elements) {
        for (Graphic* graphic : element.Box->GetParts().Graphics) {
            const Color tint = graphic->GetColor().WithAlpha(graphic->GetAlpha() * element.Alpha);
            if (!graphic->IsEnabled() || tint.A <= 0) {
                continue;
            }
            // One clip is on the list's stack at a time and is swapped only when a graphic that
            // will be drawn needs another. Element clips already include those above them, so they
            // need no nesting.
            if (element.Clip != clip) {
                clip = element.Clip;
                list.PopClip();
                list.PushClip(clip.Min(), clip.Max());
            }
            const Transform& toWorld = element.Box->GetObject().GetWorldTransform();
            graphic->Draw({list, element.WorldToScreen * toWorld, element.CanvasScale,
                           element.Greyed ? tint.InGrey() : tint, element.Clip, element.Greyed});
        }
    }
    list.PopClip();
}

class Canvases : public Owner {
public:
    Canvases()
    {
        PointerRouter::Instance();
        FrameLoop::Instance().At(FramePhase::Layout).Subscribe(*this, &Ui::ForceLayout);
        // Painting goes through GetElements, which lays out once more, so changes made after the
        // layout phase still show in the same frame.
        Display::Instance().AddPainter(PaintOrder::Interface,
                                       {*this, [](DrawList& list) { Draw(list, Ui::GetElements()); }});
    }

    void Add(Canvas& canvas)
    {
        // Adding is the moment to forget canvases that have been destroyed; GetRoots skips those
        // that have gone since.
        std::erase_if(All, [](const Ref<Canvas>& known) { return !known; });
        All.emplace_back(canvas);
    }

    std::vector<Canvas*> GetRoots() const
    {
        std::vector<Canvas*> roots;
        for (Canvas* canvas : All) {
            // Nested canvases are left out because Collect reaches them through their root.
            if (canvas && canvas->GetObject().IsActiveInHierarchy() && canvas->IsRoot()) {
                roots.push_back(canvas);
            }
        }
        return roots;
    }

    size_t LastElementCount = 0;

private:
    std::vector<Ref<Canvas>> All;
};

} // namespace

void Ui::ForceLayout()
{
    for (Canvas* canvas : Singleton<Canvases>().GetRoots()) {
        // The root takes its size first, since the layout of everything below depends on it.
        canvas->FitToScreen();
        canvas->GetRectTransform().UpdateLayout();
    }
}

std::vector<UiElement> Ui::GetElements()
{
    ForceLayout();
    Canvases& canvases = Singleton<Canvases>();
    std::vector<UiElement> elements;
    // Last time's count is only a guess that saves the list from growing step by step.
    elements.reserve(canvases.LastElementCount);
    for (Canvas* canvas : canvases.GetRoots()) {
        Collect(canvas->GetRectTransform(),
                {.Clip = GetScreen(), .CanvasScale = canvas->GetScaleFactor(), .Order = canvas->SortingOrder},
                elements);
    }
    if (!std::ranges::is_sorted(elements, {}, &UiElement::Order)) {
        // It has to be stable: elements of equal order keep their tree order, children in front of
        // parents. Orders 0, 5, 0 become 0, 0, 5 with the two zeros as they were.
        std::ranges::stable_sort(elements, {}, &UiElement::Order);
    }
    canvases.LastElementCount = elements.size();
    return elements;
}

std::optional<int> Ui::SortingOrderOf(const SceneObject& object)
{
    std::optional<int> order;
    for (const SceneObject* above = &object; above; above = above->GetParent()) {
        if (const auto* canvas = above->GetComponent<Canvas>(); canvas && canvas->IsEnabled()) {
            // Overwritten on the way up, so without a canvas that sorts on its own the topmost
            // enabled one wins: order 3 under a root of 10 gives 10, as in Collect.
            order = canvas->SortingOrder;
            if (canvas->OverrideSorting) {
                return order;
            }
        }
    }
    return order;
}

bool Ui::IsShown(const SceneObject& object)
{
    for (const SceneObject* above = &object; above; above = above->GetParent()) {
        const auto* group = above->GetComponent<CanvasGroup>();
        const auto* canvas = above->GetComponent<Canvas>();
        // Each object's own flag is enough, as the walk visits all its ancestors.
        if (!above->IsActive() || (group && group->IsEnabled() && group->GetAlpha() <= 0) ||
            (canvas && !canvas->IsEnabled())) {
            return false;
        }
    }
    return true;
}

std::vector<Text*> Ui::GetVisibleTexts()
{
    std::vector<Text*> texts;
    for (const UiElement& element : GetElements()) {
        Text* text = element.Box->GetComponent<Text>();
        if (text && text->IsEnabled() && element.Alpha * text->GetAlpha() > 0 && text->GetCharacterCount() > 0 &&
            element.Clip.Overlaps(element.Box->GetScreenRect().Expanded(1))) {
            texts.push_back(text);
        }
    }
    return texts;
}

void Ui::DrawInWorld(DrawList& list, RectTransform& root, const Transform& worldToScreen, float alpha)
{
    // No root canvas fits this tree to the screen, so it takes its size from its content before
    // the layout runs.
    root.FitToContent();
    root.UpdateLayout();
    std::vector<UiElement> elements;
    Collect(root,
            {.Clip = GetScreen(),
             .WorldToScreen = worldToScreen,
             .CanvasScale = CanvasScaler::ScaleFor(GetScreen().Size()),
             .Alpha = alpha},
            elements);
    // The list is not sorted here: a nested canvas that sorts on its own escapes clipping but
    // keeps its place in the tree.
    Draw(list, elements);
}

void Ui::AddCanvas(Canvas& canvas)
{
    Singleton<Canvases>().Add(canvas);
}

} // namespace Qel

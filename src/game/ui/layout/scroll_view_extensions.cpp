/*
 * Moves a scroll view's content by the distance between a target inside it and the view, by a
 * tween or at once. Both ways force the layout first, since positions read before it could be out
 * of date.
 */
#include "game/ui/layout/scroll_view_extensions.h"

#include "engine/motion/tweens.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "foundation/timer.h"

#include <algorithm>

namespace Qel::ScrollViewExtensions {

void CenterOn(ScrollView& view, RectTransform& content, const RectTransform& target, float scrollTime,
              const RectTransform* offsetTarget)
{
    Ui::ForceLayout();
    const auto inView = [&](const RectTransform& rect) {
        return Vec2(view.GetObject().WorldToLocal(rect.GetObject().GetPosition()));
    };
    // Content at 100 and a target at -250 give 350: the content moves by 250 and carries the
    // target to 0, the view's pivot.
    Vec2 goal = inView(content) - inView(target) + (offsetTarget ? inView(*offsetTarget) : Vec2(0));

    // An axis that does not scroll stays put, and the other is then counted from the view's middle.
    for (const auto& [fixed, other] : {std::pair(Horizontal, Vertical), std::pair(Vertical, Horizontal)}) {
        if (!view.Scrolls(fixed)) {
            const float centred =
                goal[other] - (content.GetPivot()[other] - 0.5f) * view.GetViewport().GetSize()[other];
            // With a pivot of 1 and a viewport of 400, 200 is taken off; the goal then goes no
            // lower than minus the content's size delta.
            goal[other] = std::max(centred, -content.GetSizeDelta()[other]);
            goal[fixed] = content.GetAnchoredPosition()[fixed];
        }
    }
    Tweens::AnchoredMove(content, goal, scrollTime);
}

void SnapOn(ScrollView& view, const RectTransform& target)
{
    Ui::ForceLayout();
    SceneObject& content = view.GetContent().GetObject();
    // The target moves along with the content, so shifting the content by the gap between target
    // and view closes that gap.
    content.SetPosition(content.GetPosition() + view.GetObject().GetPosition() - target.GetObject().GetPosition());
}

void SnapOnWithinBounds(ScrollView& view, const RectTransform& target)
{
    SnapOn(view, target);
    Timer::NextFrame(view, [&view] { ForceWithinBounds(view); });
}

void ForceWithinBounds(ScrollView& view)
{
    view.SetNormalizedPosition(glm::clamp(view.GetNormalizedPosition(), 0.0f, 1.0f));
}

} // namespace Qel::ScrollViewExtensions

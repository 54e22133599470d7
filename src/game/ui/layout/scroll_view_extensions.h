// Moves a scroll view's content so that a chosen child is in view.
#pragma once

namespace Qel {

class RectTransform;
class ScrollView;

namespace ScrollViewExtensions {

/// Glides until the target is in the view's middle, or as far from the middle as `offsetTarget` is from the view's
/// pivot.
void CenterOn(ScrollView& view, RectTransform& content, const RectTransform& target, float scrollTime,
              const RectTransform* offsetTarget = nullptr);

/// Puts the target on the view's pivot at once, even if that leaves a gap at an end.
void SnapOn(ScrollView& view, const RectTransform& target);
/// The same, and closes the gap on the next frame.
void SnapOnWithinBounds(ScrollView& view, const RectTransform& target);
void ForceWithinBounds(ScrollView& view);

} // namespace ScrollViewExtensions
} // namespace Qel

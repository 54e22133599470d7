#include "game/ui/animations/transform_tweens.h"

#include "engine/motion/tweens.h"
#include "engine/ui/rect_transform.h"

namespace Qel::UI::Animations {
namespace {

/// Rounding alone never moves anything this far.
constexpr float LeastMove = 0.01f;

/// In the interface a place counts from the anchors, so that it stays right when the parent changes size.
Vec3 OriginOf(const SceneObject& object)
{
    const RectTransform* rect = RectTransform::Of(object);
    return rect ? Vec3(Vec2(object.GetLocalPosition()) - rect->GetAnchoredPosition(), 0) : Vec3(0);
}

Vec3 PlaceOf(const SceneObject& object)
{
    return object.GetLocalPosition() - OriginOf(object);
}

} // namespace

void AnchoredMoveTween::Show(float progress)
{
    Target->SetAnchoredPosition(Tweens::Blend(StartPos, EndPos, progress));
}

void MoveTween::Show(float progress)
{
    Target->SetLocalPosition(Tweens::Blend(StartPos, EndPos, progress));
}

void MoveInTween::OnCreated()
{
    TweenAnimation::OnCreated();
    if (Target) {
        SavePlace();
        Show(0);
    }
}

void MoveInTween::Show(float progress)
{
    // A row or column places its children after they were created, and again whenever their neighbours change.
    RectTransform* rect = RectTransform::Of(*Target);
    if (rect && rect->IsPlacedByGroup() && glm::distance(PlaceOf(*Target), ShownPos) > LeastMove) {
        SavePlace();
    }
    ShownPos = Tweens::Blend(StartingPos + Offset, StartingPos, progress);
    Target->SetLocalPosition(OriginOf(*Target) + ShownPos);
}

Tween MoveInTween::GetAnimation()
{
    if (Target && !(StartingPosSaved && SaveStartingPos)) {
        SavePlace();
    }
    return BlendTween::GetAnimation();
}

void MoveInTween::SavePlace()
{
    StartingPos = ShownPos = PlaceOf(*Target);
    StartingPosSaved = true;
}

void ScaleTween::Show(float progress)
{
    Target->SetLocalScale(Tweens::Blend(StartScale, EndScale, progress));
}

void PunchScaleTween::OnCreated()
{
    TweenAnimation::OnCreated();
    StartingScale = GetObject().GetLocalScale();
}

Tween PunchScaleTween::GetAnimation()
{
    if (!Target) {
        return {};
    }
    Target->SetLocalScale(StartingScale);
    return Eased(Tweens::PunchScale(*Target, PunchScale, Duration, PunchVibrato, PunchElasticity));
}

void PunchScaleTween::SetToFinalState()
{
    if (Target) {
        Target->SetLocalScale(StartingScale);
    }
}

} // namespace Qel::UI::Animations

/*
 * Builds tween components on a template's node through one shared helper, then sets the values
 * particular to each kind. CardEntrance combines two of them into a list held by the card's own
 * animation component.
 */
#include "game/ui/animations/add_tweens.h"

#include "engine/ui/canvas.h"
#include "game/ui/animations/gallery_ui_item_animations.h"

namespace Qel::UI::Animations {
namespace {

/// The card's entrance: from this scale, for so long.
constexpr float EntranceScale = 0.85f;
constexpr float EntranceDuration = 0.22f;

// Animation is named by the caller and Target deduced, since a fade targets a canvas group and the
// others the object. Each call adds another component, even if the node already has one of that
// kind.
template <class Animation, class Target>
Animation& Add(const Node& node, Target& target, float duration, Ease ease)
{
    Animation& animation = node.GetObject().AddComponent<Animation>();
    animation.Target = target;
    animation.Duration = duration;
    animation.EaseType = ease;
    return animation;
}

} // namespace

ScaleTween& AddScaleTween(const Node& node, float from, float to, float duration, Ease ease)
{
    auto& tween = Add<ScaleTween>(node, node.GetObject(), duration, ease);
    tween.StartScale = Vec3(from);
    tween.EndScale = Vec3(to);
    return tween;
}

FadeCanvasGroupTween& AddFadeTween(const Node& node, float from, float to, float duration, Ease ease)
{
    // An existing canvas group is reused, so the fade acts on the one the node already has.
    auto& tween = Add<FadeCanvasGroupTween>(node, node.GetObject().GetOrAddComponent<CanvasGroup>(), duration, ease);
    tween.StartAlpha = from;
    tween.EndAlpha = to;
    return tween;
}

MoveInTween& AddMoveInTween(const Node& node, Vec2 offset, float duration, Ease ease)
{
    auto& tween = Add<MoveInTween>(node, node.GetObject(), duration, ease);
    tween.Offset = Vec3(offset, 0);
    return tween;
}

PunchScaleTween& AddPunchScaleTween(const Node& node, float punch, float duration)
{
    auto& tween = Add<PunchScaleTween>(node, node.GetObject(), duration, Ease::Linear);
    tween.PunchScale = Vec3(punch);
    return tween;
}

// The component must be on the card before Get reads its list. Both tweens last 0.22, and OutBack
// carries the scale briefly past 1 before it settles.
Node CardEntrance(Node card, Ref<GalleryUIItemAnimations>& field)
{
    card.With<GalleryUIItemAnimations>().As(field);
    TweenAnimationsList& entrance = card.Get<GalleryUIItemAnimations>().OnAppearTweens;
    entrance.Add(AddScaleTween(card, EntranceScale, 1, EntranceDuration, Ease::OutBack));
    entrance.Add(AddFadeTween(card, 0, 1, EntranceDuration));
    return card;
}

} // namespace Qel::UI::Animations

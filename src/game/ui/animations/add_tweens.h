// Shorthands with which templates give a node the usual tween components.
//
//     popup.OnShowTweens.Add(AddScaleTween(dialog, 0.85f, 1, 0.22f, Ease::OutBack));
//
// Each adds a new component that targets the node itself. It starts when enabled, unless a list takes it over.
#pragma once

#include "engine/scene/node.h"
#include "game/ui/animations/color_tweens.h"
#include "game/ui/animations/transform_tweens.h"

namespace Qel::UI::Animations {

ScaleTween& AddScaleTween(const Node& node, float from, float to, float duration, Ease ease = Ease::OutQuad);
/// Fades the whole branch, through a canvas group.
FadeCanvasGroupTween& AddFadeTween(const Node& node, float from, float to, float duration, Ease ease = Ease::OutQuad);
MoveInTween& AddMoveInTween(const Node& node, Vec2 offset, float duration, Ease ease = Ease::OutQuad);
PunchScaleTween& AddPunchScaleTween(const Node& node, float punch, float duration);

class GalleryUIItemAnimations;

/// The entrance of a card in a row or a grid: it grows in from a little smaller as it fades in. `field` gets the
/// animations that hold it, with which the row gives each card its turn.
Node CardEntrance(Node card, Ref<GalleryUIItemAnimations>& field);

} // namespace Qel::UI::Animations

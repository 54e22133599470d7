/*
 * Applies a locked or unlocked look to one property of a target: alpha, colour, material, active
 * state, position or size. Calls enter through SetLocked, which records the flag and then runs the
 * ShowLocked of the concrete class. Most of these simply write one of two stored values, so
 * repeating a call is harmless. The tweened ones ignore a repeated flag, and otherwise go to the
 * new state at once or over TransitionTime.
 */
#include "game/ui/widgets/lockable.h"

#include "engine/motion/tweens.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/widgets/generic_button.h"

#include <utility>

namespace Qel::UI {

void LockableUIGroup::ShowLocked(bool isLocked)
{
    for (const Ref<LockableUIItem>& child : Children) {
        // Goes through SetLocked, not ShowLocked, so that each child's IsLocked agrees with the
        // group. A child may itself be a group. The entries are not checked for null.
        child->SetLocked(isLocked);
    }
}

void ChangeAlphaOnLockUIItem::ShowLocked(bool isLocked)
{
    OrOwn(Target).SetAlpha(isLocked ? LockedAlpha : UnlockedAlpha);
}

void ChangeColorOnLockUIItem::ShowLocked(bool isLocked)
{
    OrOwn(Target).SetColor(isLocked ? LockedColor : UnlockedColor);
}

void ChangeMaterialOnLockUIItem::ShowLocked(bool isLocked)
{
    // Target is held as a Graphic, but Effect belongs to Image. The cast is to a reference, so a
    // graphic of another kind throws std::bad_cast.
    dynamic_cast<Image&>(OrOwn(Target)).Effect = isLocked ? LockedMaterial : UnlockedMaterial;
}

void ChangeCanvasAlphaOnLockUIItem::ShowLocked(bool isLocked)
{
    OrOwn(CanvasGroup).SetAlpha(isLocked ? LockedAlpha : UnlockedAlpha);
}

void ChangeTextMaterialOnLockUIItem::ShowLocked(bool isLocked)
{
    OrOwn(Target).SetFontMaterial(isLocked ? LockedMaterial : UnlockedMaterial);
}

void ChangeFontOnLockUIItem::ShowLocked(bool isLocked)
{
    OrOwn(Text).SetFontMaterial(isLocked ? LockedFont : UnlockedFont);
}

void ChangeGenericButtonTextColorOnLockUIItem::ShowLocked(bool isLocked)
{
    // Index picks which of the button's texts takes the colours.
    OrOwn(Button).UpdateTextColors(isLocked ? LockedColors : UnlockedColors, Index);
}

void SwitchOnLockUIItem::ShowLocked(bool isLocked)
{
    // Each side is checked by itself, and an empty Target does not fall back to the component's
    // own object as it does elsewhere: that would switch off the piece itself.
    if (LockedSubstitute) {
        LockedSubstitute->SetActive(isLocked);
    }
    if (Target) {
        Target->SetActive(!isLocked);
    }
}

void TweenLockableUIItem::ShowLocked(bool isLocked)
{
    // Stores the new flag and compares the old one in a single step. Shown starts false, so a
    // first SetLocked(false) changes nothing, and a second SetLocked(true) does not start the
    // movement again.
    if (std::exchange(Shown, isLocked) == isLocked) {
        return;
    }
    const Vec3 state = isLocked ? LockedState() : UnlockedState();
    if (IsInstant) {
        SetStateToTarget(state);
    } else {
        TweenStateToTarget(state, TransitionTime);
    }
}

RectTransform* TweenLockableUIItem::RectTarget() const
{
    return RectTransform::Of(Target ? *Target : GetObject());
}

void TweenLockableUIItem::SetStateToTarget(Vec3 state) const
{
    HandleSetTarget(state, Target ? *Target : GetObject());
}

void TweenLockableUIItem::TweenStateToTarget(Vec3 state, float duration)
{
    HandleTweenTarget(state, Target ? *Target : GetObject(), duration);
}

void TweenLockableUIItem::HandleTweenTarget(Vec3 state, const Ref<SceneObject>& targetTransform, float duration)
{
    // The start is read once, when the tween is made, so a change of mind halfway sets out from
    // where the target stands. From 0 to 10, a progress of 0.25 gives 2.5. The reference is
    // captured by copy because the parameter may be a temporary.
    const auto show = [this, targetTransform, from = GetState(*targetTransform), state](float progress) {
        // The target can be destroyed before the tween ends, so it is checked at every step.
        if (targetTransform) {
            HandleSetTarget(glm::mix(from, state, progress), *targetTransform);
        }
    };
    Tweens::Value(*this, 0, 1, duration, show);
}

Vec3 MoveOnLockUIItem::GetState(SceneObject& targetTransform) const
{
    const RectTransform* rect = RectTarget();
    // Must choose the same property as HandleSetTarget, or the tween would start from a value in
    // other coordinates. An anchored position has two axes, so z is filled with 0 here and dropped
    // on writing.
    return rect && !ForceLocalPosition ? Vec3(rect->GetAnchoredPosition(), 0) : targetTransform.GetLocalPosition();
}

void MoveOnLockUIItem::HandleSetTarget(Vec3 state, SceneObject& targetTransform) const
{
    if (RectTransform* rect = RectTarget(); rect && !ForceLocalPosition) {
        rect->SetAnchoredPosition(Vec2(state));
    } else {
        targetTransform.SetLocalPosition(state);
    }
}

Vec3 ResizeOnLockUIItem::GetState(SceneObject& targetTransform) const
{
    const RectTransform* rect = RectTarget();
    // The states are size deltas for a rectangle and scale factors for a plain object, so the same
    // numbers mean different things on each. HandleSetTarget makes the same choice.
    return rect ? Vec3(rect->GetSizeDelta(), 0) : targetTransform.GetLocalScale();
}

void ResizeOnLockUIItem::HandleSetTarget(Vec3 state, SceneObject& targetTransform) const
{
    if (RectTransform* rect = RectTarget()) {
        rect->SetSizeDelta(Vec2(state));
    } else {
        targetTransform.SetLocalScale(state);
    }
}

void WithCostLockLook(Node& price, Ref<LockableUIItem>& colorSwitcher, Ref<LockableUIItem>& materialSwitcher)
{
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    price.With<ChangeColorOnLockUIItem>([&](ChangeColorOnLockUIItem& colour) {
        colour.UnlockedColor = settings.ColorSettings.CostColorNormalWhite.NormalColor;
        colour.LockedColor = settings.ColorSettings.CostColorCantAfford.NormalColor;
    });
    price.With<ChangeTextMaterialOnLockUIItem>([&](ChangeTextMaterialOnLockUIItem& finish) {
        // The argument tells whether the cost can be paid: true gives the unlocked finish, false
        // the locked one.
        finish.UnlockedMaterial = settings.FontSettings.GetCostFontMaterial(true);
        finish.LockedMaterial = settings.FontSettings.GetCostFontMaterial(false);
    });
    // Taken only after both components have been added. Nothing here calls SetLocked, so the price
    // keeps the look it was built with until the owner does.
    colorSwitcher = price.Get<ChangeColorOnLockUIItem>();
    materialSwitcher = price.Get<ChangeTextMaterialOnLockUIItem>();
}

} // namespace Qel::UI

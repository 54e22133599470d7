// Components that give a piece of the interface a locked and an unlocked look. A screen sets the one flag.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "game/ui/widgets/generic_button_colors.h"

#include <string>
#include <vector>

namespace Qel {
class CanvasGroup;
class Node;
class RectTransform;
class Graphic;
class Text;
} // namespace Qel

namespace Qel::UI {

class GenericButton;

/// One whose target is left empty acts on its own object: `Icon(art).With<ChangeMaterialOnLockUIItem>()`.
class LockableUIItem : public Component {
public:
    /// Gives the piece the look, and keeps which it has.
    void SetLocked(bool isLocked)
    {
        Locked = isLocked;
        ShowLocked(isLocked);
    }
    /// The look last given; a piece never set counts as unlocked, as its template must look.
    bool IsLocked() const { return Locked; }

protected:
    virtual void ShowLocked(bool isLocked) = 0;

    template <class T>
    T& OrOwn(const Ref<T>& target) const
    {
        return target ? *target : GetObject().RequireComponent<T>();
    }

private:
    bool Locked = false;
};

class LockableUIGroup : public LockableUIItem {
public:
    std::vector<Ref<LockableUIItem>> Children;

protected:
    void ShowLocked(bool isLocked) override;
};

class ChangeGraphicOnLockUIItem : public LockableUIItem {
public:
    Ref<Graphic> Target;
};

class ChangeAlphaOnLockUIItem : public ChangeGraphicOnLockUIItem {
public:
    float UnlockedAlpha = 1;
    float LockedAlpha = 0.5f;

protected:
    void ShowLocked(bool isLocked) override;
};

class ChangeColorOnLockUIItem : public ChangeGraphicOnLockUIItem {
public:
    Color UnlockedColor;
    Color LockedColor;

protected:
    void ShowLocked(bool isLocked) override;
};

/// For an Image.
class ChangeMaterialOnLockUIItem : public ChangeGraphicOnLockUIItem {
public:
    SpriteEffect UnlockedMaterial = SpriteEffect::None;
    SpriteEffect LockedMaterial = SpriteEffect::Grey;

protected:
    void ShowLocked(bool isLocked) override;
};

class ChangeCanvasAlphaOnLockUIItem : public LockableUIItem {
public:
    Ref<Qel::CanvasGroup> CanvasGroup;
    float UnlockedAlpha = 1;
    float LockedAlpha = 0.5f;

protected:
    void ShowLocked(bool isLocked) override;
};

class ChangeTextMaterialOnLockUIItem : public LockableUIItem {
public:
    Ref<Text> Target;
    /// Names of font materials.
    std::string UnlockedMaterial;
    std::string LockedMaterial;

protected:
    void ShowLocked(bool isLocked) override;
};

/// A text's font is its font material: gives the text one finish when locked and another when not.
class ChangeFontOnLockUIItem : public LockableUIItem {
public:
    Ref<Qel::Text> Text;
    /// Names of font materials.
    std::string UnlockedFont;
    std::string LockedFont;

protected:
    void ShowLocked(bool isLocked) override;
};

/// A text has one material, which it never alters, so its preset and its own material are the same thing.
using ChangeTextMaterialPresetOnLockUIItem = ChangeTextMaterialOnLockUIItem;

class ChangeGenericButtonTextColorOnLockUIItem : public LockableUIItem {
public:
    Ref<GenericButton> Button;
    GenericButtonColors UnlockedColors;
    GenericButtonColors LockedColors;
    std::size_t Index = 0;

protected:
    void ShowLocked(bool isLocked) override;
};

/// Shows one object in place of another. Either may be absent.
class SwitchOnLockUIItem : public LockableUIItem {
public:
    Ref<SceneObject> Target;
    Ref<SceneObject> LockedSubstitute;

protected:
    void ShowLocked(bool isLocked) override;
};

/// Acts only on a change, and counts as unlocked at first: the template must look so.
class TweenLockableUIItem : public LockableUIItem {
public:
    Ref<SceneObject> Target;
    float TransitionTime = 0.25f;
    bool IsInstant = false;

protected:
    void ShowLocked(bool isLocked) override;
    virtual Vec3 LockedState() const = 0;
    virtual Vec3 UnlockedState() const = 0;
    /// The target as a rectangle; null for a plain object.
    RectTransform* RectTarget() const;
    /// The property that changes.
    virtual Vec3 GetState(SceneObject& targetTransform) const = 0;
    virtual void HandleSetTarget(Vec3 state, SceneObject& targetTransform) const = 0;

private:
    void SetStateToTarget(Vec3 state) const;
    void TweenStateToTarget(Vec3 state, float duration);
    /// Every member moves from where its target stands to the state through its own HandleSetTarget.
    void HandleTweenTarget(Vec3 state, const Ref<SceneObject>& targetTransform, float duration);

    bool Shown = false;
};

/// Moves a rectangle by its anchored position, and anything else by its local one.
class MoveOnLockUIItem : public TweenLockableUIItem {
public:
    Vec3 UnlockedPosition{0};
    Vec3 LockedPosition{0};
    /// When set, its local position is the locked one.
    Ref<SceneObject> TweenTarget;
    bool ForceLocalPosition = false;

protected:
    Vec3 LockedState() const override { return TweenTarget ? TweenTarget->GetLocalPosition() : LockedPosition; }
    Vec3 UnlockedState() const override { return UnlockedPosition; }
    Vec3 GetState(SceneObject& targetTransform) const override;
    void HandleSetTarget(Vec3 state, SceneObject& targetTransform) const override;
};

/// Changes the size of a rectangle, and the scale of anything else.
class ResizeOnLockUIItem : public TweenLockableUIItem {
public:
    Vec3 UnlockedSize{1};
    Vec3 LockedSize{1};

protected:
    Vec3 LockedState() const override { return LockedSize; }
    Vec3 UnlockedState() const override { return UnlockedSize; }
    Vec3 GetState(SceneObject& targetTransform) const override;
    void HandleSetTarget(Vec3 state, SceneObject& targetTransform) const override;
};

/// Gives a price text the theme's look of a cost out of reach while its switchers are locked, and of one that can be
/// paid while not: one switcher for its colour, one for its finish.
void WithCostLockLook(Node& price, Ref<LockableUIItem>& colorSwitcher, Ref<LockableUIItem>& materialSwitcher);

} // namespace Qel::UI

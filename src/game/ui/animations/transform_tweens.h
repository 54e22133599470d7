// The tween components that move and scale things.
#pragma once

#include "game/ui/animations/tween_animation.h"

namespace Qel {
class RectTransform;
}

namespace Qel::UI::Animations {

class AnchoredMoveTween : public BlendTween {
public:
    Ref<RectTransform> Target;
    Vec2 StartPos{0, 0};
    Vec2 EndPos{0, 0};

private:
    bool HasTarget() const override { return Target; }
    void Show(float progress) override;
};

/// Between two local positions.
class MoveTween : public BlendTween {
public:
    Ref<SceneObject> Target;
    Vec3 StartPos{0, 0, 0};
    Vec3 EndPos{0, 0, 0};

private:
    bool HasTarget() const override { return Target; }
    void Show(float progress) override;
};

/// Slides the target to its own place from `Offset` away.
class MoveInTween : public BlendTween {
public:
    /// When false, its place is wherever it stands at each start.
    bool SaveStartingPos = true;
    Ref<SceneObject> Target;
    Vec3 Offset{0, 0, 0};

    void OnCreated() override;

private:
    bool HasTarget() const override { return Target && StartingPosSaved; }
    void Show(float progress) override;
    Qel::Tween GetAnimation() override;

    void SavePlace();

    bool StartingPosSaved = false;
    Vec3 StartingPos{0, 0, 0};
    /// Where this last put the target.
    Vec3 ShownPos{0, 0, 0};
};

class ScaleTween : public BlendTween {
public:
    Ref<SceneObject> Target;
    Vec3 StartScale{0, 0, 0};
    Vec3 EndScale{1, 1, 1};

private:
    bool HasTarget() const override { return Target; }
    void Show(float progress) override;
};

/// Springs about the scale that the component's own object had when it was created. A reset only stops it.
class PunchScaleTween : public TweenAnimation {
public:
    Ref<SceneObject> Target;
    Vec3 PunchScale{0, 0, 0};
    int PunchVibrato = 10;
    float PunchElasticity = 1;

    void OnCreated() override;

private:
    Qel::Tween GetAnimation() override;
    void SetToFinalState() override;

    Vec3 StartingScale{1, 1, 1};
};

} // namespace Qel::UI::Animations

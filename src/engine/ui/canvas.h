// The surface that interface objects live on, and the components that act on a whole branch of it.
#pragma once

#include "engine/ui/ui_component.h"

#include <optional>

namespace Qel {

/// The topmost canvas of a tree covers the screen. One that lies within another only changes the sorting or the input
/// of its branch.
class Canvas : public UiComponent {
public:
    /// Higher orders are drawn over lower ones, across all canvases; within one order, the trees' own order holds.
    int SortingOrder = 0;
    /// Makes an inner canvas use its own order. Its branch is then no longer clipped by what lies above it.
    bool OverrideSorting = false;
    /// Switched off, the whole branch lets the pointer through.
    bool ReceivesPointer = true;

    bool IsRoot() const;
    Canvas& GetRoot();
    /// Screen pixels for each unit.
    float GetScaleFactor();

    /// Gives a root canvas the size of the screen. It is kept up by itself.
    void FitToScreen();

    void OnCreated() override;
};

/// Sets the scale of the root canvas beside it. A canvas without one behaves as with the defaults.
class CanvasScaler : public Component {
public:
    static constexpr Vec2 DefaultReferenceSize{1920, 1080};

    /// 0 keeps the reference width and 1 the reference height. Without a value, at least the whole reference size
    /// shows.
    std::optional<float> GetMatchWidthOrHeight() const { return Match; }
    void SetMatchWidthOrHeight(std::optional<float> match) { Match = match; }

    static float ScaleFor(Vec2 screen, Vec2 reference = DefaultReferenceSize, std::optional<float> match = {});

    Vec2 ReferenceSize = DefaultReferenceSize;

private:
    std::optional<float> Match;
};

/// Fades a branch, draws it in greys, greys out its buttons or lets the pointer through it. Groups within groups add
/// up.
class CanvasGroup : public UiComponent {
public:
    float GetAlpha() const { return Alpha; }
    void SetAlpha(float alpha) { Alpha = alpha; }

    /// Drawn in greys, as what a control shows while it cannot be used: no colour of its own tells of it.
    bool IsGreyed() const { return Greyed; }
    void SetGreyed(bool greyed) { Greyed = greyed; }

    bool IsInteractable() const { return Interactable; }
    void SetInteractable(bool interactable);

    /// A branch that is faded out still takes the pointer until this is switched off.
    bool BlocksPointer = true;

private:
    float Alpha = 1;
    bool Greyed = false;
    bool Interactable = true;
};

/// Keeps its rectangle clear of notches and system bars. Its parent is expected to cover the screen. It lays itself
/// out when it is made; after a change of the device, UpdateSafePaddingOnDeviceChange beside it does it again once
/// the change has settled.
class SafeAreaPadding : public UiComponent {
public:
    void UpdateLayout();

    void OnCreated() override;
};

} // namespace Qel

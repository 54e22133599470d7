// The surface that the game is shown on: its size, and who paints it.
#pragma once

#include "foundation/callback.h"
#include "foundation/geometry.h"
#include "foundation/signal.h"

#include <vector>

namespace Qel {

class DrawList;

/// Painters with a lower order paint first.
namespace PaintOrder {
constexpr int World = 0;
constexpr int Interface = 100;
} // namespace PaintOrder

/// The pixels along each edge that a notch or a system bar may cover.
struct SafeInsets {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    bool operator==(const SafeInsets&) const = default;
};

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

/// Nothing is ever marked as needing a redraw: each shown frame is painted into a list afresh, and a list that equals
/// the last one is not drawn. Painting happens only when a picture is wanted, so it must not change the game.
class Display {
public:
    static Display& Instance();

    /// In pixels, whatever their density.
    Vec2 GetSize() const { return Size; }
    void SetSize(Vec2 size);
    /// Pixels for each point of the desktop: 2 on a double-density screen.
    float GetDensity() const { return Density; }
    void SetDensity(float density);
    SafeInsets GetSafeInsets() const { return Insets; }
    void SetSafeInsets(SafeInsets insets);
    /// A desktop never turns by itself.
    DeviceOrientation GetOrientation() const { return Orientation; }
    void SetOrientation(DeviceOrientation orientation) { Orientation = orientation; }

    /// The size, the density or the insets changed.
    Signal<> Changed;

    /// The painter stays for as long as the callback's owner.
    void AddPainter(int order, Callback<DrawList&> paint);
    /// Empties the list and has every painter fill it.
    void Paint(DrawList& list);

    /// Some picture of the last frame that the window drew, in sight or under something that covers it, was still
    /// being made. Never so where no window draws the frames, as in a game driven without one, which draws only the
    /// pictures asked of it, each whole.
    bool IsArtOnItsWay() const { return ArtOnItsWay; }
    /// The window holds a frame that the game has moved on from, since the pictures of the one that it would show now
    /// are still being made: what the player sees there, and acts on, is no longer what the game has. Never so where
    /// no window draws the frames.
    bool IsShownFrameHeld() const { return ShownFrameHeld; }
    /// For the window's presenter.
    void SetArtOnItsWay(bool onItsWay) { ArtOnItsWay = onItsWay; }
    void SetShownFrameHeld(bool held) { ShownFrameHeld = held; }

private:
    struct Painter {
        int Order;
        Callback<DrawList&> Paint;
    };

    Vec2 Size{1920, 1080};
    float Density = 1;
    SafeInsets Insets;
    DeviceOrientation Orientation = DeviceOrientation::LandscapeLeft;
    std::vector<Painter> Painters;
    bool ArtOnItsWay = false;
    bool ShownFrameHeld = false;
};

} // namespace Qel

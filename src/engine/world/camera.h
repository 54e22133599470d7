// The eye on the world. FlatCamera and GroundCamera are its two kinds.
#pragma once

#include "engine/scene/component.h"
#include "engine/world/world_view.h"
#include "foundation/color.h"

#include <limits>
#include <memory>

namespace Qel {

class DrawList;
class Texture;
class WorldElement;

/// The main camera draws the whole world, over the whole screen and under the interface. A disabled camera draws
/// nothing but still converts points. Viewport points run from (0, 0) at the bottom left to (1, 1).
class Camera : public Component {
public:
    /// Shown where nothing else is.
    Color Background = Color::Black();
    /// What lies deeper than this (its world z) is out of sight: neither drawn nor picked.
    float FarDepth = std::numeric_limits<float>::infinity();

    /// The newest camera that is enabled, or else the newest; null when there is none.
    static Camera* Main();

    virtual WorldView GetView() const = 0;

    Vec2 WorldToScreenPoint(Vec3 point) const { return GetView().ToScreen(point); }
    Vec2 WorldToViewportPoint(Vec3 point) const;
    /// These two give a point on the ground, or for a flat camera in the plane z = 0.
    Vec3 ScreenToWorldPoint(Vec2 point) const { return GetView().ToWorld(point); }
    Vec3 ViewportToWorldPoint(Vec2 point) const;

    bool Sees(const WorldElement& element) const;
    void Paint(DrawList& list) const;
    /// A still of what it sees now, the size of the screen.
    std::shared_ptr<const Texture> TakeSnapshot() const;

    void OnCreated() override;
};

} // namespace Qel

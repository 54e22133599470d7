// Finds where on a canvas a point of the world or of the screen lies.
#pragma once

#include "foundation/geometry.h"

namespace Qel {

class Camera;
class Canvas;

/// The results are in the canvas's units, from its centre.
namespace CanvasPositioningExtensions {

Vec3 ViewportToCanvasPosition(const Canvas& canvas, Vec2 viewportPoint);
/// Through the main camera unless another is given; throws when there is none.
Vec3 WorldToCanvasPosition(const Canvas& canvas, Vec3 worldPoint, const Camera* camera = nullptr);
Vec3 ScreenToCanvasPosition(const Canvas& canvas, Vec2 screenPoint);

} // namespace CanvasPositioningExtensions
} // namespace Qel

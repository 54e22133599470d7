// The interface as a whole: it lays out and draws every canvas, and knows what is where on the screen.
#pragma once

#include "engine/ui/rect_transform.h"

#include <optional>
#include <vector>

namespace Qel {

class DrawList;
class SceneObject;
class Text;

/// One active rectangle, with what it inherits from those above it.
struct UiElement {
    RectTransform* Box = nullptr;
    Rect Clip; ///< In screen pixels.
    Transform WorldToScreen;
    float CanvasScale = 1;
    float Alpha = 1;
    /// A group above it draws its branch in greys.
    bool Greyed = false;
    int Order = 0;
    bool TakesPointer = true;
};

namespace Ui {

/// Brings every rectangle up to date now, for code that reads a position or size which it has just changed.
void ForceLayout();

/// Every active rectangle, from the back to the front. The list is good until the next change to a scene.
std::vector<UiElement> GetElements();

/// The object and all above it are active, no group above it has faded it out, and its canvas is on.
bool IsShown(const SceneObject& object);

/// The sorting order that the object is drawn in: that of the nearest canvas above it that sorts on its own, else its
/// root canvas's; none for an object on no canvas, such as one in the world.
std::optional<int> SortingOrderOf(const SceneObject& object);

/// The texts that are not empty, faded out or clipped away, from the back to the front.
std::vector<Text*> GetVisibleTexts();

/// Draws a tree that lies in the world rather than on a canvas, laying it out first.
void DrawInWorld(DrawList& list, RectTransform& root, const Transform& worldToScreen, float alpha);

/// Canvases announce themselves.
void AddCanvas(Canvas& canvas);

} // namespace Ui
} // namespace Qel

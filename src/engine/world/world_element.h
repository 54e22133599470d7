// The bases of what is drawn or tapped in the world, and the order in which it lies.
#pragma once

#include "engine/scene/component.h"
#include "foundation/color.h"

#include <vector>

namespace Qel {

class DrawList;
struct WorldView;

/// From back to front.
enum class SortingLayer { Background, Ground, Default, Effects, Foreground, Overlay };

/// Elements lie in front of one another by layer, then by order, then by depth (the lesser z in front), and last as
/// they stood in the tree when they were enabled or moved to their parent.
class WorldElement : public Component {
public:
    SortingLayer Layer = SortingLayer::Default;
    int Order = 0;

    /// Every element that is active and enabled.
    static std::vector<WorldElement*> BackToFront();

    void OnEnabled() override;
    void OnParentChanged() override;
};

class WorldRenderer : public WorldElement {
public:
    Color GetColor() const { return OwnColor; }
    void SetColor(Color color) { OwnColor = color; }
    float GetAlpha() const { return OwnColor.A; }
    void SetAlpha(float alpha) { OwnColor.A = alpha; }

    virtual void Draw(DrawList& list, const WorldView& view) const = 0;

protected:
    /// From art pixels around the object to the screen.
    Transform PixelsToScreen(const WorldView& view) const;

private:
    Color OwnColor;
};

} // namespace Qel

// Shows the skeleton or particle system of its object in the world.
#pragma once

#include "engine/motion/figure.h"
#include "engine/world/world_element.h"
#include "engine/world/world_view.h"

namespace Qel {

class FigureRenderer : public WorldRenderer {
public:
    SpriteEffect Effect = SpriteEffect::None;

    void OnCreated() override { Shown = GetObject().RequireComponent<Figure>(); }

    void Draw(DrawList& list, const WorldView& view) const override
    {
        Shown->Draw(list, {PixelsToScreen(view), ArtPixelsPerUnit, GetColor(), Effect});
    }

private:
    Ref<Figure> Shown;
};

} // namespace Qel

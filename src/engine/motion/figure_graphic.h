// Shows skeletons and particle systems in the interface.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "engine/ui/graphic.h"

#include <string_view>

namespace Qel {

class Figure;
struct ParticleSettings;

/// Draws the figure of its object. A skeleton wants the size of its canvas and is fitted into the rectangle it gets;
/// particles want no room and start from the rectangle's middle.
class FigureGraphic : public Graphic {
public:
    SpriteEffect Effect = SpriteEffect::None;

    Extent MeasureWidth() override;
    Extent MeasureHeight(float width) override;
    void Draw(const DrawContext& context) override;

private:
    const Figure& GetFigure() const;
};

/// An object with a Skeleton of the rig at `address` ("rigs/chest").
Node UiSkeleton(std::string_view address);
/// An object with a ParticleSystem, anchored to the middle of its parent.
Node UiParticles(const ParticleSettings& settings);

} // namespace Qel

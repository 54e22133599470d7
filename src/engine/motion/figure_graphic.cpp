/*
 * Measures and draws the Figure on the same object, using one scale for both axes so that its
 * frame keeps its proportions inside the rectangle. An empty frame means a scale of 1 around the
 * rectangle's middle. The two builders at the end pair this graphic with a skeleton or a particle
 * system.
 */
#include "engine/motion/figure_graphic.h"

#include "engine/motion/particle_system.h"
#include "engine/motion/skeleton.h"
#include "engine/ui/nodes.h"

#include <algorithm>

namespace Qel {
namespace {

Extent Shrinkable(float size)
{
    return {.Snug = size, .Preferred = size};
}

} // namespace

Extent FigureGraphic::MeasureWidth()
{
    const Rect frame = GetFigure().GetFrame();
    const std::optional<float> height = GetRectTransform().GetHints().Size[Vertical];
    // A hinted height sets the width: a frame of 200 by 100 at height 50 asks for 100.
    return Shrinkable(height && !frame.IsEmpty() ? *height * frame.Width / frame.Height : frame.Width);
}

Extent FigureGraphic::MeasureHeight(float width)
{
    const Rect frame = GetFigure().GetFrame();
    // Without a hinted width the figure may shrink but does not grow past its frame.
    const float shownWidth = GetRectTransform().GetHints().Size[Horizontal] ? width : std::min(width, frame.Width);
    return Shrinkable(frame.IsEmpty() ? 0 : shownWidth * frame.Height / frame.Width);
}

void FigureGraphic::Draw(const DrawContext& context)
{
    const Rect area = GetRectTransform().GetRect();
    const Rect frame = GetFigure().GetFrame();
    const float scale = frame.IsEmpty() ? 1 : std::min(area.Width / frame.Width, area.Height / frame.Height);
    // An area without width or height would make 1 / scale below divide by zero.
    if (scale > 0) {
        // Subtracting the scaled centre of the frame puts that centre on the area's.
        const Transform fit = Transform::From(Vec3(area.Center() - frame.Center() * scale, 0), 0, Vec3(scale));
        GetFigure().Draw(context.List,
                         {context.ToScreen * fit, 1 / scale, context.Tint, EffectWhenGreyed(Effect, context.Greyed)});
    }
}

const Figure& FigureGraphic::GetFigure() const
{
    return GetObject().RequireComponent<Figure>();
}

Node UiSkeleton(std::string_view address)
{
    return Box("Skeleton")
        .With<Skeleton>([&](Skeleton& skeleton) { skeleton.SetRig(Rig::Load(address)); })
        .With<FigureGraphic>();
}

Node UiParticles(const ParticleSettings& settings)
{
    return Box("Particles")
        .With<ParticleSystem>([&](ParticleSystem& system) { system.Settings = settings; })
        .With<FigureGraphic>()
        .Anchor(Align::Center);
}

} // namespace Qel

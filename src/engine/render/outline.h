// An outline is a picture's silhouette, drawn behind it several times in a ring.
#pragma once

#include "foundation/color.h"
#include "foundation/geometry.h"

#include <array>
#include <cmath>

namespace Qel::Outline {

constexpr int Copies = 12;

inline std::array<Vec2, Copies> Offsets(float width)
{
    std::array<Vec2, Copies> offsets;
    for (int i = 0; i < Copies; ++i) {
        const float angle = glm::radians(360.0f * static_cast<float>(i) / Copies);
        offsets[i] = Vec2(std::cos(angle), std::sin(angle)) * width;
    }
    return offsets;
}

/// The copies pile up behind the picture, so they must fade well ahead of it.
inline Color Faded(Color outline, float pictureAlpha)
{
    return outline.WithAlpha(outline.A * std::pow(pictureAlpha, Copies / 2.0f));
}

} // namespace Qel::Outline

// How light a picture is where something is drawn: legibility is a matter of how far apart two lightnesses lie.
#pragma once

#include "engine/render/texture.h"
#include "foundation/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qel::Testing {

/// The lightness of an opaque pixel as the eye weighs its channels, from 0 (black) to 1 (white).
inline float LightnessOf(std::uint32_t pixel)
{
    const auto channel = [pixel](int shift) {
        const float value = static_cast<float>(pixel >> shift & 0xFF) / 255;
        return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(16) + 0.7152f * channel(8) + 0.0722f * channel(0);
}

/// How far apart two lightnesses stand: 1 when they are the same, 21 for black on white; 3 reads as large type.
inline float Contrast(float one, float other)
{
    return (std::max(one, other) + 0.05f) / (std::min(one, other) + 0.05f);
}

/// The lightnesses within a rectangle of the screen (y up), from the darkest to the lightest.
inline std::vector<float> LightnessesIn(const Bitmap& picture, const Rect& area)
{
    std::vector<float> lightness;
    const Rect within =
        area.Intersection({0, 0, static_cast<float>(picture.Width), static_cast<float>(picture.Height)});
    for (int y = static_cast<int>(within.Y); y < static_cast<int>(within.Max().y); ++y) {
        for (int x = static_cast<int>(within.X); x < static_cast<int>(within.Max().x); ++x) {
            lightness.push_back(LightnessOf(picture.At(x, picture.Height - 1 - y)));
        }
    }
    std::ranges::sort(lightness);
    return lightness;
}

/// The lightness that this share of the rectangle lies below.
inline float LightnessAt(const std::vector<float>& sorted, float share)
{
    return sorted.empty() ? 0.0f : sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(share * sorted.size()))];
}

/// How much the lightest of the words stand out from what most of their box shows: light words on a dark ground.
inline float ContrastOfLightWords(const Bitmap& picture, const Rect& box)
{
    const std::vector<float> lightness = LightnessesIn(picture, box);
    return Contrast(LightnessAt(lightness, 0.98f), LightnessAt(lightness, 0.5f));
}

} // namespace Qel::Testing

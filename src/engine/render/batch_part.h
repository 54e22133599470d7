// What a batch shows of its picture, for a raster that holds only part of a large sprite.
#pragma once

#include "engine/render/draw_list.h"

#include <optional>
#include <vector>

namespace Qel {

/// The box of the picture that the batch's triangles show within its clip, or nothing when they show none of it.
std::optional<UvRect> ShownPart(const DrawList& list, const DrawList::Batch& batch);

/// The batch's triangles cut to what they show of a part of the picture, with its coordinates made to run across that
/// part, or across the share `filled` of the texture from its top left: how a raster of the part draws them. Replaces
/// what the vectors held.
void CutToPart(const DrawList& list, const DrawList::Batch& batch, const UvRect& part,
               std::vector<DrawList::DeviceVertex>& vertices, std::vector<int>& indices, Vec2 filled = {1, 1});

} // namespace Qel

// Writes pictures to disk.
#pragma once

#include "engine/render/texture.h"

#include <filesystem>

namespace Qel {

/// Makes the folders on the way. Throws when the file cannot be written.
void WritePng(const Bitmap& picture, const std::filesystem::path& file);

} // namespace Qel

// The game's scenes, and the templates that content names by address.
#pragma once

#include <string_view>

namespace Qel {

class Catalogue;

constexpr std::string_view FirstScene = "BootScene";

void AddScenes(Catalogue& catalogue);

} // namespace Qel

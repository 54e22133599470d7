// The content folder: the game's art, sounds, settings and tables on disk.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Qel {

/// An asset is missing or cannot be read.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Paths are relative to the folder, such as "sound/ui/tap.ogg". Addresses also come from tables and from other
/// players, so one that would lead out of the folder counts as missing.
namespace Content {

void SetRoot(std::filesystem::path folder);
const std::filesystem::path& GetRoot();

bool Exists(std::string_view path);
/// These two throw AssetError when the file is missing.
std::filesystem::path Locate(std::string_view path);
std::string Read(std::string_view path);

/// What an address stands for: a picture, a rig or a clip.
enum class Piece { Picture, Rig, Clip };

/// The file that an address of that kind is read from: "ui/pip" is art/ui/pip.svg, "fighters/wren[idle]" is
/// art/fighters/wren/idle.svg, the rig "rigs/chest" is art/rigs/chest/rig.json, the clip "intro/panel_1" is
/// clips/intro/panel_1.json.
std::string FileOf(Piece kind, std::string_view address);

} // namespace Content

} // namespace Qel

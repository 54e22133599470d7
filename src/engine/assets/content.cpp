/*
 * Turns relative paths into files under one root folder, which is searched for near the program
 * unless SetRoot replaces it. Read goes through Locate and Locate through Exists, so a path that
 * Exists refuses is never opened by them.
 */
#include "engine/assets/content.h"

#include "foundation/files.h"
#include "foundation/singleton.h"

#include <fmt/format.h>

#include <algorithm>

namespace Qel::Content {
namespace {

namespace fs = std::filesystem;

/// The nearest folder named "content" beside the program or above it, which suits a checkout and an installed copy.
fs::path FindNearProgram()
{
    std::error_code ignored;
    const fs::path programFolder = fs::read_symlink("/proc/self/exe", ignored).parent_path();
    // Stops at the filesystem root, which has no relative part. If the link cannot be read the
    // folder is empty, the loop is skipped and the result is the relative path "content".
    for (fs::path folder = programFolder; folder.has_relative_path(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "content" / "art", ignored)) {
            return folder / "content";
        }
    }
    return programFolder / "content";
}

struct Folder {
    fs::path Path = FindNearProgram();
};

bool StaysInside(const fs::path& path)
{
    // Whole steps are compared, so "a..b/c" passes, while "ui/../x" is refused although it would
    // end up inside.
    return path.is_relative() && std::ranges::none_of(path, [](const fs::path& step) { return step == ".."; });
}

} // namespace

void SetRoot(fs::path folder)
{
    Singleton<Folder>().Path = std::move(folder);
}

const fs::path& GetRoot()
{
    return Singleton<Folder>().Path;
}

bool Exists(std::string_view path)
{
    std::error_code ignored;
    return path.find('\0') == std::string_view::npos && StaysInside(path) && fs::exists(GetRoot() / path, ignored);
}

fs::path Locate(std::string_view path)
{
    if (!Exists(path)) {
        throw AssetError(fmt::format("Failed to load: {}", path));
    }
    return GetRoot() / path;
}

std::string Read(std::string_view path)
{
    return Files::Read(Locate(path));
}

std::string FileOf(Piece kind, std::string_view address)
{
    switch (kind) {
    case Piece::Rig:
        return fmt::format("art/{}/rig.json", address);
    case Piece::Clip:
        return fmt::format("clips/{}.json", address);
    case Piece::Picture:
        break;
    }
    std::string path(address);
    // Without a final ']' the address is left alone: "ui/a[b" gives art/ui/a[b.svg.
    if (const std::size_t bracket = path.find('['); bracket != std::string::npos && path.ends_with(']')) {
        path[bracket] = '/';
        path.pop_back();
    }
    return "art/" + path + ".svg";
}

} // namespace Qel::Content

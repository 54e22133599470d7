#include "app/content_check/pictures.h"

#include "engine/assets/content.h"
#include "engine/render/rasteriser.h"
#include "engine/render/sprite.h"
#include "foundation/files.h"
#include "foundation/process_memory.h"

#include <fmt/format.h>

#include <algorithm>
#include <thread>

namespace Qel::ContentCheck {
namespace {

/// Parsing the art takes some 0.1 s of processor time, shared out among the processors, which at this moment have
/// little else to do: the main thread reads the tables meanwhile.
constexpr unsigned MostThreads = 8;

struct Picture {
    /// As the content names it, "art/ui/pip.svg", and the address of its sprite, "ui/pip".
    std::string File;
    std::string Address;
    std::filesystem::path Path;
};

std::vector<std::string> Check(const std::vector<Picture>& pictures)
{
    std::vector<std::string> faults;
    for (const Picture& picture : pictures) {
        try {
            RequireDrawable(Sprite::FromSvg(picture.Address, Files::Read(picture.Path)));
        } catch (const std::exception& error) {
            faults.push_back(fmt::format("{} ({})", picture.File, error.what()));
        }
    }
    return faults;
}

} // namespace

PictureCheck::PictureCheck()
{
    const std::filesystem::path art = Content::GetRoot() / "art";
    std::vector<Picture> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(art)) {
        if (entry.path().extension() == ".svg" && entry.is_regular_file()) {
            std::filesystem::path address = entry.path().lexically_relative(art).replace_extension();
            pictures.push_back({entry.path().lexically_relative(Content::GetRoot()).generic_string(),
                                address.generic_string(), entry.path()});
        }
    }
    std::ranges::sort(pictures, {}, &Picture::File);
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MostThreads);
    // By turns, so that each thread has its share of the large ones, which lie together.
    std::vector<std::vector<Picture>> shares(threads);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        shares[i % threads].push_back(std::move(pictures[i]));
    }
    for (std::vector<Picture>& share : shares) {
        Parts.push_back(std::async(std::launch::async, [share = std::move(share)] { return Check(share); }));
    }
}

PictureCheck::~PictureCheck()
{
    for (auto& part : Parts) {
        if (part.valid()) {
            part.wait();
        }
    }
}

std::vector<std::string> PictureCheck::TakeFaults()
{
    std::vector<std::string> faults;
    for (auto& part : Parts) {
        std::ranges::move(part.get(), std::back_inserter(faults));
    }
    Parts.clear();
    // The parsed drawings were freed on the threads, whose heaps would keep them.
    ProcessMemory::ReturnFreed();
    std::ranges::sort(faults);
    return faults;
}

} // namespace Qel::ContentCheck

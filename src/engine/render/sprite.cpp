#include "engine/render/sprite.h"

#include "engine/assets/content.h"
#include "foundation/singleton.h"
#include "foundation/string_utility.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <vector>

namespace Qel {

struct Sprite::Contents {
    std::string Address;
    std::string Svg;
    Vec2 Size;
    Vec2 Pivot;
    SliceInsets Slice;
};

namespace {

struct LoadedSprites {
    std::map<std::string, Sprite, std::less<>> ByAddress;
    /// Those that Measure found whole, and did not load.
    std::set<std::string, std::less<>> Measured;
};

std::string FileOf(std::string_view address)
{
    return Content::FileOf(Content::Piece::Picture, address);
}

std::string_view RootTagOf(std::string_view svg)
{
    const std::size_t start = svg.find("<svg");
    return start == std::string_view::npos ? "" : svg.substr(start, svg.find('>', start) - start);
}

/// The numbers in an attribute of the tag; none when it has no such attribute.
std::vector<float> NumbersOf(std::string_view tag, std::string_view attribute)
{
    const std::string opening = std::string(attribute) + "=";
    std::size_t at = tag.find(opening);
    while (at != std::string_view::npos && !std::isspace(static_cast<unsigned char>(tag[at - 1]))) {
        at = tag.find(opening, at + 1);
    }
    std::vector<float> numbers;
    if (at == std::string_view::npos) {
        return numbers;
    }
    const char* end = tag.data() + tag.size();
    // Each round steps over one separator, the first being the opening quote.
    for (const char* next = tag.data() + at + opening.size(); next != end;) {
        next = std::find_if(next + 1, end, [](char c) { return c != ' '; });
        float number = 0;
        const auto [stop, error] = std::from_chars(next, end, number);
        if (error != std::errc()) {
            break;
        }
        numbers.push_back(number);
        next = stop != end && (*stop == ' ' || *stop == ',') ? stop : end;
    }
    return numbers;
}

Vec2 SizeOf(std::string_view tag)
{
    const auto width = NumbersOf(tag, "width");
    const auto height = NumbersOf(tag, "height");
    if (!width.empty() && !height.empty()) {
        return {width[0], height[0]};
    }
    const auto box = NumbersOf(tag, "viewBox");
    return box.size() == 4 ? Vec2(box[2], box[3]) : Vec2(0, 0);
}

/// What the root tag says of the picture. Throws AssetError, as the loading does, when it gives no size or one too
/// large.
struct Measures {
    Vec2 Size;
    Vec2 Pivot;
    SliceInsets Slice;
};

Measures MeasuresOf(std::string_view name, std::string_view tag)
{
    const Vec2 size = SizeOf(tag);
    const auto anchor = NumbersOf(tag, "data-anchor");
    const auto slice = NumbersOf(tag, "data-slice");
    if (!(size.x > 0 && size.y > 0)) {
        throw AssetError(fmt::format("The sprite {} has no size", name));
    }
    if (std::max(size.x, size.y) > Sprite::LongestSide) {
        throw AssetError(fmt::format("The sprite {} is {} by {}: no picture may be larger than {} on a side", name,
                                     size.x, size.y, Sprite::LongestSide));
    }
    if ((!anchor.empty() && anchor.size() != 2) || (!slice.empty() && slice.size() != 4)) {
        throw AssetError(fmt::format("The sprite {} needs two numbers in data-anchor and four in data-slice", name));
    }
    const Vec2 pivot = anchor.empty() ? Vec2(0.5f) : Vec2(anchor[0] / size.x, 1 - anchor[1] / size.y);
    return {size, pivot, slice.empty() ? SliceInsets{} : SliceInsets{slice[0], slice[1], slice[2], slice[3]}};
}

void RequireFile(std::string_view address)
{
    if (!Content::Exists(FileOf(address))) {
        throw AssetError(fmt::format("Failed to load: {}", address));
    }
}

/// Enough of a file's end to hold the close of its root element and what may follow it: white space, comments and
/// processing instructions, as a drawing program leaves them.
constexpr std::size_t TailBytes = 1024;

/// Whether `tail`, the end of a file, closes its root element: "</svg" and maybe white space before the ">", then only
/// white space, comments or processing instructions. A comment longer than the tail is taken as following the close:
/// the start parses every picture whole, and refuses the rare one that it does not follow.
bool ClosesTheRoot(std::string_view tail)
{
    for (;;) {
        tail = TrimView(tail);
        if (tail.ends_with("-->") || tail.ends_with("?>")) {
            const std::size_t start = tail.rfind(tail.ends_with("-->") ? "<!--" : "<?");
            if (start == std::string_view::npos) {
                return true;
            }
            tail = tail.substr(0, start);
            continue;
        }
        if (!tail.ends_with('>')) {
            return false;
        }
        tail = TrimView(tail.substr(0, tail.size() - 1));
        return tail.ends_with("</svg");
    }
}

/// Throws AssetError, as the loading does, for a picture whose root element is never closed: one cut short after its
/// root tag gives its size but draws nothing. `tail` is the end of the file.
void RequireClosed(std::string_view name, std::string_view tag, std::string_view tail)
{
    if (!tag.ends_with('/') && !ClosesTheRoot(tail)) {
        throw AssetError(fmt::format("The sprite {} is cut short: it does not end with </svg>", name));
    }
}

/// The file from its start to the end of the root tag, or whole when it has none, and its last TailBytes.
struct Ends {
    std::string Head;
    std::string Tail;
};

Ends EndsOf(std::string_view address)
{
    RequireFile(address);
    std::ifstream file(Content::Locate(FileOf(address)), std::ios::binary);
    Ends ends;
    std::array<char, 512> block{};
    while (file.read(block.data(), block.size()) || file.gcount() > 0) {
        ends.Head.append(block.data(), static_cast<std::size_t>(file.gcount()));
        if (const std::size_t start = ends.Head.find("<svg");
            start != std::string::npos && ends.Head.find('>', start) != std::string::npos) {
            break;
        }
    }
    file.clear();
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(std::max<std::streamoff>(0, size - static_cast<std::streamoff>(TailBytes)));
    ends.Tail.resize(TailBytes);
    file.read(ends.Tail.data(), static_cast<std::streamsize>(TailBytes));
    ends.Tail.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, file.gcount())));
    return ends;
}

} // namespace

Sprite Sprite::Load(std::string_view address)
{
    auto& loaded = Singleton<LoadedSprites>().ByAddress;
    if (const auto known = loaded.find(address); known != loaded.end()) {
        return known->second;
    }
    RequireFile(address);
    return loaded.emplace(address, FromSvg(std::string(address), Content::Read(FileOf(address)))).first->second;
}

bool Sprite::Exists(std::string_view address)
{
    return Content::Exists(FileOf(address));
}

void Sprite::Measure(std::string_view address)
{
    LoadedSprites& loaded = Singleton<LoadedSprites>();
    if (!loaded.ByAddress.contains(address) && !loaded.Measured.contains(address)) {
        const Ends ends = EndsOf(address);
        const std::string_view tag = RootTagOf(ends.Head);
        MeasuresOf(address, tag);
        RequireClosed(address, tag, ends.Tail);
        loaded.Measured.emplace(address);
    }
}

Sprite Sprite::FromSvg(std::string name, std::string svg)
{
    const std::string_view tag = RootTagOf(svg);
    const Measures measures = MeasuresOf(name, tag);
    RequireClosed(name, tag, std::string_view(svg).substr(svg.size() - std::min(svg.size(), TailBytes)));
    Sprite sprite;
    sprite.Data = std::make_shared<Contents>(
        Contents{std::move(name), std::move(svg), measures.Size, measures.Pivot, measures.Slice});
    return sprite;
}

bool Sprite::operator==(const Sprite& other) const
{
    return Data == other.Data ||
           (Data && other.Data && Data->Address == other.Data->Address && Data->Svg == other.Data->Svg);
}

const Sprite::Contents& Sprite::Require() const
{
    if (!Data) {
        throw std::logic_error("An empty sprite was used");
    }
    return *Data;
}

const std::string& Sprite::GetAddress() const
{
    return Require().Address;
}

Vec2 Sprite::GetSize() const
{
    return Require().Size;
}

Vec2 Sprite::GetPivot() const
{
    return Require().Pivot;
}

SliceInsets Sprite::GetSlice() const
{
    return Require().Slice;
}

const std::string& Sprite::GetSvg() const
{
    return Require().Svg;
}

} // namespace Qel

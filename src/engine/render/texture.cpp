/*
 * Keeps a texture's pixels in memory, in full colour or as one coverage byte each, and tracks
 * which rows change. An edit records its rows and raises the version before the buffer is handed
 * out. A reader that remembers an older version asks for the span changed since then and reads
 * only those rows.
 */
#include "engine/render/texture.h"

#include "engine/render/draw_list.h"

#include <algorithm>

namespace Qel {

Texture::Texture(DrawList drawing) : Drawing(std::make_shared<DrawList>(std::move(drawing)))
{
    Pixels.Width = static_cast<int>(Drawing->GetSize().x);
    Pixels.Height = static_cast<int>(Drawing->GetSize().y);
}

Texture::Texture(Coverage coverage) : Covered(std::move(coverage))
{
    // Only the size goes into Pixels; ReadRows recognises a coverage texture by Covered holding
    // pixels.
    Pixels.Width = Covered.Width;
    Pixels.Height = Covered.Height;
}

namespace {

/// A page of characters gains one at a time, some dozens in the frame in which a screen opens.
constexpr std::size_t KeptEdits = 256;

} // namespace

const std::uint32_t* Texture::ReadRows(RowSpan rows, std::vector<std::uint32_t>& made) const
{
    const auto first = static_cast<std::size_t>(rows.Top) * Pixels.Width;
    if (Covered.Pixels.empty()) {
        return &Pixels.Pixels[first];
    }
    const auto count = static_cast<std::size_t>(rows.Bottom - rows.Top) * Pixels.Width;
    constexpr std::uint32_t EveryChannel = 0x01010101;
    made.resize(count);
    // The product repeats the byte in all four channels, which is premultiplied white: 0x80
    // becomes 0x80808080.
    std::ranges::transform(Covered.Pixels.begin() + static_cast<std::ptrdiff_t>(first),
                           Covered.Pixels.begin() + static_cast<std::ptrdiff_t>(first + count), made.begin(),
                           [](std::uint8_t covered) { return covered * EveryChannel; });
    return made.data();
}

Bitmap& Texture::EditPixels(RowSpan rows)
{
    Edited(rows);
    return Pixels;
}

Coverage& Texture::EditCoverage(RowSpan rows)
{
    Edited(rows);
    return Covered;
}

void Texture::Edited(RowSpan rows)
{
    ++Version;
    Edits.push_back(rows);
    if (Edits.size() > KeptEdits) {
        Edits.pop_front();
    }
}

RowSpan Texture::GetChangedSince(int version) const
{
    const int count = Version - version;
    if (count < 0 || static_cast<std::size_t>(count) > Edits.size()) {
        return {0, Pixels.Height};
    }
    // Starts inverted so that the first edit replaces both ends. Edits of rows 10 to 20 and 40 to
    // 50 give 10 to 50, the untouched rows between included.
    RowSpan changed{Pixels.Height, 0};
    for (auto edit = Edits.end() - count; edit != Edits.end(); ++edit) {
        changed.Top = std::min(changed.Top, edit->Top);
        changed.Bottom = std::max(changed.Bottom, edit->Bottom);
    }
    return changed;
}

} // namespace Qel

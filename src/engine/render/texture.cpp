#include "engine/render/texture.h"

#include "engine/render/draw_list.h"

#include <algorithm>

namespace Qel {

Texture::Texture(DrawList drawing) : Drawing(std::make_shared<DrawList>(std::move(drawing)))
{
    Pixels.Width = static_cast<int>(Drawing->GetSize().x);
    Pixels.Height = static_cast<int>(Drawing->GetSize().y);
}

namespace {

/// A page of characters gains one at a time, some dozens in the frame in which a screen opens.
constexpr std::size_t KeptEdits = 256;

} // namespace

Bitmap& Texture::EditPixels(RowSpan rows)
{
    ++Version;
    Edits.push_back(rows);
    if (Edits.size() > KeptEdits) {
        Edits.pop_front();
    }
    return Pixels;
}

RowSpan Texture::GetChangedSince(int version) const
{
    const int count = Version - version;
    if (count < 0 || static_cast<std::size_t>(count) > Edits.size()) {
        return {0, Pixels.Height};
    }
    RowSpan changed{Pixels.Height, 0};
    for (auto edit = Edits.end() - count; edit != Edits.end(); ++edit) {
        changed.Top = std::min(changed.Top, edit->Top);
        changed.Bottom = std::max(changed.Bottom, edit->Bottom);
    }
    return changed;
}

} // namespace Qel

#include "engine/render/texture.h"

#include "engine/render/draw_list.h"

namespace Qel {

Texture::Texture(DrawList drawing) : Drawing(std::make_shared<DrawList>(std::move(drawing)))
{
    Pixels.Width = static_cast<int>(Drawing->GetSize().x);
    Pixels.Height = static_cast<int>(Drawing->GetSize().y);
}

} // namespace Qel

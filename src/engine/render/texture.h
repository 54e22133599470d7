// Pixels that can be drawn: either filled by code, or the frozen result of a drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Qel {

class DrawList;

/// Rows from the top down; each pixel is 0xAARRGGBB with premultiplied alpha.
struct Bitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    Bitmap() = default;
    /// Fully transparent.
    Bitmap(int width, int height) : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height) {}

    std::uint32_t& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

/// Held by shared_ptr. It needs no renderer: its copy on the graphics device is made when it is first drawn.
class Texture {
public:
    explicit Texture(Bitmap pixels) : Pixels(std::move(pixels)) {}
    /// A render target that shows `drawing`, at the drawing's size. It is rendered once, or until
    /// every sprite in it has been rasterised.
    explicit Texture(DrawList drawing);

    int GetWidth() const { return Pixels.Width; }
    int GetHeight() const { return Pixels.Height; }

    const Bitmap& GetPixels() const { return Pixels; }
    /// The pixels, to be changed now; they are sent to the device again before the next drawing.
    Bitmap& EditPixels()
    {
        ++Version;
        return Pixels;
    }

    int GetVersion() const { return Version; }
    const DrawList* GetDrawing() const { return Drawing.get(); }

private:
    Bitmap Pixels;
    std::shared_ptr<const DrawList> Drawing;
    int Version = 0;
};

} // namespace Qel

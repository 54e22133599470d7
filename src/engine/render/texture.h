// Pixels that can be drawn: either filled by code, or the frozen result of a drawing.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Qel {

class DrawList;

/// A picture's pixels in rows from the top down, all of one kind.
template <typename Pixel>
struct PixelRows {
    int Width = 0;
    int Height = 0;
    std::vector<Pixel> Pixels;

    PixelRows() = default;
    /// Every pixel zero: fully transparent, or nothing covered.
    PixelRows(int width, int height) : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height) {}

    Pixel& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    Pixel At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

/// Each pixel is 0xAARRGGBB with premultiplied alpha.
using Bitmap = PixelRows<std::uint32_t>;

/// Each pixel is a byte: how much of it is covered. Such a picture is white at that opacity, so that a tint becomes
/// its colour, as a page of characters is, and keeps a byte a pixel rather than four.
using Coverage = PixelRows<std::uint8_t>;

/// Rows of a picture, from the top one down to the row before `Bottom`.
struct RowSpan {
    int Top = 0;
    int Bottom = 0;
};

/// Held by shared_ptr. It needs no renderer: its copy on the graphics device is made when it is first drawn.
class Texture {
public:
    explicit Texture(Bitmap pixels) : Pixels(std::move(pixels)) {}
    /// White at the opacity of each pixel's coverage.
    explicit Texture(Coverage coverage);
    /// A render target that shows `drawing`, at the drawing's size. It is rendered once, or until
    /// every sprite in it has been rasterised.
    explicit Texture(DrawList drawing);

    int GetWidth() const { return Pixels.Width; }
    int GetHeight() const { return Pixels.Height; }

    /// The pixels of the rows, 0xAARRGGBB with premultiplied alpha, one row of the texture's width after another: its
    /// own, or, for a texture of coverage, made in `made`.
    const std::uint32_t* ReadRows(RowSpan rows, std::vector<std::uint32_t>& made) const;
    /// The pixels, to be changed now; they are sent to the device again before the next drawing.
    Bitmap& EditPixels() { return EditPixels({0, Pixels.Height}); }
    /// The same, when only these rows change: only they are sent again.
    Bitmap& EditPixels(RowSpan rows);
    /// The same for a texture of coverage.
    Coverage& EditCoverage(RowSpan rows);

    int GetVersion() const { return Version; }
    /// The rows changed since that version; all of them when it is too old to tell.
    RowSpan GetChangedSince(int version) const;
    const DrawList* GetDrawing() const { return Drawing.get(); }

private:
    void Edited(RowSpan rows);

    /// Only its size, for a texture of coverage or of a drawing.
    Bitmap Pixels;
    Coverage Covered;
    std::shared_ptr<const DrawList> Drawing;
    int Version = 0;
    /// The rows of the latest edits, the last of them the one that made the current version.
    std::deque<RowSpan> Edits;
};

} // namespace Qel

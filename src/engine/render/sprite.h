// A picture from content/art. It is vector art, so it is sharp at whatever size it is drawn.
#pragma once

#include "foundation/geometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace Qel {

/// The borders of a nine-slice sprite that keep their size, in the sprite's pixels.
struct SliceInsets {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    bool operator==(const SliceInsets&) const = default;
};

/// A cheap value. Loading reads only the file's measures; the renderer makes pixels when it first draws them. The
/// getters of an empty sprite throw.
class Sprite {
public:
    /// The most pixels on a side that a picture may give, and its raster hold: every graphics device takes textures of
    /// this size.
    static constexpr float LongestSide = 4096;

    Sprite() = default;

    /// At once, and cached. "icons/food" is art/icons/food.svg and "fighters/sefa[idle]" is
    /// art/fighters/sefa/idle.svg. Throws AssetError when there is no such file.
    static Sprite Load(std::string_view address);
    static bool Exists(std::string_view address);
    /// Reads no more of the file than its root tag, which holds the measures, and its last bytes, which close it, and
    /// throws AssetError as Load would when there is no such file, it gives no size or one larger than LongestSide, or
    /// it is never closed: a picture cut short or not a picture at all.
    static void Measure(std::string_view address);

    /// A sprite drawn by code rather than read from a file.
    static Sprite FromSvg(std::string name, std::string svg);

    explicit operator bool() const { return Data != nullptr; }
    /// The same art, also when it was loaded afresh, as a restart of the game in the same process loads it.
    bool operator==(const Sprite& other) const;

    const std::string& GetAddress() const;
    /// In the file's pixels.
    Vec2 GetSize() const;
    /// The anchor as a fraction of the size, from the bottom left.
    Vec2 GetPivot() const;
    SliceInsets GetSlice() const;
    bool IsSliced() const { return GetSlice() != SliceInsets{}; }
    const std::string& GetSvg() const;
    /// How many sprites share this load of the art. Those who hold it own the rest once the game that loaded it has
    /// gone, or the code that made it has let it go.
    long CountCopies() const { return Data.use_count(); }
    /// Whether both come from the same load, rather than only show the same art.
    bool IsCopyOf(const Sprite& other) const { return Data == other.Data; }

private:
    struct Contents;

    const Contents& Require() const;

    std::shared_ptr<const Contents> Data;
};

} // namespace Qel

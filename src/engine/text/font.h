// A typeface installed on the machine: its measures, and pictures of its characters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Qel {

/// How much of each pixel a character covers, row by row from the top.
struct GlyphBitmap {
    int Left = 0; ///< From the pen to the first column.
    int Top = 0;  ///< From the baseline up to the first row.
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Coverage;
};

/// Measures are in ems and unhinted, so a text is laid out the same at every screen size.
class Font {
public:
    /// The font whose file is called `name` ("Lato-Bold"). Throws when it is not installed.
    static Font& Named(std::string_view name);

    explicit Font(const std::filesystem::path& file);
    ~Font();

    bool Has(char32_t code) const;
    float GetAdvance(char32_t code);
    float GetKerning(char32_t left, char32_t right);
    float GetCapHeight() const;

    /// Draws a character `size` pixels to the em, fattened all round by `outline` pixels and moved right by `shift`.
    GlyphBitmap Rasterise(char32_t code, float size, float outline, float shift);

private:
    struct Face;
    std::unique_ptr<Face> Data;
};

} // namespace Qel

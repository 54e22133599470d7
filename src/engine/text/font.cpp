/*
 * Finds a font file by name, measures its characters and draws them as coverage bitmaps. Named
 * opens a font when it is first asked for and hands out the same one afterwards. FreeType supplies
 * the outlines and HarfBuzz the widths, both from one file, and widths are remembered per
 * character and per pair. Measures are font units divided by the units per em, while Rasterise
 * works in pixels and sets the face's size on each call.
 */
#include "engine/text/font.h"

#include "foundation/singleton.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace Qel {
namespace {

namespace fs = std::filesystem;

constexpr const char* FontFolders[] = {"/usr/share/fonts", "/usr/local/share/fonts"};

/// The rasteriser counts in 64ths of a pixel.
FT_Pos ToFixed(float pixels)
{
    return std::lround(pixels * 64);
}

fs::path FindFontFile(std::string_view name)
{
    for (const char* folder : FontFolders) {
        std::error_code ignored;
        for (const auto& entry :
             fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ignored)) {
            const fs::path& file = entry.path();
            if (file.stem() == name && (file.extension() == ".ttf" || file.extension() == ".otf")) {
                return file;
            }
        }
    }
    throw std::runtime_error(fmt::format("The font {} is not installed", name));
}

struct OpenFonts {
    std::map<std::string, Font, std::less<>> ByName;
};

/// Paints `glyph` over `bitmap`, which takes the glyph's bounds when it is still empty.
void Paint(FT_Glyph glyph, GlyphBitmap& bitmap)
{
    // The conversion points the local glyph at a new bitmap and leaves the caller's outline alone.
    // Only that bitmap is freed at the end.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, false) != 0) {
        return;
    }
    const auto& source = *reinterpret_cast<FT_BitmapGlyph>(glyph);
    const int width = static_cast<int>(source.bitmap.width);
    const int height = static_cast<int>(source.bitmap.rows);
    if (bitmap.Coverage.empty()) {
        bitmap = {source.left, source.top, width, height, std::vector<std::uint8_t>(width * height)};
    }

    // Where the glyph's corner falls in the bitmap. With bitmap Left -2 and Top 12, a glyph at 0
    // and 10 starts at column 2, row 2. The loops clip what lies outside.
    const int left = source.left - bitmap.Left;
    const int top = bitmap.Top - source.top;
    for (int y = std::max(0, -top); y < std::min(height, bitmap.Height - top); ++y) {
        for (int x = std::max(0, -left); x < std::min(width, bitmap.Width - left); ++x) {
            std::uint8_t& pixel = bitmap.Coverage[(top + y) * bitmap.Width + left + x];
            pixel = std::max(pixel, source.bitmap.buffer[y * source.bitmap.pitch + x]);
        }
    }
    FT_Done_Glyph(glyph);
}

} // namespace

struct Font::Face {
    ~Face()
    {
        // Closing the library also closes the face opened from it, so Outlines needs no call of
        // its own.
        hb_font_destroy(Shaper);
        FT_Done_FreeType(Library);
    }

    /// The width of two characters set side by side, in font units.
    int MeasurePair(char32_t left, char32_t right) const
    {
        const hb_codepoint_t pair[] = {left, right};
        // A ligature would merge the pair into one glyph, whose width says nothing of kerning.
        const hb_feature_t noLigatures = {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START,
                                          HB_FEATURE_GLOBAL_END};
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_codepoints(buffer, pair, 2, 0, 2);
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
        hb_shape(Shaper, buffer, &noLigatures, 1);
        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        int width = 0;
        for (unsigned i = 0; i < count; ++i) {
            width += positions[i].x_advance;
        }
        hb_buffer_destroy(buffer);
        return width;
    }

    float ToEms(long fontUnits) const { return static_cast<float>(fontUnits) / Outlines->units_per_EM; }

    FT_Library Library = nullptr;
    FT_Face Outlines = nullptr;
    hb_font_t* Shaper = nullptr;
    float CapHeight = 0;
    std::unordered_map<char32_t, float> Advances;
    std::unordered_map<std::uint64_t, float> Kernings;
};

Font& Font::Named(std::string_view name)
{
    auto& fonts = Singleton<OpenFonts>().ByName;
    if (const auto found = fonts.find(name); found != fonts.end()) {
        return found->second;
    }
    // The Font is built in place, since it cannot be copied or moved, and map entries keep their
    // address as others are added. A font that fails to open throws and leaves no entry.
    return fonts.try_emplace(std::string(name), FindFontFile(name)).first->second;
}

Font::Font(const fs::path& file) : Data(std::make_unique<Face>())
{
    if (FT_Init_FreeType(&Data->Library) != 0 || FT_New_Face(Data->Library, file.c_str(), 0, &Data->Outlines) != 0) {
        throw std::runtime_error(fmt::format("Cannot read the font {}", file.string()));
    }
    // Unscaled metrics are in font units, as ToEms expects. The top of a flat H gives the height
    // of capitals.
    FT_Load_Char(Data->Outlines, 'H', FT_LOAD_NO_SCALE);
    Data->CapHeight = Data->ToEms(Data->Outlines->glyph->metrics.horiBearingY);

    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    Data->Shaper = hb_font_create(face);
    // The font holds its own reference to the face, and the face to the blob, so ours can go.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

Font::~Font() = default;

bool Font::Has(char32_t code) const
{
    return FT_Get_Char_Index(Data->Outlines, code) != 0;
}

float Font::GetAdvance(char32_t code)
{
    const auto [entry, isNew] = Data->Advances.try_emplace(code);
    if (isNew) {
        entry->second = Data->ToEms(hb_font_get_glyph_h_advance(Data->Shaper, FT_Get_Char_Index(Data->Outlines, code)));
    }
    return entry->second;
}

float Font::GetKerning(char32_t left, char32_t right)
{
    const auto [entry, isNew] = Data->Kernings.try_emplace(std::uint64_t{left} << 32 | right);
    if (isNew) {
        // With 1000 units per em, a pair 1050 wide whose characters advance 600 and 500 has a
        // kerning of -0.05. GetAdvance may add to Advances but not to Kernings, so the entry stays
        // valid.
        entry->second = Data->ToEms(Data->MeasurePair(left, right)) - GetAdvance(left) - GetAdvance(right);
    }
    return entry->second;
}

float Font::GetCapHeight() const
{
    return Data->CapHeight;
}

GlyphBitmap Font::Rasterise(char32_t code, float size, float outline, float shift)
{
    constexpr int OnePixelPerPoint = 72;
    FT_Face face = Data->Outlines;
    FT_Glyph shape = nullptr;
    // At 72 dots per inch a point is a pixel. Unhinted outlines match the unhinted measures, and
    // embedded bitmaps are refused because the stroker needs outlines.
    if (FT_Set_Char_Size(face, 0, ToFixed(size), OnePixelPerPoint, OnePixelPerPoint) != 0 ||
        FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face->glyph, &shape) != 0) {
        return {};
    }
    // The shift comes before stroking, so that border and letter move together. A third of a pixel
    // becomes 21 64ths.
    FT_Vector offset = {ToFixed(shift), 0};
    FT_Glyph_Transform(shape, nullptr, &offset);

    GlyphBitmap bitmap;
    FT_Stroker stroker = nullptr;
    if (outline > 0 && FT_Stroker_New(Data->Library, &stroker) == 0) {
        FT_Stroker_Set(stroker, ToFixed(outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph border = shape;
        if (FT_Glyph_StrokeBorder(&border, stroker, false, false) == 0) {
            // The first shape painted sets the bounds, so the wider border must precede the letter
            // or be cropped to it.
            Paint(border, bitmap);
            FT_Done_Glyph(border);
        }
        FT_Stroker_Done(stroker);
    }
    Paint(shape, bitmap);
    FT_Done_Glyph(shape);
    return bitmap;
}

} // namespace Qel

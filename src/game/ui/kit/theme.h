// The colours, type, spacing and timing that every screen shares. Sizes are units of the 1920 x 1080 canvas.
#pragma once

#include "engine/text/text_style.h"
#include "foundation/color.h"
#include "game/gamedata/enums/rarity_type.h"

namespace Qel::Kit {

namespace Palette {

struct Ramp {
    Color Light;
    Color Base;
    Color Shade;
};

constexpr Ramp MakeRamp(std::uint32_t light, std::uint32_t base, std::uint32_t shade)
{
    return {Color::Hex(light), Color::Hex(base), Color::Hex(shade)};
}

constexpr Ramp Night = MakeRamp(0x524C94, 0x2F2B5E, 0x1B1839);
constexpr Ramp Plaster = MakeRamp(0xFFF6E0, 0xF5DFB6, 0xC4A08E);
constexpr Ramp Gold = MakeRamp(0xFFF0A6, 0xFFC23D, 0xCF7A26);
constexpr Ramp Teal = MakeRamp(0x6BE0C8, 0x22A5A6, 0x17637F);
constexpr Ramp Coral = MakeRamp(0xFF9A6B, 0xE5573F, 0x9C2F45);
constexpr Ramp Green = MakeRamp(0xB4EA58, 0x52B83C, 0x257A3E);
constexpr Ramp Blue = MakeRamp(0x86D0FF, 0x3B8BEB, 0x2652B0);
constexpr Ramp Rose = MakeRamp(0xFFB3DA, 0xF0509B, 0xA32A7A);
constexpr Ramp Grey = MakeRamp(0xC9C6D6, 0x9D99B3, 0x6A6688);

/// Outlines; never black.
constexpr Color Ink = Color::Hex(0x2A1B3D);
/// Text on parchment, and what matters less there.
constexpr Color Sepia = Color::Hex(0x5A3A3A);
constexpr Color FadedSepia = Color::Hex(0x7D5A4C);
/// What matters less on a dark ground.
constexpr Color Lavender = Color::Hex(0xCBC5F5);
/// Over the scene, behind a dialog.
constexpr Color Dim = Color::Hex(0x16123A, 0.68f);

constexpr Color Common = Color::Hex(0x97A6B8);
constexpr Color Rare = Color::Hex(0x3598F0);
constexpr Color Epic = Color::Hex(0xA557EE);
constexpr Color Legendary = Color::Hex(0xFFAB26);

/// The colour of a rarity's frames and glows; what has none is common.
constexpr Color OfRarity(GameData::RarityType rarity)
{
    switch (rarity) {
    case GameData::RarityType::Rare:
        return Rare;
    case GameData::RarityType::Epic:
        return Epic;
    case GameData::RarityType::Legendary:
        return Legendary;
    default:
        return Common;
    }
}

} // namespace Palette

namespace Space {
constexpr float Tight = 8;
constexpr float Normal = 16;
constexpr float Wide = 24;
constexpr float Section = 48;
/// The least side of anything that is tapped.
constexpr float Touch = 96;
/// The band along the top of a full screen, whose right half belongs to the resource bar.
constexpr float Header = 120;
/// From the left edge of the screen to where the top band's own things start while the home and back buttons stand
/// there.
constexpr float NavigationRoom = 2 * Touch + 3 * Normal;
} // namespace Space

/// In seconds.
namespace Timing {
constexpr float Press = 0.08f;
constexpr float Release = 0.12f;
constexpr float DialogIn = 0.22f;
constexpr float DialogOut = 0.14f;
constexpr float ScreenFade = 0.25f;
constexpr float Counter = 0.4f;
constexpr float Bob = 1.4f;
} // namespace Timing

/// Entries of settings/font_materials.json.
namespace Finish {
constexpr std::string_view Plain = "Plain";
constexpr std::string_view Outlined = "Outlined";
constexpr std::string_view Gold = "OutlinedGold";
constexpr std::string_view Green = "OutlinedGreen";
constexpr std::string_view Red = "OutlinedRed";
constexpr std::string_view Grey = "OutlinedGrey";
} // namespace Finish

/// As they look over art and dark panels. The kit's texts turn sepia by themselves on parchment.
namespace Type {

constexpr TextStyle Display(float size, Color tint = {})
{
    return {"LeagueSpartan-ExtraBold", "Lato-Black", size, tint, Finish::Outlined};
}

constexpr TextStyle Figures(float size, Color tint = {})
{
    return {"Lato-Black", "Lato-Black", size, tint, Finish::Outlined};
}

constexpr TextStyle Prose(float size, Color tint = {})
{
    return {"Lato-Bold", "Lato-Black", size, tint, Finish::Outlined};
}

constexpr TextStyle ScreenTitle = Display(64);
constexpr TextStyle DialogTitle = Display(52);
constexpr TextStyle Heading = Display(44);
constexpr TextStyle Button = Display(38);
constexpr TextStyle Name = Display(34);
constexpr TextStyle SmallName = Display(28);
constexpr TextStyle Counter = Figures(34);
constexpr TextStyle SmallCounter = Figures(26);
constexpr TextStyle Body = Prose(32);
constexpr TextStyle Caption = Prose(26, Palette::Lavender);
constexpr TextStyle Damage = Figures(60);
constexpr TextStyle Critical = Figures(88, Palette::Gold.Base);

} // namespace Type
} // namespace Qel::Kit

// Every picture, skin and map that the tables name has been drawn, and every drawing keeps to the house rules.
#include "app/content_check/wholeness.h"
#include "content/check.h"
#include "engine/assets/content.h"
#include "foundation/string_utility.h"
#include "game/base/map/building_particles.h"
#include "game/gamedata/enums/iap_type.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Qel::ContentCheck {
namespace {

using namespace GameData;

TEST(ContentArt, TheCastIsDrawn)
{
    // A pose in brackets is a file in the character's folder: "fighters/wren[asleep]" leads to
    // art/fighters/wren/asleep.svg.
    Verify(CheckCast, {{"tables/dialogues/chapter_1.json", "01_01_arrival/0/Sprite", "fighters/wren[asleep]",
                        "there is no art/fighters/wren/asleep.svg"}});
}

TEST(ContentArt, ItemsChestsAndOffersAreDrawn)
{
    // The null Sprite shows that an item without a picture is a fault too. The other two name
    // skins, which are looked up in a rig and not as files of their own.
    Verify(CheckGoods, {{"tables/items/weapon.json", "reed_bow/Sprite", nullptr, "reed_bow/Sprite: there is no"},
                        {"tables/lootboxes.json", "wood/Icon", "Tin", "the chest rig has no skin \"Tin\""},
                        {"settings/mission_defaults.json", "HardMissionWidgetSkins/Boss", "H_Dragon",
                         "the marker rig has no skin \"H_Dragon\""}});
}

TEST(ContentArt, AbilitiesAndStatusesAreDrawn)
{
    Verify(CheckCombatIcons, {{"tables/statusEffects.json", "status.taunt/Sprite", "icons/jeer", "icons/jeer.svg"}});
}

TEST(ContentArt, BuildingsMapsAndBackdropsAreDrawn)
{
    // A backdrop is drawn in layers, so the address "backdrops/moon" is missed by its layer file
    // moon_0_sky.svg.
    Verify(CheckPlaces,
           {{"tables/chapters.json", "Arena/CombatBackgroundPrefab", "backdrops/moon", "backdrops/moon_0_sky.svg"},
            {"tables/buildings/hospital.json", "hospital_0/ActiveParticle", "Effects/Heal",
             "no effect \"Effects/Heal\""}});
}

/// What in a drawing breaks the house rules: the game draws all text, a picture holds no bitmap or filter and uses
/// nothing from another file, and outlines are ink, never black.
std::vector<std::string> SlipsIn(std::string_view svg)
{
    std::vector<std::string> slips;
    // The tags are left open so that attributes may follow, as in "<text x=". The message adds the
    // closing bracket.
    for (const std::string_view element : {"<text", "<image", "<filter", "<foreignObject"}) {
        if (svg.find(element) != std::string_view::npos) {
            slips.push_back(fmt::format("holds {}>", element));
        }
    }
    // The leading space keeps out longer attribute names that merely end in "filter". This finds
    // the use of a filter, while the loop above finds its definition.
    if (svg.find(" filter=") != std::string_view::npos) {
        slips.push_back("applies a filter");
    }
    // The 6 is the length of href=" and so leads to the first character of the value. "#a" stays
    // within the drawing; "icons/star.svg#star" starts with "i" and is reported up to and
    // including its closing quote. The search also meets xlink:href.
    for (std::size_t at = svg.find("href=\""); at != std::string_view::npos; at = svg.find("href=\"", at + 1)) {
        if (svg.substr(at + 6, 1) != "#") {
            slips.push_back(fmt::format("refers outside itself: {}", svg.substr(at, svg.find('"', at + 6) + 1 - at)));
        }
    }
    for (const std::string_view property : {"fill", "stroke", "stop-color"}) {
        for (std::size_t at = svg.find(property); at != std::string_view::npos; at = svg.find(property, at + 1)) {
            const std::size_t start = at + property.size();
            // Skips longer names such as "fill-rule" or "stroke-width", where a hyphen follows.
            // The size is tested first, so a match at the very end reads nothing past the text.
            if (start >= svg.size() || (svg[start] != '=' && svg[start] != ':')) {
                continue;
            }
            // The search starts one character late so that the opening quote of fill="#000" is not
            // taken for the end of the value. With no end found, substr below runs to the end of
            // the drawing.
            const std::size_t end = svg.find_first_of(";\"/>", start + 2);
            // Both spellings come down to one form: style="fill: Black;" gives "black" at once,
            // while stroke="#000" gives "#000 with its opening quote, which the next line drops.
            const std::string colour = ToLower(Trim(svg.substr(start + 1, end - start - 1)));
            const std::string value = colour.starts_with('"') ? colour.substr(1) : colour;
            if (value == "black" || value == "#000" || value == "#000000" || value == "rgb(0,0,0)") {
                slips.push_back(fmt::format("paints {} black", property));
            }
        }
    }
    return slips;
}

TEST(ContentArt, DrawingsKeepToTheHouseRules)
{
    using testing::Contains;
    using testing::HasSubstr;
    const std::string ink = R"(<path d="M0,0H9" fill="#2A1B3D" stroke="#2A1B3D" style="fill:#FFC23D"/>)";
    // A drawing within the rules must give no slip at all: it refers to its own "#a" and paints
    // ink as an attribute and a colour in a style.
    EXPECT_THAT(SlipsIn(R"(<svg><defs><linearGradient id="a"/></defs><use href="#a"/>)" + ink + "</svg>"),
                testing::IsEmpty());
    // The filter case needs the delimiter "svg" because its text holds )" after "#blur", which
    // would end a plain raw string.
    const std::pair<std::string, std::string> slips[] = {
        {R"(<text x="4">Gold</text>)", "holds <text>"},
        {R"(<image href="data:image/png;base64,AA"/>)", "holds <image>"},
        {R"svg(<g filter="url(#blur)"/>)svg", "applies a filter"},
        {R"(<use href="icons/star.svg#star"/>)", "refers outside itself: href=\"icons/star.svg#star\""},
        {R"(<path d="M0,0H9" stroke="#000"/>)", "paints stroke black"},
        {R"(<path d="M0,0H9" style="fill: Black;"/>)", "paints fill black"},
        {R"(<stop offset="1" stop-color="#000000"/>)", "paints stop-color black"},
    };
    for (const auto& [drawing, slip] : slips) {
        EXPECT_THAT(SlipsIn("<svg>" + drawing + "</svg>"), Contains(HasSubstr(slip))) << drawing;
    }

    const std::filesystem::path art = Content::GetRoot() / "art";
    int drawings = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(art)) {
        if (file.path().extension() == ".svg") {
            ++drawings;
            // The generic form has forward slashes on every platform, as the path given to
            // Content::Read does.
            const std::string name = std::filesystem::relative(file.path(), art).generic_string();
            for (const std::string& slip : SlipsIn(Content::Read("art/" + name))) {
                ADD_FAILURE() << "content/art/" << name << ": " << slip;
            }
        }
    }
    // Without a count, an art folder that holds no drawing would pass, since the loop would find
    // nothing to fault.
    EXPECT_GT(drawings, 0) << "no drawings under " << art;
}

} // namespace
} // namespace Qel::ContentCheck

/*
 * Each rule tests one value and puts the fault on the entry that uses it, so one bad value does
 * not stop the rest of the check. The rules for sprites and clips ask for the file first and read
 * it only if it is there, which gives one fault for a missing file instead of two.
 */
#include "app/content_check/rules.h"

#include "engine/assets/content.h"
#include "engine/motion/animation_clip.h"
#include "engine/render/sprite.h"
#include "foundation/string_utility.h"

namespace Qel::ContentCheck {

// Placeholders count from 0: with a valueCount of 2, {0} and {1} pass and {2} is a fault.
void RequireText(World& world, const Entry& key, std::optional<int> valueCount)
{
    const std::optional<Entry> texts = world.Follow(key, "localization", key.Text());
    if (!texts || !valueCount) {
        return;
    }
    for (const Entry& text : texts->Children()) {
        for (const int index : PlaceholdersOf(text.Text())) {
            text.Require(index < *valueCount, "uses {{{}}} but is given {} values", index, *valueCount);
        }
    }
}

void RequireSprite(const Entry& user, std::string_view address)
{
    const std::string file = Content::FileOf(Content::Piece::Picture, address);
    if (RequireFile(user, file)) {
        const std::string fault = WhyUnreadable(address);
        user.Require(fault.empty(), "{} cannot be read ({})", file, fault);
    }
}

bool RequireFile(const Entry& user, const std::string& file)
{
    return user.Require(Content::Exists(file), "there is no {}", file);
}

void RequireClip(World& world, const Entry& user, std::string_view address)
{
    const std::string file = Content::FileOf(Content::Piece::Clip, address);
    if (RequireFile(user, file)) {
        try {
            AnimationClip::Read(address, world.File(file).GetJson());
        } catch (const std::exception& error) {
            user.Report(fmt::format("{} cannot be read ({})", file, error.what()));
        }
    }
}

std::string WhyUnreadable(std::string_view picture)
{
    try {
        Sprite::Measure(picture);
        return "";
    } catch (const AssetError& error) {
        return error.what();
    }
}

std::set<int> PlaceholdersOf(std::string_view text)
{
    std::set<int> indices;
    // Doubled braces are literal, so they go first. "{0:N0} of {1} {{x}}" becomes "{0:N0} of {1}
    // x}}", whose pieces after the first begin with "0:" and "1}", giving 0 and 1.
    const std::vector<std::string> pieces = Split(ReplaceAll(text, "{{", ""), '{');
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (const std::optional<int> index = TryParseInt(pieces[i].substr(0, pieces[i].find_first_of(":,}")))) {
            indices.insert(*index);
        }
    }
    return indices;
}

} // namespace Qel::ContentCheck

#include "content/check.h"

#include "engine/assets/content.h"
#include "foundation/string_utility.h"

#include <gmock/gmock.h>

namespace Qel::ContentCheck {

void Verify(void (*check)(World&), std::initializer_list<Mistake> mistakes)
{
    World world;
    check(world);
    for (const std::string& fault : std::set(world.GetFaults().begin(), world.GetFaults().end())) {
        ADD_FAILURE() << "content/" << fault;
    }
    if (!world.GetFaults().empty()) {
        return;
    }
    for (const Mistake& mistake : mistakes) {
        World spoilt;
        spoilt.Edit(mistake.File, mistake.Path, mistake.Value);
        check(spoilt);
        EXPECT_THAT(spoilt.GetFaults(), testing::Contains(testing::HasSubstr(mistake.Fault)))
            << "The check misses a mistake at " << mistake.File << ": " << mistake.Path;
    }
}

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
    const std::string file = fmt::format("art/{}.svg", ReplaceAll(ReplaceAll(address, "[", "/"), "]", ""));
    user.Require(Content::Exists(file), "there is no {}", file);
}

std::set<int> PlaceholdersOf(std::string_view text)
{
    std::set<int> indices;
    const std::vector<std::string> pieces = Split(ReplaceAll(text, "{{", ""), '{');
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (const std::optional<int> index = TryParseInt(pieces[i].substr(0, pieces[i].find_first_of(":,}")))) {
            indices.insert(*index);
        }
    }
    return indices;
}

} // namespace Qel::ContentCheck

// Texts with markup: the game's own, and those that players write and the game shows as they stand.
#include "engine/text/markup.h"
#include "foundation/string_utility.h"
#include "fuzz/fuzz_target.h"

#include <cstdlib>

using namespace Qel;

namespace Qel::Fuzz {

void Prepare() {}

std::vector<std::string> Seeds()
{
    return {"Plain", "<b>Bold</b> <color=#FFD070>gold<br><material=\"Outline\">edge</material></color>",
            "<link=\"mail\">Read</link> <sprite=\"ui/icons/gem\"> 12", "<b><color=#12345678>open", "a < b > c </b>"};
}

} // namespace Qel::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const StyledText styled = ParseMarkup(text);
    for (const StyledText::Character& character : styled.Characters) {
        if (character.Span < 0 || static_cast<std::size_t>(character.Span) >= styled.Spans.size()) {
            std::abort();
        }
    }
    (void)styled.ToPlainText();
    // A player's text loses nothing, whatever it holds.
    if (ParsePlainText(text).ToPlainText() != Utf8::Encode(Utf8::Decode(text))) {
        std::abort();
    }
    return 0;
}

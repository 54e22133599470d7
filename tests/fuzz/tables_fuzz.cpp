// The tables, as the backend sends them: the first byte picks the table, and the rest is its text. Every table is
// parsed again for each input, the others from the game's own text, so that each input meets the same tables.
#include "fuzz/fuzz_target.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/game_data_holder.h"
#include "support/game_tables.h"

using namespace Qel;

namespace {

Testing::TableTexts& Shipped()
{
    static Testing::TableTexts texts;
    return texts;
}

/// Parses the text in place of the table's own, as one reply.
void LoadReply(const std::string& key, std::string_view text)
{
    GameData::GameDataHolder& tables = GameData::Tables();
    tables.BeginReply();
    for (const auto& [shippedKey, shippedText] : Shipped()) {
        tables.GetDataParsers().at(shippedKey)->ParseText(shippedKey == key ? text : shippedText);
    }
    tables.FinishReply();
}

} // namespace

namespace Qel::Fuzz {

void Prepare()
{
    StartGame();
    Shipped() = Testing::ReadGameTables();
}

std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    for (const auto& [key, text] : Shipped()) {
        seeds.push_back(static_cast<char>(seeds.size()) + text);
    }
    return seeds;
}

} // namespace Qel::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string key = Shipped().Keys()[data[0] % Shipped().size()];
    try {
        LoadReply(key, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    } catch (const GameData::ParseError&) {
        // How the game refuses a table: it names the table, the entry and the fault.
    }
    return 0;
}

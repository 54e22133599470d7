/*
 * Times the reading of the game's tables, first as a full decode and parse, then as a reply that
 * repeats what is already held. Both take the table names from the registered parsers and prepare
 * the packed texts before the timed loop, so packing is not counted. Parsing always stands between
 * BeginReply and FinishReply on the shared holder, which the teardown clears away at the end.
 */
#include "engine/assets/content.h"
#include "foundation/compression.h"
#include "foundation/ordered_set.h"
#include "foundation/singleton.h"
#include "game/core/loading/table_reply.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/game_data_holder.h"
#include "services/backend/title_content.h"

#include <benchmark/benchmark.h>

namespace Qel {
namespace {

/// The table with its rows repeated under new ids.
Json Multiply(std::string_view key, const Json& table, std::int64_t times)
{
    // These tables come back unchanged, whatever the factor.
    const OrderedSet<std::string> fixedSize{"configuration", "_game_version", "item_level_scaling",
                                            "councilLimits", "ad_settings",   "statusEffects"};
    Json result = table;
    // Starts at 1 because the result already holds the original rows. With times = 3, a row "a" is
    // joined by "a_copy1" and "a_copy2"; with times = 1 nothing is added.
    for (std::int64_t copy = 1; copy < times && !fixedSize.contains(key); ++copy) {
        const std::string suffix = fmt::format("_copy{}", copy);
        if (table.IsObject()) {
            // Walks the original table and not the result, which grows meanwhile.
            for (const auto& [id, row] : table.Members()) {
                result.Members().push_back({id + suffix, row});
            }
            continue;
        }
        // Each row is a copy, so changing its SetId leaves the source alone. Rows without a SetId
        // are repeated as they are.
        for (Json row : table.Items()) {
            if (row.IsObject() && row.Contains("SetId")) {
                row.Set("SetId", row["SetId"].AsString() + suffix);
            }
            result.Append(std::move(row));
        }
    }
    return result;
}

/// The world should take under 50 ms, and ten times its rows at most twelve times as long.
void DecodeAndParseTheWorld(benchmark::State& state)
{
    Services::Server::TitleContent content(Content::GetRoot());
    GameData::GameDataHolder& tables = GameData::Tables();
    OrderedMap<std::string, std::string> reply;
    for (const std::string& key : tables.GetDataParsers().Keys()) {
        reply.Add(key, PackText(Multiply(key, content.Table(key), state.range(0)).Write()));
    }
    for (auto _ : state) {
        tables.BeginReply();
        for (const auto& [key, value] : reply) {
            tables.GetDataParsers().at(key)->Parse(value);
        }
        tables.FinishReply();
    }
    TearDownSingletons();
}
// The argument is the factor given to Multiply: the tables as they are, then ten times the rows.
BENCHMARK(DecodeAndParseTheWorld)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

/// The loading's reply after the start has read the tables: it brings them again, and should cost a small part of
/// reading them.
void AReplyThatBringsNothingNew(benchmark::State& state)
{
    Services::Server::TitleContent content(Content::GetRoot());
    GameData::GameDataHolder& tables = GameData::Tables();
    Json reply = Json::Object();
    tables.BeginReply();
    for (const std::string& key : tables.GetDataParsers().Keys()) {
        // A parser whose table has no text ends the run here, since value() throws on an empty
        // optional.
        const std::string text = content.ReadTableText(key).value();
        // The holder is fed the plain text, while the reply gets the same text packed, so both
        // carry equal content.
        tables.GetDataParsers().at(key)->ParseText(text);
        reply.Set(key, PackText(text));
    }
    tables.FinishReply();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Loading::ReadTableReply(reply, tables));
    }
    TearDownSingletons();
}
BENCHMARK(AReplyThatBringsNothingNew)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Qel

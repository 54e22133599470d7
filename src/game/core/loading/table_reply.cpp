/*
 * Matches the tables of a reply to parsers by key, and carries on past a table that fails.
 * ParseTables parses the texts as it meets them. ReadTableReply unpacks them all first, compares
 * them with what the parsers hold, and only then parses those it needs. FinishReply is reached
 * only if no table failed; after a failure in that second pass the parsers forget their texts.
 */
#include "game/core/loading/table_reply.h"

#include "foundation/json.h"
#include "foundation/log.h"
#include "game/gamedata/data_parser.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Qel::Loading {
namespace {

/// Calls `read` on each table of the reply that has a parser, in the reply's order, and logs each that fails.
bool ForEachTable(const Json& reply, const GameData::GameDataHolder::Parsers& parsers,
                  const std::function<void(GameData::TableParser&, const Json&)>& read)
{
    if (!reply.IsObject()) {
        Log::Error("The backend's reply holds no tables");
        return false;
    }
    bool isWhole = true;
    for (const auto& [key, value] : reply.Members()) {
        try {
            if (const auto* parser = parsers.Find(key)) {
                read(**parser, value);
            }
        } catch (const std::exception& error) {
            Log::Error("The table \"{}\" cannot be read: {}", key, error.what());
            isWhole = false;
        }
    }
    return isWhole;
}

} // namespace

bool ParseTables(const Json& reply, const GameData::GameDataHolder::Parsers& parsers)
{
    return ForEachTable(reply, parsers,
                        [](GameData::TableParser& parser, const Json& value) { parser.Parse(value.AsString()); });
}

bool ReadTableReply(const Json& reply, GameData::GameDataHolder& tables)
{
    std::vector<std::pair<GameData::TableParser*, std::string>> texts;
    // All texts are unpacked before any is parsed, because one new table can decide that the
    // others are read again. A table that fails here gets no entry in `texts`, and the result is
    // already false.
    bool isWhole = ForEachTable(reply, tables.GetDataParsers(), [&](GameData::TableParser& parser, const Json& value) {
        texts.emplace_back(&parser, parser.Unpack(value.AsString()));
    });
    const auto isNew = [](const auto& table) { return !table.first->HoldsText(table.second); };
    // Nothing is parsed and FinishReply is not called, so the records stay as they are. The result
    // is still false if a table could not be unpacked.
    if (std::ranges::none_of(texts, isNew)) {
        return isWhole;
    }
    // Say B and C link to the provider A. If only C is new, B and A are dropped from the list and
    // C alone is parsed; if A is new, BeginReply is called and all three are parsed.
    if (std::ranges::any_of(texts, [&](const auto& table) { return isNew(table) && table.first->IsProvider(); })) {
        tables.BeginReply();
    } else {
        std::erase_if(texts, std::not_fn(isNew));
    }
    for (const auto& [parser, text] : texts) {
        try {
            parser->ParseText(text);
        } catch (const std::exception& error) {
            Log::Error("The table \"{}\" cannot be read: {}", parser->GetKey(), error.what());
            isWhole = false;
        }
    }
    try {
        // FinishReply works across the tables, so it is kept from a set in which one has failed.
        // It can throw as well, and that also makes the reply a failed one.
        if (isWhole) {
            tables.FinishReply();
        }
    } catch (const std::exception& error) {
        Log::Error("The tables do not fit together: {}", error.what());
        isWhole = false;
    }
    if (!isWhole) {
        // What was read may not fit with what was kept, so the next reply reads every table.
        for (const auto& [key, parser] : tables.GetDataParsers()) {
            parser->ForgetText();
        }
    }
    return isWhole;
}

} // namespace Qel::Loading

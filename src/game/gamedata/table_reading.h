// What the parsers share to read their JSON, so that every error names its entry.
#pragma once

#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "game/gamedata/data_parser.h"

namespace Qel::GameData {

/// Calls `read(id, value)` for each member of an object.
template <class Reader>
void ForEachEntry(const Json& json, const Reader& read)
{
    for (const JsonMember& member : json.Members()) {
        InEntry(member.Name, [&] { read(member.Name, member.Value); });
    }
}

/// Calls `read(value)` for each element of an array.
template <class Reader>
void ForEachRow(const Json& json, const Reader& read)
{
    std::size_t index = 0;
    for (const Json& row : json.Items()) {
        InEntry(std::to_string(index++), [&] { read(row); });
    }
}

template <class Record>
std::shared_ptr<Record> ReadRecord(const Json& json)
{
    auto record = std::make_shared<Record>();
    ReadJson(json, *record);
    if constexpr (requires { record->Initialize(); }) {
        record->Initialize();
    }
    return record;
}

/// An object of records by id. A record's `Initialize()`, where it has one, runs as soon as it is read.
template <class Record>
DataMap<Record> ReadRecords(const Json& json)
{
    DataMap<Record> records;
    ForEachEntry(json, [&](const std::string& id, const Json& value) { records.Set(id, ReadRecord<Record>(value)); });
    return records;
}

/// An array of reward rows, gathered into the sets that their field `setId` names.
template <class Set, class Row>
DataMap<Set> ProcessParsedData(const Json& parsedData, std::string Row::* setId)
{
    DataMap<Set> sets;
    ForEachRow(parsedData, [&](const Json& value) {
        const Row row = FromJson<Row>(value);
        if ((row.*setId).empty()) {
            throw JsonError("the row names no set");
        }
        if (row.Count > 0 && row.RewardId.empty() && value["RewardId"].IsNull()) {
            throw JsonError("the row has no RewardId");
        }
        sets.try_emplace(row.*setId, std::make_shared<Set>()).first->second->AddItem(row);
    });
    return sets;
}

/// Reads a record whose member names must match in case too. Returns the names that did not.
template <class Record>
std::vector<std::string> ReadExactly(const Json& json, Record& record)
{
    JsonFields fields;
    record.DescribeJson(fields);
    return fields.ReadExactly(json);
}

} // namespace Qel::GameData

// Resolves the comma-separated lists of ids by which one table names the records of another.
#pragma once

#include "game/core/format/string_extensions.h"
#include "game/gamedata/data_parser.h"

#include <functional>

namespace Qel::GameData {

template <class Record>
using RecordFilter = std::type_identity_t<std::function<bool(const Record&)>>;

/// Split at commas and trimmed; empty pieces are kept, and an empty text gives no piece.
inline std::vector<std::string> IdListStringToIdList(std::string_view idsString)
{
    return StringExtensions::ToIdsList(idsString);
}

/// The same pieces, each passed through `conversionFunc`.
template <class Convert>
auto IdListStringToIdList(std::string_view idsString, Convert conversionFunc)
{
    std::vector<std::invoke_result_t<Convert, const std::string&>> values;
    for (const std::string& id : IdListStringToIdList(idsString)) {
        values.push_back(conversionFunc(id));
    }
    return values;
}

/// Null when there is no such record, or the filter rejects it.
template <class Record>
std::shared_ptr<Record> IdToData(std::string_view id, const DataMap<Record>& dataSource,
                                 const RecordFilter<Record>& filter = {})
{
    std::shared_ptr<Record> record = dataSource.GetOr(id);
    return record && (!filter || filter(*record)) ? record : nullptr;
}

/// The records in the order named. Ids that name none are left out.
template <class Record>
DataList<Record> IdListStringToDataList(std::string_view idsString, const DataMap<Record>& dataSource,
                                        const std::string& modIdPrefix = {})
{
    DataList<Record> records;
    for (const std::string& id : IdListStringToIdList(idsString)) {
        if (auto record = IdToData(modIdPrefix + id, dataSource)) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

} // namespace Qel::GameData

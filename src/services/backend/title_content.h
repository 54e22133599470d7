// The tables and event schedules that the backend serves, read from the content folder.
#pragma once

#include "foundation/json.h"
#include "foundation/ordered_map.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Qel::Services::Server {

/// A table is tables/KEY.json, or the files of tables/KEY/ merged in name order: arrays are joined, objects pool their
/// members. Errors name the file.
class TitleContent {
public:
    explicit TitleContent(std::filesystem::path contentFolder) : Folder(std::move(contentFolder)) {}

    /// One file of a table's folder: where it is, for what is said of it, and its value.
    struct Piece {
        std::string File;
        Json Value;
    };

    /// Letters, digits and underscores: nothing that could lead out of the folder.
    static bool IsTableKey(std::string_view key);
    /// The files of a table's folder, in name order, made one table as the backend serves it.
    static Json Merge(std::vector<Piece> pieces);

    /// Whether there is such a table, without reading it.
    bool HasTable(std::string_view key) const;
    /// The JSON text of a table as it is on disk now; nothing when there is no such table.
    std::optional<std::string> ReadTableText(std::string_view key) const;
    /// These two read once, and give null for what does not exist.
    const Json& Table(std::string_view key);
    const Json& Schedule(std::string_view event);

private:
    /// The files of tables/KEY/, in name order; none when the table is one file, or none at all.
    std::vector<std::filesystem::path> Pieces(std::string_view key) const;

    std::filesystem::path Folder;
    OrderedMap<std::string, Json> Tables;
    OrderedMap<std::string, Json> Schedules;
};

} // namespace Qel::Services::Server

/*
 * Finds tables and event schedules in the content folder, parses them and joins tables that are
 * split over several files. ReadTableText goes to the disk at every call; Table parses that text
 * and keeps the value under its key, and Schedule keeps its own likewise. A null for something
 * absent is kept too, so a file added after the first request for it is not noticed by these two.
 */
#include "services/backend/title_content.h"

#include "foundation/files.h"
#include "foundation/log.h"

#include <algorithm>
#include <unordered_map>

namespace Qel::Services::Server {
namespace {

std::filesystem::path JsonFile(const std::filesystem::path& folder, std::string_view name)
{
    return folder / fmt::format("{}.json", name);
}

Json ParseFile(const std::filesystem::path& file)
{
    try {
        return Json::Parse(Files::Read(file));
    } catch (const JsonError& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

} // namespace

Json TitleContent::Merge(std::vector<Piece> pieces)
{
    Json merged;
    std::unordered_map<std::string, std::size_t> places;
    for (Piece& piece : pieces) {
        // The first file settles the kind. One that holds neither an array nor an object, such as
        // a lone number, starts an object here and then fails the check below. With no pieces at
        // all the result stays null.
        if (merged.IsNull()) {
            merged = piece.Value.IsArray() ? Json::Array() : Json::Object();
        }
        if (piece.Value.GetKind() != merged.GetKind()) {
            throw std::runtime_error(fmt::format("{}: a table's files must be all arrays or all objects", piece.File));
        }
        if (piece.Value.IsArray()) {
            std::ranges::move(piece.Value.Items(), std::back_inserter(merged.Items()));
            continue;
        }
        for (JsonMember& member : piece.Value.Members()) {
            // The map's size before the insertion is the index at which a new member is about to
            // be appended, so the two must grow together. With a, b and then a again, a has 0 and
            // b has 1; the second a replaces the value at 0 and the order stays a, b.
            const auto [place, isNew] = places.emplace(member.Name, places.size());
            if (isNew) {
                merged.Members().push_back(std::move(member));
            } else {
                Log::Warning("{}: \"{}\" replaces an earlier entry", piece.File, member.Name);
                merged.Members()[place->second] = std::move(member);
            }
        }
    }
    return merged;
}

bool TitleContent::IsTableKey(std::string_view key)
{
    constexpr std::size_t MaxLength = 64;
    // The test against 0x80 comes before isalnum, so no locale can let other bytes in as letters.
    return !key.empty() && key.size() <= MaxLength &&
           std::ranges::all_of(key, [](unsigned char c) { return c == '_' || (c < 0x80 && std::isalnum(c)); });
}

std::vector<std::filesystem::path> TitleContent::Pieces(std::string_view key) const
{
    return Files::List(Folder / "tables" / key, ".json");
}

bool TitleContent::HasTable(std::string_view key) const
{
    return IsTableKey(key) && (std::filesystem::exists(JsonFile(Folder / "tables", key)) || !Pieces(key).empty());
}

std::optional<std::string> TitleContent::ReadTableText(std::string_view key) const
{
    if (!IsTableKey(key)) {
        return std::nullopt;
    }
    const std::vector<std::filesystem::path> files = Pieces(key);
    // A folder with any .json file in it wins, and tables/KEY.json is then not read. The single
    // file's text is returned unparsed, so a syntax error in it shows only when someone parses it.
    if (files.empty()) {
        return Files::ReadIfExists(JsonFile(Folder / "tables", key));
    }
    std::vector<Piece> pieces;
    for (const std::filesystem::path& file : files) {
        pieces.push_back({file.string(), ParseFile(file)});
    }
    return Merge(std::move(pieces)).Write();
}

const Json& TitleContent::Table(std::string_view key)
{
    if (const Json* known = Tables.Find(key)) {
        return *known;
    }
    try {
        // ParseFile already names the piece at fault and throws a plain runtime_error, which the
        // handler below lets by. That handler serves the single file, whose text is first parsed
        // here.
        return Tables.Add(key, Json::Parse(ReadTableText(key).value_or("null")));
    } catch (const JsonError& error) {
        throw std::runtime_error(fmt::format("{}: {}", JsonFile(Folder / "tables", key).string(), error.what()));
    }
}

const Json& TitleContent::Schedule(std::string_view event)
{
    if (const Json* known = Schedules.Find(event)) {
        return *known;
    }
    const std::filesystem::path file = JsonFile(Folder / "events", event);
    return Schedules.Add(event, std::filesystem::exists(file) ? ParseFile(file) : Json());
}

} // namespace Qel::Services::Server

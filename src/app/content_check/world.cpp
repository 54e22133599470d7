/*
 * Turns the content folder's JSON into values that remember where they stand, and gathers faults
 * as text. World::Load decodes a file once and World::LoadTable indexes a table once; the lookups
 * work from those two caches. Entry walks down from a file or a row, extending its place with each
 * step, and sends its faults back to its World. It only points at its JSON, so the cached values
 * must stay put while entries are in use.
 */
#include "app/content_check/world.h"

#include "engine/assets/content.h"
#include "foundation/files.h"
#include "foundation/string_utility.h"
#include "game/core/format/string_extensions.h"

#include <algorithm>

namespace Qel::ContentCheck {
namespace {

// An Entry keeps a pointer to its value, so the null that stands for a missing member has to be a
// static object.
const Json& Absent()
{
    static const Json absent;
    return absent;
}

std::string FolderOf(std::string_view table)
{
    return fmt::format("tables/{}", table);
}

} // namespace

Entry::Entry(World& world, std::string place, std::string name, const Json& value)
    : Home(&world), Place(std::move(place)), Name(std::move(name)), Value(&value)
{
}

// The Entry of a whole file has an empty name, so the first step is set off by a colon and later
// ones by a slash: "tables/perks.json", then "tables/perks.json: p1", then "tables/perks.json:
// p1/Cost".
Entry Entry::Child(std::string name, const Json& value) const
{
    const bool isWholeFile = Name.empty();
    std::string place = Place + (isWholeFile ? ": " : "/") + name;
    return {*Home, std::move(place), std::move(name), value};
}

// Asking a list, a text or an absent value for a member gives an absent Entry and no report, but
// its place still names the member that was asked for.
Entry Entry::operator[](std::string_view member) const
{
    return Child(std::string(member), Value->IsObject() ? (*Value)[member] : Absent());
}

std::vector<Entry> Entry::Children() const
{
    std::vector<Entry> children;
    if (Value->IsObject()) {
        for (const JsonMember& member : Value->Members()) {
            children.push_back(Child(member.Name, member.Value));
        }
    } else if (Require(Value->IsArray() || !IsPresent(), "must be an array or an object")) {
        for (const Json& item : Value->Items()) {
            children.push_back(Child(std::to_string(children.size()), item));
        }
    }
    return children;
}

std::vector<Entry> Entry::Select(std::string_view path) const
{
    if (path.empty()) {
        return {*this};
    }
    const std::string_view step = path.substr(0, path.find('/'));
    // The last step has no slash after it, so the start is capped at the path's length: for
    // "Status" it is min(6, 7) = 6, which leaves an empty rest and ends the recursion, where
    // substr(7) would throw.
    const std::string_view rest = path.substr(std::min(path.size(), step.size() + 1));
    std::vector<Entry> found;
    // A named step gives exactly one child, absent or not, so a missing member still reaches the
    // caller and can be reported there. "*" gives as many as there are, perhaps none.
    for (const Entry& child : step == "*" ? Children() : std::vector{(*this)[step]}) {
        std::ranges::move(child.Select(rest), std::back_inserter(found));
    }
    return found;
}

std::string Entry::Text() const
{
    return Require(!Value->IsArray() && !Value->IsObject(), "must be a text") ? Value->AsString() : "";
}

std::vector<std::string> Entry::Ids() const
{
    return StringExtensions::ToIdsList(Text());
}

double Entry::Number() const
{
    return IsPresent() && Require(Value->IsNumber(), "must be a number") ? Value->AsDouble() : 0;
}

bool Entry::Flag() const
{
    return IsPresent() && Require(Value->IsBool(), "must be true or false") && Value->AsBool();
}

void Entry::Report(std::string_view fault) const
{
    Home->Report(fmt::format("{}: {}", Place, fault));
}

std::vector<std::string> World::FilesOf(std::string_view table)
{
    const std::string folder = FolderOf(table);
    std::vector<std::string> files;
    for (const std::filesystem::path& file : Files::List(Content::GetRoot() / folder, ".json")) {
        files.push_back(folder + "/" + file.filename().string());
    }
    return files.empty() ? std::vector{folder + ".json"} : files;
}

// The map entry is made before the read, so a file that fails stays cached with its fault and a
// null value, and is reported once however often it is asked for.
World::Decoded& World::Load(const std::string& path)
{
    const auto [file, isNew] = Files.try_emplace(path);
    if (isNew) {
        try {
            file->second.Text = Content::Read(path);
            file->second.Value = Json::Parse(file->second.Text);
        } catch (const std::runtime_error& error) {
            file->second.Fault = error.what();
            Report(fmt::format("{}: {}", path, error.what()));
        }
    }
    return file->second;
}

std::vector<std::string> World::ReadEveryFile()
{
    const std::filesystem::path& root = Content::GetRoot();
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() == ".json" && entry.is_regular_file()) {
            paths.push_back(entry.path().lexically_relative(root));
        }
    }
    // A directory iterator promises no order, so the sort is what keeps the faults in the same
    // order from run to run.
    std::ranges::sort(paths);
    std::vector<std::string> faults;
    for (const std::filesystem::path& relative : paths) {
        // The cache key must be spelled as other callers spell it, "tables/perks.json", or one
        // file would be decoded and reported twice.
        const std::string path = relative.generic_string();
        if (const Decoded& file = Load(path); !file.Fault.empty()) {
            faults.push_back(fmt::format("{} ({})", path, file.Fault));
        }
    }
    return faults;
}

const std::string& World::TextOf(const std::string& path)
{
    return Load(path).Text;
}

const World::Table& World::LoadTable(std::string_view key)
{
    const auto [place, isNew] = Tables.try_emplace(std::string(key));
    Table& table = place->second;
    if (!isNew) {
        return table;
    }
    for (const std::string& path : FilesOf(key)) {
        const Entry file = File(path);
        const bool isKeyed = file.GetJson().IsObject();
        for (const Entry& row : file.Children()) {
            // In an array, reward rows name their set by "SetId" and gift rows by "Id".
            const std::string id = isKeyed ? row.GetName() : row["SetId"].Text() + row["Id"].Text();
            // Rows are indexed by position because table.Rows may move its elements as it grows.
            // An array whose SetIds are a, b, a gives {0, 2} for a and {1} for b.
            std::vector<std::size_t>& rows = table.RowsById[id];
            // A repeat is a fault only in a keyed file, for instance an id that two files of one
            // folder share. The row is reported but kept, and Find then takes the later one.
            row.Require(!isKeyed || rows.empty(), "is defined twice");
            rows.push_back(table.Rows.size());
            table.Rows.push_back(row);
        }
    }
    return table;
}

Entry World::File(const std::string& path)
{
    return {*this, path, "", Load(path).Value};
}

Entry World::Record(std::string_view table)
{
    const std::string folder = FolderOf(table);
    return Content::Exists(folder) ? Entry(*this, folder, "", Absent()) : File(folder + ".json");
}

const std::vector<Entry>& World::Rows(std::string_view table)
{
    return LoadTable(table).Rows;
}

std::vector<Entry> World::Select(std::string_view table, std::string_view path)
{
    std::vector<Entry> found;
    for (const Entry& row : Rows(table)) {
        std::ranges::move(row.Select(path), std::back_inserter(found));
    }
    return found;
}

std::optional<Entry> World::Find(std::string_view table, std::string_view id)
{
    const std::vector<Entry> rows = FindAll(table, id);
    return rows.empty() ? std::nullopt : std::optional(rows.back());
}

std::optional<Entry> World::Follow(const Entry& user, std::string_view table, std::string_view id)
{
    const std::optional<Entry> row = Find(table, id);
    user.Require(row.has_value(), "\"{}\" is not in {}", id, table);
    return row;
}

std::vector<Entry> World::FindAll(std::string_view key, std::string_view id)
{
    const Table& table = LoadTable(key);
    std::vector<Entry> rows;
    if (const std::vector<std::size_t>* places = table.RowsById.Find(std::string(id))) {
        for (const std::size_t place : *places) {
            rows.push_back(table.Rows[place]);
        }
    }
    return rows;
}

// Rows that LoadTable has gathered point into the values changed here, so an edit has to come
// before them. The path "p1/Costs/0" is walked by member, member and index. A missing member is
// added as null, an index past the end throws, and an empty path replaces the whole file. TextOf
// keeps giving the text as it was read.
void World::Edit(const std::string& file, std::string_view path, Json value)
{
    Json* target = &Load(file).Value;
    for (const std::string& step : path.empty() ? std::vector<std::string>() : Split(path, '/')) {
        if (target->IsArray()) {
            target = &target->Items().at(static_cast<std::size_t>(ParseInt(step)));
        } else {
            target = target->Contains(step) ? target->Find(step) : &target->Set(step, nullptr);
        }
    }
    *target = std::move(value);
}

} // namespace Qel::ContentCheck

// The content folder as the checks see it: JSON values that know where they were written, so that a fault names its
// file and entry. The game's own parsers cannot serve here, because they pass over bad references in silence.
#pragma once

#include "foundation/enum_names.h"
#include "foundation/json.h"
#include "foundation/ordered_map.h"

#include <fmt/format.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::ContentCheck {

class World;

/// One value in a content file. It lives no longer than its World. An absent value reads as it does in the game: as
/// zero, false or empty. One of the wrong kind reads the same way and is reported.
class Entry {
public:
    Entry(World& world, std::string place, std::string name, const Json& value);

    /// The member name or array index under which it stands.
    const std::string& GetName() const { return Name; }
    const Json& GetJson() const { return *Value; }
    bool IsPresent() const { return !Value->IsNull(); }

    Entry operator[](std::string_view member) const;
    /// The members of an object or the elements of an array.
    std::vector<Entry> Children() const;
    /// Every value at a path such as "Components/*/Status", in which "*" stands for each child.
    std::vector<Entry> Select(std::string_view path) const;

    std::string Text() const;
    /// The pieces of a comma-separated text.
    std::vector<std::string> Ids() const;
    double Number() const;
    int Int() const { return static_cast<int>(Number()); }
    bool Flag() const;

    /// An enumeration member, written by name or by number.
    template <class E>
    E As() const;

    /// Reports "file: entry: fault" unless the rule holds. Returns whether it does.
    template <class... Args>
    bool Require(bool holds, fmt::format_string<Args...> fault, Args&&... args) const
    {
        if (!holds) {
            Report(fmt::format(fault, std::forward<Args>(args)...));
        }
        return holds;
    }

    void Report(std::string_view fault) const;

private:
    Entry Child(std::string name, const Json& value) const;

    World* Home;
    std::string Place;
    std::string Name;
    const Json* Value;
};

/// Reads each file once, when it is first asked for, and collects the faults found in them.
class World {
public:
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Reads every JSON file in the content folder, in path order, so that a check finds each one read. Gives
    /// "FILE (fault)" for each that is not JSON.
    std::vector<std::string> ReadEveryFile();
    /// A whole file, such as "settings/audio.json".
    Entry File(const std::string& path);
    /// The text that the file was read from, before any Edit.
    const std::string& TextOf(const std::string& path);
    /// A table that is one record, such as "configuration". For a folder, the place to report what it lacks.
    Entry Record(std::string_view table);
    /// The rows of a table, from its file or from all the files of its folder.
    const std::vector<Entry>& Rows(std::string_view table);
    /// Entry::Select on every row.
    std::vector<Entry> Select(std::string_view table, std::string_view path);

    /// The row of that id in a table that is keyed by id.
    std::optional<Entry> Find(std::string_view table, std::string_view id);
    /// The same, but reports at `user` when there is none.
    std::optional<Entry> Follow(const Entry& user, std::string_view table, std::string_view id);
    /// Every row of that id: in a table of rewards, the rows of one set.
    std::vector<Entry> FindAll(std::string_view table, std::string_view id);

    /// The files of a table, such as "tables/perks.json", or those of its folder in name order.
    static std::vector<std::string> FilesOf(std::string_view table);

    /// Changes what a file will read as, to prove that a check can fail. Call it before reading the file.
    void Edit(const std::string& file, std::string_view path, Json value);

    void Report(std::string fault) { Faults.push_back(std::move(fault)); }
    const std::vector<std::string>& GetFaults() const { return Faults; }

private:
    struct Table {
        std::vector<Entry> Rows;
        OrderedMap<std::string, std::vector<std::size_t>> RowsById;
    };

    struct Decoded {
        std::string Text;
        Json Value;
        /// Why it could not be read, if it could not.
        std::string Fault;
    };

    Decoded& Load(const std::string& path);
    const Table& LoadTable(std::string_view key);

    // Entries point into these, so their elements must not move.
    std::map<std::string, Decoded> Files;
    std::map<std::string, Table, std::less<>> Tables;
    std::vector<std::string> Faults;
};

template <class E>
E Entry::As() const
{
    const std::optional<E> value = IsPresent() ? TryParseEnum<E>(Text()) : E{};
    Require(value.has_value(), "\"{}\" is not one of its enumeration's members", Text());
    return value.value_or(E{});
}

} // namespace Qel::ContentCheck

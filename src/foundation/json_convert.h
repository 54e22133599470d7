// Reads and writes typed values as JSON: booleans, numbers, texts, enumerations, vectors, maps, sets, optionals,
// smart pointers, Json itself and records that list their fields with QEL_JSON.
//
// Reading:
// - A member sets the field of its name (an exact match first, then ignoring case). Unknown members are ignored, and
//   a field with no member keeps its value. Lists and maps are added to, not replaced.
// - An enumeration takes a number or a name. It is written as its number, but as its name where it is a map's key.
// - Null empties a text, list, map, optional or pointer. Anywhere else it is an error, like any value that does not
//   convert: a JsonError that names the place.
// - A record whose values have a sound range says so in `void CheckRanges() const`, which runs once the record is
//   read, over what it read and the defaults of what it did not, and refuses a value outside its range with
//   RequireAtLeast, RequireAbove or RequireWithin, and a format that could not be filled with RequireFormat: a
//   JsonError that names the member, as for a value of the wrong kind.
// - ReadJsonEntries reads a list or a map, or the lists and maps of a record, entry by entry: an entry that cannot be
//   read costs only itself, kept as it stood in a JsonKeptEntries, which writes it back into the value written anew.
//
// A type with a form of its own declares, in its namespace,
//     void ReadJsonValue(const Json& json, T& value);
//     Json WriteJsonValue(const T& value);
#pragma once

#include "foundation/geometry.h"
#include "foundation/json.h"
#include "foundation/json_fields.h"
#include "foundation/ordered_map.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Qel {

class DateTime;
class TimeSpan;
struct Color;

// Vectors are [x, y] or [x, y, z], colours "#RRGGBB[AA]", dates ISO 8601 and spans "[d.]hh:mm:ss".
void ReadJsonValue(const Json& json, Vec2& value);
void ReadJsonValue(const Json& json, Vec3& value);
void ReadJsonValue(const Json& json, Color& value);
void ReadJsonValue(const Json& json, DateTime& value);
void ReadJsonValue(const Json& json, TimeSpan& value);
Json WriteJsonValue(const Vec2& value);
Json WriteJsonValue(const Vec3& value);
Json WriteJsonValue(const Color& value);
Json WriteJsonValue(const DateTime& value);
Json WriteJsonValue(const TimeSpan& value);

enum class JsonErrors {
    Throw,
    /// A record's member that cannot be read is passed over.
    SkipMember,
};

template <class T>
void ReadJson(const Json& json, T& value, JsonErrors errors = JsonErrors::Throw);
/// The same for a format of the game's own (foundation/format.h) that `numbers` numbers fill, or, where what fills
/// it is not known here, one whose braces and placeholders must be sound all the same.
void RequireFormat(std::string_view name, std::string_view format, std::optional<std::size_t> numbers = {});
/// The same for a number pattern of FormatNumber ("0.#%").
void RequireNumberPattern(std::string_view name, std::string_view pattern);

template <class T>
Json ToJson(const T& value);

/// The entries of a list or a map that could not be read, as they stood, so that they are not lost when the value is
/// written anew: one that a later game can read, or a hand can mend, comes back whole.
class JsonKeptEntries {
public:
    struct Entry {
        /// The record's member that holds the list or map; empty for the value itself.
        std::string Field;
        /// A map's key; none in a list.
        std::optional<std::string> Key;
        Json Value;
        /// Where it stands and why it cannot be read.
        std::string Why;
    };

    void Keep(Entry entry) { List.push_back(std::move(entry)); }
    const std::vector<Entry>& Entries() const { return List; }
    bool IsEmpty() const { return List.empty(); }
    /// Whether the value's own map keeps an entry of this key, which a new entry must then not take.
    bool HoldsKey(std::string_view key) const;
    /// Puts them back into `written`: at the end of their list, and into their map where it holds no entry of
    /// their key, since one that the game wrote anew stands for the same thing.
    void WriteInto(Json& written) const;

private:
    std::vector<Entry> List;
};

/// Reads a list or a map entry by entry, or a record with its lists and maps so, the rest of it as ReadJson does: an
/// entry that cannot be read is left out of `value` and kept in `kept`.
template <class T>
void ReadJsonEntries(const Json& json, T& value, JsonKeptEntries& kept);

template <class T>
T FromJson(const Json& json, JsonErrors errors = JsonErrors::Throw)
{
    T value{};
    ReadJson(json, value, errors);
    return value;
}

/// Text to value.
template <class T>
T ParseJson(std::string_view text)
{
    return FromJson<T>(Json::Parse(text));
}

/// Value to compact text.
template <class T>
std::string WriteJson(const T& value)
{
    return ToJson(value).Write();
}

/// The fields of one record, as its QEL_JSON lists them.
class JsonFields {
public:
    template <class... Fields>
    void Add(std::string_view names, Fields&&... fields)
    {
        List.reserve(List.size() + sizeof...(fields));
        (AddOne(TakeName(names), fields), ...);
    }

    void Read(const Json& json, JsonErrors errors) const;
    /// Reads the fields that are lists or maps entry by entry, each under its name in `kept`.
    void ReadEntries(const Json& json, JsonKeptEntries& kept) const;
    /// Matches names in case too. Returns those of the members that have no field.
    std::vector<std::string> ReadExactly(const Json& json) const;
    Json Write() const;

private:
    struct Field {
        std::string_view Name;
        void* Address;
        void (*Read)(const Json&, void*, JsonErrors);
        /// Null for a field that is no list or map.
        void (*ReadEntries)(const Json&, void*, JsonKeptEntries&, std::string_view);
        Json (*Write)(const void*);
        bool OmitsDefault;
    };

    template <class T>
    void AddOne(std::string_view name, T& field, bool omitsDefault = false)
    {
        List.push_back(
            {name, &field,
             [](const Json& json, void* to, JsonErrors errors) { ReadJson(json, *static_cast<T*>(to), errors); },
             ReadsEntries<T>(), [](const void* from) { return Qel::ToJson(*static_cast<const T*>(from)); },
             omitsDefault});
    }

    template <class T>
    void AddOne(std::string_view, JsonAs<T>& field)
    {
        AddOne(field.Name, *field.Field, field.OmitsDefault);
    }

    template <class T>
    static auto ReadsEntries() -> void (*)(const Json&, void*, JsonKeptEntries&, std::string_view);

    static std::string_view TakeName(std::string_view& names);
    const Field* Match(std::string_view name) const;
    static const std::vector<JsonMember>& MembersOf(const Json& json);
    static void ReadField(const Field& field, const JsonMember& member, JsonErrors errors);

    std::vector<Field> List;
};

namespace JsonDetail {

template <class T>
concept Record = requires(T& value, JsonFields& fields) { value.DescribeJson(fields); };
template <class T>
concept Map = requires { typename T::mapped_type; };
template <class T>
concept Pointer = requires { typename T::element_type; };
template <class T>
concept Optional = requires(T& value) { value.has_value(); };
/// What ReadJson reads as a list or a map.
template <class T>
concept Container =
    !std::is_same_v<T, Json> && !std::is_same_v<T, std::string> && !Record<T> && !Pointer<T> && !Optional<T> &&
    requires { typename T::value_type; } && !requires(const Json& json, T& value) { ReadJsonValue(json, value); };

[[noreturn]] void ThrowOutOfRange(const Json& json);
[[noreturn]] void ThrowOutside(std::string_view name, std::string_view expected, const Json& bound, const Json& value);
int ReadEnum(const Json& json, const EnumTable& table);
/// Throws the error of the entry at `place`, or, given `kept`, keeps the entry there with it.
void KeepOrThrow(JsonKeptEntries* kept, JsonKeptEntries::Entry entry, std::string_view place,
                 const std::exception& error);

/// An entry that cannot be read throws, or, given `kept`, is kept there under `field`.
template <class T>
void ReadList(const Json& json, T& list, JsonErrors errors, JsonKeptEntries* kept = nullptr,
              std::string_view field = {})
{
    std::size_t index = 0;
    for (const Json& item : json.Items()) {
        try {
            if constexpr (requires { typename T::key_type; }) {
                list.insert(FromJson<typename T::value_type>(item, errors));
            } else {
                list.push_back(FromJson<typename T::value_type>(item, errors));
            }
        } catch (const std::exception& error) {
            KeepOrThrow(kept, {std::string(field), std::nullopt, item, {}}, std::to_string(index), error);
        }
        ++index;
    }
}

template <class T>
void ReadMap(const Json& json, T& map, JsonErrors errors, JsonKeptEntries* kept = nullptr, std::string_view field = {})
{
    for (const auto& [name, member] : json.Members()) {
        try {
            const auto key = FromJson<typename T::key_type>(Json(name));
            auto value = FromJson<typename T::mapped_type>(member, errors);
            if constexpr (requires { &T::Set; }) {
                map.Set(key, std::move(value));
            } else {
                map.insert_or_assign(key, std::move(value));
            }
        } catch (const std::exception& error) {
            KeepOrThrow(kept, {std::string(field), name, member, {}}, name, error);
        }
    }
}

template <class T>
void ReadEntriesOf(const Json& json, T& value, JsonKeptEntries& kept, std::string_view field)
{
    if (json.IsNull()) {
        value = T();
    } else if constexpr (Map<T>) {
        ReadMap(json, value, JsonErrors::Throw, &kept, field);
    } else {
        ReadList(json, value, JsonErrors::Throw, &kept, field);
    }
}

} // namespace JsonDetail

template <class T>
void ReadJson(const Json& json, T& value, [[maybe_unused]] JsonErrors errors)
{
    using namespace JsonDetail;
    if constexpr (std::is_same_v<T, Json>) {
        value = json;
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = json.AsString();
    } else if constexpr (std::is_same_v<T, bool>) {
        value = json.AsBool();
    } else if constexpr (std::is_same_v<T, float>) {
        value = json.AsFloat();
    } else if constexpr (std::is_same_v<T, double>) {
        value = json.AsDouble();
    } else if constexpr (std::is_integral_v<T>) {
        // A 64-bit unsigned value travels as the signed one with the same bits.
        const std::int64_t whole = json.AsInt64();
        if (static_cast<std::int64_t>(static_cast<T>(whole)) != whole) {
            ThrowOutOfRange(json);
        }
        value = static_cast<T>(whole);
    } else if constexpr (requires { ReadJsonValue(json, value); }) {
        ReadJsonValue(json, value);
    } else if constexpr (NamedEnum<T>) {
        value = static_cast<T>(ReadEnum(json, EnumTable::Of<T>()));
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(json.AsInt());
    } else if constexpr (Record<T>) {
        JsonFields fields;
        value.DescribeJson(fields);
        fields.Read(json, errors);
        if constexpr (requires { value.CheckRanges(); }) {
            value.CheckRanges();
        }
    } else if (json.IsNull()) {
        value = T();
    } else if constexpr (Pointer<T>) {
        using Element = std::remove_const_t<typename T::element_type>;

        if constexpr (std::is_copy_constructible_v<T>) {
            auto fresh = std::make_shared<Element>();
            ReadJson(json, *fresh, errors);
            value = std::move(fresh);
        } else {
            value = std::make_unique<Element>(FromJson<Element>(json, errors));
        }
    } else if constexpr (Optional<T>) {
        value = FromJson<typename T::value_type>(json, errors);
    } else if constexpr (Map<T>) {
        ReadMap(json, value, errors);
    } else {
        ReadList(json, value, errors);
    }
}

template <class T>
void ReadJsonEntries(const Json& json, T& value, JsonKeptEntries& kept)
{
    using namespace JsonDetail;
    if constexpr (Record<T>) {
        JsonFields fields;
        value.DescribeJson(fields);
        fields.ReadEntries(json, kept);
        if constexpr (requires { value.CheckRanges(); }) {
            value.CheckRanges();
        }
    } else {
        static_assert(Container<T>, "only a list, a map or a record is read entry by entry");
        ReadEntriesOf(json, value, kept, {});
    }
}

template <class T>
auto JsonFields::ReadsEntries() -> void (*)(const Json&, void*, JsonKeptEntries&, std::string_view)
{
    if constexpr (JsonDetail::Container<T>) {
        return [](const Json& json, void* to, JsonKeptEntries& kept, std::string_view field) {
            JsonDetail::ReadEntriesOf(json, *static_cast<T*>(to), kept, field);
        };
    } else {
        return nullptr;
    }
}

/// In a record's CheckRanges: refuses the value of its member `name` below `least`.
template <class T>
void RequireAtLeast(std::string_view name, T value, std::type_identity_t<T> least)
{
    if (!(value >= least)) {
        JsonDetail::ThrowOutside(name, "at least", least, value);
    }
}

/// The same for a value that must be more than `bound`: a divisor, a rate, a size.
template <class T>
void RequireAbove(std::string_view name, T value, std::type_identity_t<T> bound)
{
    if (!(value > bound)) {
        JsonDetail::ThrowOutside(name, "more than", bound, value);
    }
}

/// The same for a value from `least` to `most`.
template <class T>
void RequireWithin(std::string_view name, T value, std::type_identity_t<T> least, std::type_identity_t<T> most)
{
    RequireAtLeast(name, value, least);
    if (!(value <= most)) {
        JsonDetail::ThrowOutside(name, "at most", most, value);
    }
}

template <class T>
Json ToJson(const T& value)
{
    using namespace JsonDetail;
    if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(value);
    } else if constexpr (std::is_convertible_v<const T&, Json>) {
        return value;
    } else if constexpr (requires { WriteJsonValue(value); }) {
        return WriteJsonValue(value);
    } else if constexpr (Record<T>) {
        // One list serves both directions; writing only looks at the fields.
        JsonFields fields;
        const_cast<T&>(value).DescribeJson(fields);
        return fields.Write();
    } else if constexpr (Pointer<T> || Optional<T>) {
        return value ? Qel::ToJson(*value) : Json();
    } else if constexpr (Map<T>) {
        Json object = Json::Object();
        for (const auto& [key, member] : value) {
            object.Members().push_back({KeyText(key), Qel::ToJson(member)});
        }
        return object;
    } else {
        Json array = Json::Array();
        for (const typename T::value_type& item : value) {
            array.Append(Qel::ToJson(item));
        }
        return array;
    }
}

} // namespace Qel

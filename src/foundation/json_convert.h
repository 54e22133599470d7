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
#include <type_traits>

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
    /// Matches names in case too. Returns those of the members that have no field.
    std::vector<std::string> ReadExactly(const Json& json) const;
    Json Write() const;

private:
    struct Field {
        std::string_view Name;
        void* Address;
        void (*Read)(const Json&, void*, JsonErrors);
        Json (*Write)(const void*);
        bool OmitsDefault;
    };

    template <class T>
    void AddOne(std::string_view name, T& field, bool omitsDefault = false)
    {
        List.push_back(
            {name, &field,
             [](const Json& json, void* to, JsonErrors errors) { ReadJson(json, *static_cast<T*>(to), errors); },
             [](const void* from) { return Qel::ToJson(*static_cast<const T*>(from)); }, omitsDefault});
    }

    template <class T>
    void AddOne(std::string_view, JsonAs<T>& field)
    {
        AddOne(field.Name, *field.Field, field.OmitsDefault);
    }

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

[[noreturn]] void ThrowOutOfRange(const Json& json);
[[noreturn]] void ThrowOutside(std::string_view name, std::string_view expected, const Json& bound, const Json& value);
int ReadEnum(const Json& json, const EnumTable& table);

template <class T>
void ReadList(const Json& json, T& list, JsonErrors errors)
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
            throw JsonError(std::to_string(index), error);
        }
        ++index;
    }
}

template <class T>
void ReadMap(const Json& json, T& map, JsonErrors errors)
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
            throw JsonError(name, error);
        }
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

// A JSON value: parsed from text, built by hand, written back. Members keep their order.
// For typed records see json_fields.h and json_convert.h.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {

/// Text that is not JSON, or a value of the wrong shape. The message starts with the place: "wren/Level: ...".
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}

    /// The error of a value inside the member or element `place`.
    JsonError(std::string_view place, const std::exception& cause);

private:
    bool HasPlace = false;
};

/// Runs `action` and gives what it gives; whatever it throws is reported as a fault of the member or element `place`.
template <class Action>
decltype(auto) InEntry(std::string_view place, const Action& action)
{
    try {
        return action();
    } catch (const std::exception& error) {
        throw JsonError(place, error);
    }
}

struct JsonMember;

class Json {
public:
    enum class Kind { Null, Bool, Integer, Float, Double, String, Array, Object };

    static constexpr int MaxDepth = 64;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(std::int64_t value);
    template <std::integral Integer>
    Json(Integer value) : Json(static_cast<std::int64_t>(value))
    {
    }
    Json(float value);
    Json(double value);
    Json(const char* text);
    Json(std::string_view text);
    Json(std::string text);
    Json(const void*) = delete;

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    static Json Array(std::initializer_list<Json> items = {});
    static Json Object();
    /// Json::Object({{"Id", id}, {"Level", 3}})
    static Json Object(std::initializer_list<JsonMember> members);

    /// Throws JsonError. A leading byte-order mark is skipped; nesting beyond MaxDepth is refused.
    static Json Parse(std::string_view text);
    /// Throws as Parse does, and builds nothing.
    static void Check(std::string_view text);

    /// The text with no white space between tokens.
    std::string Write() const;
    std::string WriteIndented() const;

    Kind GetKind() const { return Type; }
    bool IsNull() const { return Type == Kind::Null; }
    bool IsBool() const { return Type == Kind::Bool; }
    bool IsNumber() const { return Type == Kind::Integer || Type == Kind::Float || Type == Kind::Double; }
    bool IsString() const { return Type == Kind::String; }
    bool IsArray() const { return Type == Kind::Array; }
    bool IsObject() const { return Type == Kind::Object; }

    // Numbers, booleans and the texts that spell them convert to one another; a fraction rounds to the nearest
    // integer, ties to even. Null is only a text, the empty one. Anything else, or out of range, throws JsonError.
    bool AsBool() const;
    int AsInt() const;
    std::int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    std::string AsString() const;

    // Null reads as an empty array or object, and becomes one when written to. Other kinds throw JsonError.
    const std::vector<Json>& Items() const;
    std::vector<Json>& Items();
    const std::vector<JsonMember>& Members() const;
    std::vector<JsonMember>& Members();

    /// The member of exactly this name, or null. A linear search: walk Members() of a large object instead.
    const Json* Find(std::string_view name) const;
    Json* Find(std::string_view name);
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    /// The member of this name; throws JsonError when there is none.
    const Json& At(std::string_view name) const;
    /// The member of this name, or a null value.
    const Json& operator[](std::string_view name) const;

    /// Adds a member, or replaces its value in place. Returns the stored value.
    Json& Set(std::string_view name, Json value);
    Json& Append(Json item);

    /// Two values are equal when they write the same text.
    bool operator==(const Json& other) const;

private:
    void Expect(Kind container) const;
    [[noreturn]] void ThrowExpected(std::string_view what) const;

    Kind Type = Kind::Null;
    std::int64_t Whole = 0;
    double Real = 0;
    std::string Text;
    std::vector<Json> Elements;
    std::vector<JsonMember> Entries;
};

struct JsonMember {
    std::string Name;
    Json Value;
};

} // namespace Qel

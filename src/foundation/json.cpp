/*
 * Holds a JSON value as a kind and the storage for it: Whole for booleans and integers, Real for
 * the two float kinds, Text, Elements or Entries for the rest. The As methods convert between
 * kinds, with the narrower ones built on AsInt64 and AsDouble. Access to elements and members
 * passes through Expect, which lets null through, and lookups by name rest on the const Find. A
 * value of the wrong kind ends in ThrowExpected, whose message callers can prefix with a place.
 */
#include "foundation/json.h"

#include "foundation/string_utility.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <utility>

namespace Qel {
namespace {

// The first double past the 64-bit range, so any magnitude strictly below it can be rounded to an
// integer.
constexpr double Int64Limit = 0x1p63;

} // namespace

// Places join from the inside out: "bad" in "Level" gives "Level: bad", and that in "wren" gives
// "wren/Level: bad".
JsonError::JsonError(std::string_view place, const std::exception& cause)
    : std::runtime_error([&] {
          const auto* inner = dynamic_cast<const JsonError*>(&cause);
          return fmt::format("{}{}{}", place, inner && inner->HasPlace ? "/" : ": ", cause.what());
      }()),
      HasPlace(true)
{
}

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : Type(Kind::Bool), Whole(value) {}
Json::Json(std::int64_t value) : Type(Kind::Integer), Whole(value) {}
Json::Json(float value) : Type(Kind::Float), Real(value) {}
Json::Json(double value) : Type(Kind::Double), Real(value) {}
Json::Json(const char* text) : Type(Kind::String), Text(text) {}
Json::Json(std::string_view text) : Type(Kind::String), Text(text) {}
Json::Json(std::string text) : Type(Kind::String), Text(std::move(text)) {}

// Defaulted here because JsonMember is still incomplete inside the class, while copying or
// destroying a vector of it needs the whole type.
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

Json& Json::operator=(const Json& other)
{
    // The copy is finished before this value changes, so a failed allocation leaves it as it was.
    return *this = Json(other);
}

Json& Json::operator=(Json&& other) noexcept
{
    // `other` may be a part of this value, so it is taken out before anything is released.
    Json taken(std::move(other));
    Type = taken.Type;
    Whole = taken.Whole;
    Real = taken.Real;
    Text.swap(taken.Text);
    Elements.swap(taken.Elements);
    Entries.swap(taken.Entries);
    return *this;
}

Json Json::Array(std::initializer_list<Json> items)
{
    Json array;
    // The writable Items turns the new null into an array, even when the list is empty.
    array.Items() = items;
    return array;
}

Json Json::Object()
{
    return Object({});
}

Json Json::Object(std::initializer_list<JsonMember> members)
{
    Json object;
    object.Members() = members;
    return object;
}

bool Json::AsBool() const
{
    // Of the texts only these two words are taken, in any case; "1" is refused although the number
    // 1 is true.
    if (IsString() && EqualsIgnoreCase(TrimView(Text), "true")) {
        return true;
    }
    if (IsString() && EqualsIgnoreCase(TrimView(Text), "false")) {
        return false;
    }
    if (!IsBool() && !IsNumber()) {
        ThrowExpected("true or false");
    }
    return AsDouble() != 0;
}

int Json::AsInt() const
{
    const std::int64_t value = AsInt64();
    if (!std::in_range<int>(value)) {
        ThrowExpected("a 32-bit integer");
    }
    return static_cast<int>(value);
}

std::int64_t Json::AsInt64() const
{
    if (Type == Kind::Integer || IsBool()) {
        return Whole;
    }
    // NaN and the infinities fail this comparison too. In the default rounding mode 2.5 gives 2
    // and 3.5 gives 4.
    if (IsNumber() && std::abs(Real) < Int64Limit) {
        return std::llrint(Real);
    }
    if (const auto spelled = TryParseInt64(Text)) {
        return *spelled;
    }
    ThrowExpected("an integer");
}

float Json::AsFloat() const
{
    const double value = AsDouble();
    const auto narrowed = static_cast<float>(value);
    // Refuses a finite value that overflows, such as 1e39, but lets a true infinity or NaN
    // through.
    if (std::isfinite(value) && !std::isfinite(narrowed)) {
        ThrowExpected("a 32-bit float");
    }
    return narrowed;
}

double Json::AsDouble() const
{
    if (Type == Kind::Integer || IsBool()) {
        return static_cast<double>(Whole);
    }
    if (IsNumber()) {
        return Real;
    }
    if (const auto spelled = TryParseDouble(Text)) {
        return *spelled;
    }
    ThrowExpected("a number");
}

std::string Json::AsString() const
{
    if (IsArray() || IsObject()) {
        ThrowExpected("a text");
    }
    // A string is returned as it is, since Write would put it in quotes.
    return IsString() || IsNull() ? Text : Write();
}

const std::vector<Json>& Json::Items() const
{
    Expect(Kind::Array);
    return Elements;
}

std::vector<Json>& Json::Items()
{
    Expect(Kind::Array);
    Type = Kind::Array;
    return Elements;
}

const std::vector<JsonMember>& Json::Members() const
{
    Expect(Kind::Object);
    return Entries;
}

std::vector<JsonMember>& Json::Members()
{
    Expect(Kind::Object);
    Type = Kind::Object;
    return Entries;
}

const Json* Json::Find(std::string_view name) const
{
    // The search runs to the end, so the last of several members with one name wins.
    const Json* last = nullptr;
    for (const JsonMember& member : Members()) {
        if (member.Name == name) {
            last = &member.Value;
        }
    }
    return last;
}

Json* Json::Find(std::string_view name)
{
    // Without as_const this would call itself forever. It also keeps a mere lookup from turning
    // null into an object.
    return const_cast<Json*>(std::as_const(*this).Find(name));
}

const Json& Json::At(std::string_view name) const
{
    if (const Json* value = Find(name)) {
        return *value;
    }
    throw JsonError(fmt::format("the member \"{}\" is missing", name));
}

const Json& Json::operator[](std::string_view name) const
{
    static const Json absent;
    const Json* value = Find(name);
    return value ? *value : absent;
}

Json& Json::Set(std::string_view name, Json value)
{
    if (Json* present = Find(name)) {
        return *present = std::move(value);
    }
    // Growing the list may move its members, so pointers and references from earlier calls of Find
    // or Set do not outlast this.
    Members().push_back({std::string(name), std::move(value)});
    return Entries.back().Value;
}

Json& Json::Append(Json item)
{
    return Items().emplace_back(std::move(item));
}

bool Json::operator==(const Json& other) const
{
    return Write() == other.Write();
}

void Json::Expect(Kind container) const
{
    if (Type != container && !IsNull()) {
        ThrowExpected(container == Kind::Array ? "an array" : "an object");
    }
}

void Json::ThrowExpected(std::string_view what) const
{
    constexpr std::size_t LongestQuote = 40;
    // Arrays, objects and texts over 40 bytes are only named, which keeps the message short.
    const std::string found = IsArray()                    ? "an array"
                              : IsObject()                 ? "an object"
                              : Text.size() > LongestQuote ? "a long text"
                                                           : Write();
    throw JsonError(fmt::format("expected {}, found {}", what, found));
}

} // namespace Qel

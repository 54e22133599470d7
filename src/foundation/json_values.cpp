// The JSON forms of the foundation's own value types.
#include "foundation/color.h"
#include "foundation/date_time.h"
#include "foundation/json_convert.h"

namespace Qel {
namespace {

// Takes exactly as many numbers as the vector has components: [1, 2] is refused for a Vec3 with
// "expected 3 numbers".
template <class Vector>
Vector ReadVector(const Json& json)
{
    if (std::ssize(json.Items()) != Vector::length()) {
        throw JsonError(fmt::format("expected {} numbers", Vector::length()));
    }
    Vector vector{};
    for (int axis = 0; axis < Vector::length(); ++axis) {
        vector[axis] = json.Items()[axis].AsFloat();
    }
    return vector;
}

// Turns a parser's empty result into a JsonError that quotes the JSON as it would be written, so a
// refused text appears in its quotation marks. It returns a copy, since the callers pass a
// temporary.
template <class T>
T Require(const std::optional<T>& parsed, std::string_view what, const Json& json)
{
    if (!parsed) {
        throw JsonError(fmt::format("expected {}, found {}", what, json.Write()));
    }
    return *parsed;
}

} // namespace

void ReadJsonValue(const Json& json, Vec2& value)
{
    // The vector is read in full before it is assigned, so an error leaves the old value as it
    // was.
    value = ReadVector<Vec2>(json);
}

void ReadJsonValue(const Json& json, Vec3& value)
{
    value = ReadVector<Vec3>(json);
}

void ReadJsonValue(const Json& json, Color& value)
{
    // As with the vectors, a text that does not parse throws before the assignment and leaves the
    // colour unchanged.
    value = Require(Color::Parse(json.AsString()), "a colour", json);
}

void ReadJsonValue(const Json& json, DateTime& value)
{
    value = Require(DateTime::TryParse(json.AsString()), "a date", json);
}

void ReadJsonValue(const Json& json, TimeSpan& value)
{
    value = Require(TimeSpan::TryParse(json.AsString()), "a span of time", json);
}

Json WriteJsonValue(const Vec2& value)
{
    return Json::Array({value.x, value.y});
}

Json WriteJsonValue(const Vec3& value)
{
    return Json::Array({value.x, value.y, value.z});
}

Json WriteJsonValue(const Color& value)
{
    return value.ToHex();
}

Json WriteJsonValue(const DateTime& value)
{
    return value.ToIsoString();
}

Json WriteJsonValue(const TimeSpan& value)
{
    return value.ToString();
}

} // namespace Qel

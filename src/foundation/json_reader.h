// Walks a JSON value token by token, for data whose meaning depends on the order of its members.
#pragma once

#include "foundation/json.h"

#include <memory>

namespace Qel {

enum class JsonToken { None, StartObject, PropertyName, EndObject, StartArray, EndArray, Value };

class JsonReader {
public:
    /// Starts before the first token: JsonReader reader(Json::Parse(text));
    explicit JsonReader(Json root);

    /// Steps to the next token; false at the end.
    bool Read();

    JsonToken GetToken() const { return Current().Token; }
    /// The member's name on a PropertyName token, else empty.
    std::string_view GetName() const { return Current().Name; }
    /// The whole value that this token names, opens, closes or is.
    const Json& GetValue() const { return *Current().Value; }

    /// Steps to the last token of that value.
    void Skip() { Position = Current().Last; }

private:
    struct Step {
        JsonToken Token;
        const Json* Value;
        std::string_view Name;
        std::size_t Last;
    };

    const Step& Current() const { return Steps[Position]; }
    std::size_t Push(JsonToken token, const Json& value, std::string_view name = {});
    void Flatten(const Json& value);

    std::unique_ptr<const Json> Root;
    std::vector<Step> Steps;
    std::size_t Position = 0;
};

/// Readers of the array that comes next. They leave the reader on its closing bracket; null counts as 0 or "".
namespace JSONUtility {
std::vector<int> ParseIntArray(JsonReader& reader);
std::vector<std::string> ParseStringArray(JsonReader& reader);
} // namespace JSONUtility

} // namespace Qel

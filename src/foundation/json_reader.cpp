/*
 * Lays a JSON tree out as a flat list of steps, so that reading is no more than moving an index
 * along it. The constructor does all the flattening; Read then goes one step on, and Skip jumps to
 * the stored last step of the current value. The steps point into the tree, which the reader owns
 * on the heap. The array parsers at the end move the same position.
 */
#include "foundation/json_reader.h"

namespace Qel {
namespace {

const std::vector<Json>& TakeArray(JsonReader& reader)
{
    if (!reader.Read()) {
        throw JsonError("expected an array, found the end of the text");
    }
    // The items belong to the reader's tree, so the reference outlasts the Skip but not the
    // reader.
    const std::vector<Json>& items = reader.GetValue().Items();
    reader.Skip();
    return items;
}

} // namespace

JsonReader::JsonReader(Json root) : Root(std::make_unique<const Json>(std::move(root)))
{
    // A None step stands at both ends: the reader starts on the first, and Read stays on the last
    // and keeps returning false.
    Push(JsonToken::None, *Root);
    Flatten(*Root);
    Push(JsonToken::None, *Root);
}

bool JsonReader::Read()
{
    if (Position + 1 < Steps.size()) {
        ++Position;
    }
    return GetToken() != JsonToken::None;
}

std::size_t JsonReader::Push(JsonToken token, const Json& value, std::string_view name)
{
    const std::size_t index = Steps.size();
    Steps.push_back({token, &value, name, index});
    return index;
}

void JsonReader::Flatten(const Json& value)
{
    const std::size_t first = Steps.size();
    if (value.IsObject()) {
        Push(JsonToken::StartObject, value);
        for (const JsonMember& member : value.Members()) {
            // Kept as an index because Flatten may move the steps in memory. In {"a": [1]} the
            // name is step 2 and its array ends at step 5, so Skip on the name passes the whole
            // array.
            const std::size_t name = Push(JsonToken::PropertyName, member.Value, member.Name);
            Flatten(member.Value);
            Steps[name].Last = Steps.size() - 1;
        }
        Push(JsonToken::EndObject, value);
    } else if (value.IsArray()) {
        Push(JsonToken::StartArray, value);
        for (const Json& item : value.Items()) {
            Flatten(item);
        }
        Push(JsonToken::EndArray, value);
    } else {
        Push(JsonToken::Value, value);
    }
    Steps[first].Last = Steps.size() - 1;
}

std::vector<int> JSONUtility::ParseIntArray(JsonReader& reader)
{
    std::vector<int> numbers;
    for (const Json& item : TakeArray(reader)) {
        numbers.push_back(item.IsNull() ? 0 : item.AsInt());
    }
    return numbers;
}

std::vector<std::string> JSONUtility::ParseStringArray(JsonReader& reader)
{
    std::vector<std::string> texts;
    for (const Json& item : TakeArray(reader)) {
        if (!item.IsString() && !item.IsNull()) {
            throw JsonError("expected a text, found " + item.Write());
        }
        texts.push_back(item.AsString());
    }
    return texts;
}

} // namespace Qel

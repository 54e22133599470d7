#include "foundation/json_convert.h"

#include "foundation/ascii.h"

namespace Qel {
namespace {

bool IsDefault(const Json& json)
{
    if (json.IsNumber() || json.IsBool()) {
        return json.AsDouble() == 0;
    }
    return !json.IsArray() && !json.IsObject() && json.AsString().empty();
}

} // namespace

void JsonFields::Read(const Json& json, JsonErrors errors) const
{
    if (json.IsNull()) {
        throw JsonError("expected an object, found null");
    }
    for (const auto& [name, value] : json.Members()) {
        const Field* field = Match(name);
        if (!field) {
            continue;
        }
        try {
            field->Read(value, field->Address, errors);
        } catch (const std::exception& error) {
            if (errors == JsonErrors::Throw) {
                throw JsonError(name, error);
            }
        }
    }
}

Json JsonFields::Write() const
{
    Json object = Json::Object();
    for (const Field& field : List) {
        Json value = field.Write(field.Address);
        if (!field.OmitsDefault || !IsDefault(value)) {
            object.Members().push_back({std::string(field.Name), std::move(value)});
        }
    }
    return object;
}

std::string_view JsonFields::TakeName(std::string_view& names)
{
    std::size_t length = 0;
    for (int depth = 0; length < names.size() && (depth > 0 || names[length] != ','); ++length) {
        depth += (names[length] == '(') - (names[length] == ')');
    }
    const std::string_view name = Ascii::Trim(names.substr(0, length));
    names.remove_prefix(std::min(length + 1, names.size()));
    return name;
}

const JsonFields::Field* JsonFields::Match(std::string_view name) const
{
    for (const Field& field : List) {
        if (field.Name == name) {
            return &field;
        }
    }
    for (const Field& field : List) {
        if (Ascii::EqualsIgnoringCase(field.Name, name)) {
            return &field;
        }
    }
    return nullptr;
}

void JsonDetail::ThrowOutOfRange(const Json& json)
{
    throw JsonError(json.Write() + " is out of range");
}

int JsonDetail::ReadEnum(const Json& json, const EnumTable& table)
{
    if (!json.IsString()) {
        return json.AsInt();
    }
    try {
        return table.Parse(json.AsString());
    } catch (const std::invalid_argument& error) {
        throw JsonError(error.what());
    }
}

} // namespace Qel

/*
 * Carries values between JSON objects and the fields of a record, each field being a name, an
 * address and functions to read and write it. The reading methods walk the object's members and
 * look each up with Match; they differ in what they do with failures and unknown names. Write
 * walks the field list instead. Entries that could not be read can be held in JsonKeptEntries, and
 * WriteInto puts them back into the written object so that saving does not lose them.
 */
#include "foundation/json_convert.h"

#include "foundation/format.h"
#include "foundation/string_utility.h"

#include <fmt/format.h>

#include <algorithm>

namespace Qel {
namespace {

// Zero, false, null and the empty text count as default; an array or object does not, even when
// empty.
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
    // Fields without a member keep their value, members without a field are skipped, and a
    // repeated member is read again over the first.
    for (const JsonMember& member : MembersOf(json)) {
        if (const Field* field = Match(member.Name)) {
            ReadField(*field, member, errors);
        }
    }
}

void JsonFields::ReadEntries(const Json& json, JsonKeptEntries& kept) const
{
    for (const JsonMember& member : MembersOf(json)) {
        const Field* field = Match(member.Name);
        // Such a field sets its bad entries aside in `kept` by itself; the others have no entries
        // to spare, so their failure throws.
        if (field && field->ReadEntries) {
            InEntry(member.Name, [&] { field->ReadEntries(member.Value, field->Address, kept, field->Name); });
        } else if (field) {
            ReadField(*field, member, JsonErrors::Throw);
        }
    }
}

std::vector<std::string> JsonFields::ReadExactly(const Json& json) const
{
    std::vector<std::string> unknown;
    for (const JsonMember& member : MembersOf(json)) {
        const Field* field = Match(member.Name);
        // Match also accepts another case, so the name is compared again: "level" for a field
        // "Level" is reported as unknown and not read.
        if (field && field->Name == member.Name) {
            ReadField(*field, member, JsonErrors::Throw);
        } else {
            unknown.push_back(member.Name);
        }
    }
    return unknown;
}

const std::vector<JsonMember>& JsonFields::MembersOf(const Json& json)
{
    // Members would show null as an empty object, and the record would seem to have been read.
    if (json.IsNull()) {
        throw JsonError("expected an object, found null");
    }
    return json.Members();
}

void JsonFields::ReadField(const Field& field, const JsonMember& member, JsonErrors errors)
{
    try {
        field.Read(member.Value, field.Address, errors);
    } catch (const std::exception& error) {
        // In the other modes the failure stops at this field, and the caller goes on to the next
        // member.
        if (errors == JsonErrors::Throw) {
            throw JsonError(member.Name, error);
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

// Cuts the first name off a list at a comma outside parentheses: "A(x, y), B" gives "A(x, y)" and
// leaves " B", trimmed on the next call.
std::string_view JsonFields::TakeName(std::string_view& names)
{
    std::size_t length = 0;
    for (int depth = 0; length < names.size() && (depth > 0 || names[length] != ','); ++length) {
        depth += (names[length] == '(') - (names[length] == ')');
    }
    const std::string_view name = TrimView(names.substr(0, length));
    names.remove_prefix(std::min(length + 1, names.size()));
    return name;
}

const JsonFields::Field* JsonFields::Match(std::string_view name) const
{
    // An exact name is sought through the whole list first, so "Id" finds its own field even
    // behind one called "ID".
    for (const Field& field : List) {
        if (field.Name == name) {
            return &field;
        }
    }
    for (const Field& field : List) {
        if (EqualsIgnoreCase(field.Name, name)) {
            return &field;
        }
    }
    return nullptr;
}

void JsonDetail::KeepOrThrow(JsonKeptEntries* kept, JsonKeptEntries::Entry entry, std::string_view place,
                             const std::exception& error)
{
    // The entry's place goes on first and the field's around it, which gives "Field/place:
    // reason".
    JsonError placed(place, error);
    if (!entry.Field.empty()) {
        placed = JsonError(entry.Field, placed);
    }
    if (!kept) {
        throw placed;
    }
    entry.Why = placed.what();
    kept->Keep(std::move(entry));
}

bool JsonKeptEntries::HoldsKey(std::string_view key) const
{
    // An entry without a field belongs to the record itself. One without a key came from an array
    // and equals no key.
    return std::ranges::any_of(List, [key](const Entry& entry) { return entry.Field.empty() && entry.Key == key; });
}

void JsonKeptEntries::WriteInto(Json& written) const
{
    for (const Entry& entry : List) {
        Json* holder = entry.Field.empty() ? &written : written.Find(entry.Field);
        // Write may have omitted the field as default, so it is added as null and takes its shape
        // from the entry below.
        if (!holder) {
            holder = &written.Set(entry.Field, Json());
        }
        if (holder->IsNull()) {
            *holder = entry.Key ? Json::Object() : Json::Array();
        }
        if (!entry.Key) {
            // Array entries go to the end, as no place is kept for them. A keyed entry is added
            // only where the key is absent, so a value written since then wins.
            holder->Append(entry.Value);
        } else if (!holder->Find(*entry.Key)) {
            holder->Members().push_back({*entry.Key, entry.Value});
        }
    }
}

void JsonDetail::ThrowOutOfRange(const Json& json)
{
    throw JsonError(json.Write() + " is out of range");
}

void JsonDetail::ThrowOutside(std::string_view name, std::string_view expected, const Json& bound, const Json& value)
{
    // As the content would write them: a whole number with no ".0".
    const auto text = [](const Json& number) {
        std::string written = number.Write();
        return written.ends_with(".0") ? written.substr(0, written.size() - 2) : written;
    };
    throw JsonError(name, JsonError(fmt::format("expected {} {}, found {}", expected, text(bound), text(value))));
}

void RequireFormat(std::string_view name, std::string_view format, std::optional<std::size_t> numbers)
{
    try {
        // Without a count only the form is checked; with a count of 2, "{2}" is refused as well.
        if (numbers) {
            CheckFormat(format, *numbers);
        } else {
            CheckPlaceholders(format);
        }
    } catch (const FormatError& error) {
        throw JsonError(name, error);
    }
}

void RequireNumberPattern(std::string_view name, std::string_view pattern)
{
    try {
        // Only the exception matters here; the formatted zero is dropped.
        FormatNumber(0.0, pattern);
    } catch (const FormatError& error) {
        throw JsonError(name, error);
    }
}

int JsonDetail::ReadEnum(const Json& json, const EnumTable& table)
{
    // A number is read as its text: one that no member has stands for nothing that the game knows, and could pick a
    // place past the end of what the game keeps by it.
    try {
        // A JsonError from AsInt is no invalid_argument, so it passes the handler below unchanged.
        return table.Parse(json.IsString() ? json.AsString() : std::to_string(json.AsInt()));
    } catch (const std::invalid_argument& error) {
        throw JsonError(error.what());
    }
}

} // namespace Qel

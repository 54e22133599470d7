/*
 * Turns a cloud function's JSON parameters into C++ values and checks which player is calling or
 * meant, ending the request with a thrown Refusal at the first thing that does not hold. Arguments
 * looks members up by name at each call and keeps no converted values, so a handler pays only for
 * what it reads. The checks on players rest on SignedInPlayer and the accounts table, and nearly
 * all other refusals go through Require.
 */
#include "services/backend/request.h"

#include "foundation/string_utility.h"

#include <fmt/format.h>

namespace Qel::Services::Server {

// The message is an ordinary argument, so callers build it even when the condition holds. Whatever
// they format into it must therefore be valid in both cases.
void Require(bool condition, const std::string& message)
{
    if (!condition) {
        throw Refusal(BackendErrorCode::InvalidParams, message);
    }
}

// The reference is to the field itself, so it shows a later change of SignedInPlayer and must not
// outlive the request.
const std::string& Request::Caller() const
{
    if (SignedInPlayer.empty()) {
        throw Refusal(BackendErrorCode::NotAuthenticated, "Log in first");
    }
    return SignedInPlayer;
}

void Request::RequirePlayer(std::string_view id) const
{
    // The id is bound to ?1 and not pasted into the SQL, so quotes in it are plain data.
    if (!Db.First("SELECT 1 FROM accounts WHERE id = ?1", {id})) {
        throw Refusal(BackendErrorCode::AccountNotFound, "There is no such player");
    }
}

void Request::RequireOtherPlayer(std::string_view id) const
{
    // Caller() runs first, so a client that has not logged in gets NotAuthenticated, whatever id
    // it sent. One's own id is refused with InvalidParams before any lookup.
    Require(id != Caller(), "The other player cannot be oneself");
    RequirePlayer(id);
}

std::string Request::PlayerOrCaller(const std::string& id) const
{
    if (id.empty()) {
        return Caller();
    }
    RequirePlayer(id);
    return id;
}

// Only a reference is kept, so the JSON must outlive this object. Null is let through for
// functions called without parameters.
Arguments::Arguments(const Json& object) : Object(object)
{
    Require(object.IsNull() || object.IsObject(), "The parameter must be an object");
}

bool Arguments::Has(std::string_view name) const
{
    // A member explicitly set to null counts as missing.
    return !Object[name].IsNull();
}

std::string Arguments::Text(std::string_view name) const
{
    Require(Object[name].IsString(), fmt::format("\"{}\" must be a text", name));
    std::string text = Object[name].AsString();
    // The limit counts bytes, not characters: 8 * 1024 is 8192, which 4096 letters of two bytes
    // each already fill.
    Require(text.size() <= MaxTextBytes && Utf8::IsValid(text), fmt::format("\"{}\" is too long or not UTF-8", name));
    return text;
}

int Arguments::Int(std::string_view name) const
{
    const Json& member = Object[name];
    // A number is parsed from its written form, so 12 and "12" take the same path and both give
    // 12. A missing member is written as null, which is no number and is refused.
    const std::optional<int> number = TryParseInt(member.IsString() ? member.AsString() : member.Write());
    Require(number.has_value(), fmt::format("\"{}\" must be a whole number", name));
    return *number;
}

bool Arguments::Bool(std::string_view name) const
{
    Require(Object[name].IsBool(), fmt::format("\"{}\" must be true or false", name));
    return Object[name].AsBool();
}

Json Arguments::Embedded(std::string_view name) const
{
    // A Refusal from Text is not a JsonError, so it passes this handler with its own message.
    try {
        return Json::Parse(Text(name));
    } catch (const JsonError& error) {
        throw Refusal(BackendErrorCode::InvalidParams, fmt::format("\"{}\" is not JSON: {}", name, error.what()));
    }
}

UserData Arguments::Records(std::string_view name) const
{
    const Json& member = Object[name];
    Require(member.IsNull() || member.IsObject(), fmt::format("\"{}\" must be an object", name));
    UserData records;
    if (member.IsNull()) {
        return records;
    }
    for (const auto& [key, value] : member.Members()) {
        // Null is forgiven for the whole member but not inside it: {"a": null} is refused, since
        // null is not a text.
        Require(value.IsString(), fmt::format("\"{}\" in \"{}\" must be a text", key, name));
        records.Set(key, value.AsString());
    }
    return records;
}

std::optional<std::vector<std::string>> Arguments::Texts(std::string_view name) const
{
    const Json& member = Object[name];
    // A missing list and an empty one stay distinct here: [] gives an empty vector, not nullopt.
    if (member.IsNull()) {
        return std::nullopt;
    }
    Require(member.IsArray(), fmt::format("\"{}\" must be a list", name));
    std::vector<std::string> texts;
    for (const Json& item : member.Items()) {
        Require(item.IsString() && item.AsString().size() <= MaxTextBytes,
                fmt::format("\"{}\" must hold short texts", name));
        texts.push_back(item.AsString());
    }
    return texts;
}

OrderedMap<std::string, std::vector<std::string>> Arguments::TextLists(std::string_view name) const
{
    const Json& member = Object[name];
    Require(member.IsNull() || member.IsObject(), fmt::format("\"{}\" must be an object", name));
    OrderedMap<std::string, std::vector<std::string>> lists;
    if (member.IsNull()) {
        return lists;
    }
    for (const auto& [key, list] : member.Members()) {
        std::vector<std::string> texts;
        Require(list.IsArray(), fmt::format("\"{}\" in \"{}\" must be a list", key, name));
        for (const Json& item : list.Items()) {
            // The kind is tested first, so AsString is reached only for a string.
            Require(item.IsString() && item.AsString().size() <= MaxTextBytes,
                    fmt::format("\"{}\" in \"{}\" must hold short texts", key, name));
            texts.push_back(item.AsString());
        }
        lists.Set(key, std::move(texts));
    }
    return lists;
}

std::vector<int> Arguments::Ints(std::string_view name) const
{
    const Json& member = Object[name];
    Require(member.IsNull() || member.IsArray(), fmt::format("\"{}\" must be a list", name));
    std::vector<int> numbers;
    if (member.IsNull()) {
        return numbers;
    }
    for (const Json& item : member.Items()) {
        // Stricter than Int: [3] is accepted, but ["3"] is refused.
        const std::optional<int> number = item.IsNumber() ? TryParseInt(item.Write()) : std::nullopt;
        Require(number.has_value(), fmt::format("\"{}\" must hold whole numbers", name));
        numbers.push_back(*number);
    }
    return numbers;
}

} // namespace Qel::Services::Server

/*
 * Hands settings to their readers from values stored by Keep or, failing that, from the file, and
 * counts the decodings of each name. ReadFile does not store what it parses, so reading a name
 * twice without Keep counts 2.
 */
#include "engine/assets/settings.h"

#include "foundation/singleton.h"

#include <fmt/format.h>

#include <map>

namespace Qel::Settings {
namespace {

struct Decoded {
    std::map<std::string, Json, std::less<>> Kept;
    std::map<std::string, int, std::less<>> Counts;
};

} // namespace

SettingsError::SettingsError(std::string file, const std::exception& fault)
    : AssetError(fmt::format("{}: {}", file, fault.what())), File(std::move(file)), Fault(fault.what())
{
}

void ReadFile(std::string_view name, const std::function<void(const Json&)>& read)
{
    Decoded& decoded = Singleton<Decoded>();
    const std::string file = fmt::format("settings/{}.json", name);
    const auto kept = decoded.Kept.find(name);
    // Read outside the try, so that a missing file stays a plain AssetError and is not wrapped in
    // a SettingsError.
    const std::string text = kept == decoded.Kept.end() ? Content::Read(file) : std::string();
    try {
        if (kept != decoded.Kept.end()) {
            read(kept->second);
        } else {
            // Counted before parsing, so a text that fails to parse counts too.
            ++decoded.Counts[std::string(name)];
            read(Json::Parse(text));
        }
    } catch (const std::exception& error) {
        throw SettingsError(file, error);
    }
}

void Keep(std::string_view name, Json value)
{
    Decoded& decoded = Singleton<Decoded>();
    ++decoded.Counts[std::string(name)];
    decoded.Kept.insert_or_assign(std::string(name), std::move(value));
}

int GetDecodeCount(std::string_view name)
{
    const std::map<std::string, int, std::less<>>& counts = Singleton<Decoded>().Counts;
    const auto count = counts.find(name);
    return count == counts.end() ? 0 : count->second;
}

} // namespace Qel::Settings

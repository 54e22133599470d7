// Settings assets: tuning values, colours and addresses, kept as JSON under content/settings.
#pragma once

#include "engine/assets/content.h"
#include "foundation/json_convert.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Settings {

/// A settings file that is there but is not what its reader takes. The message is "FILE: FAULT".
class SettingsError : public AssetError {
public:
    SettingsError(std::string file, const std::exception& fault);

    /// Such as "settings/audio.json".
    const std::string File;
    /// What is wrong in it, with the entry: "Music/0: expected an object".
    const std::string Fault;
};

/// Hands the parsed settings/NAME.json to `read`: the value kept for it, if any, else the file decoded afresh. Throws
/// AssetError for a file that is not there, and SettingsError for one that `read` cannot take.
void ReadFile(std::string_view name, const std::function<void(const Json&)>& read);

/// Reads the file into a record that lists its fields with QEL_JSON.
template <class T>
T Read(std::string_view name)
{
    T settings{};
    ReadFile(name, [&settings](const Json& json) { ReadJson(json, settings); });
    return settings;
}

/// Says how a settings file that is read only where it is first needed, after the start, is read there: the start
/// reads each of these so, and a file missing or of the wrong kind stops the game before a window opens. Gives true,
/// for a line beside the reader: `[[maybe_unused]] const bool LinksReadLater = Settings::ReadLater<Links>("links");`.
bool ReadLater(std::string_view name, std::function<void(const Json&)> read);

template <class T>
bool ReadLater(std::string_view name)
{
    return ReadLater(name, [](const Json& json) {
        T settings{};
        ReadJson(json, settings);
    });
}

struct LaterFile {
    std::string Name;
    std::function<void(const Json&)> Read;
};

/// Every file given to ReadLater, by name.
const std::vector<LaterFile>& GetReadLater();

/// Keeps the value that settings/NAME.json was decoded into, by whoever read the folder, for every later ReadFile in
/// the run: a file is decoded once however often it is read.
void Keep(std::string_view name, Json value);

/// How often settings/NAME.json has been decoded in the run: handed to Keep, or by ReadFile.
int GetDecodeCount(std::string_view name);

} // namespace Qel::Settings

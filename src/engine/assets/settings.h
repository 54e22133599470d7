// Settings assets: tuning values, colours and addresses, kept as JSON under content/settings.
#pragma once

#include "engine/assets/content.h"
#include "foundation/json_convert.h"

#include <functional>
#include <string>
#include <string_view>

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

/// A settings file that the game reads only where it is first needed, after the start, with a reader that takes it as
/// the game will there. The owner of such a file gives its own, and the start runs each of them (the list is in
/// app/start_settings.cpp), so that a file missing or of the wrong kind stops the game before a window opens.
struct LaterFile {
    /// The NAME of settings/NAME.json; a literal's, which outlives the run.
    std::string_view Name;
    void (*Read)(const Json& settings);
};

/// A LaterFile read into a record that lists its fields with QEL_JSON.
template <class T>
LaterFile ReadLater(std::string_view name)
{
    return {name, [](const Json& json) {
                T settings{};
                ReadJson(json, settings);
            }};
}

/// Keeps the value that settings/NAME.json was decoded into, by whoever read the folder, for every later ReadFile in
/// the run: a file is decoded once however often it is read.
void Keep(std::string_view name, Json value);

/// How often settings/NAME.json has been decoded in the run: handed to Keep, or by ReadFile.
int GetDecodeCount(std::string_view name);

} // namespace Qel::Settings

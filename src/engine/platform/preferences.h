// The few small values that belong to this device rather than to the player's account.
#pragma once

#include "foundation/json.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Qel {

/// A key that is missing, or holds another kind of value, reads as the fallback. Changes reach the disk on Save, on
/// pause and on quit. Until Open is called they are kept in memory only.
class Preferences {
public:
    static Preferences& Instance();

    /// A file that cannot be understood is set aside as NAME.damaged, and the game starts with no preferences.
    void Open(std::filesystem::path file);
    /// Replaces the file atomically. A failure is logged and the values stay, to be saved next time.
    void Save();

    bool HasKey(std::string_view key) const { return Values.Contains(key); }
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, value); }

    void DeleteAll();

private:
    void Set(std::string_view key, Json value);

    std::filesystem::path File;
    Json Values = Json::Object();
    bool HasUnsavedChanges = false;
};

} // namespace Qel

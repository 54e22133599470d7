// The oldest version of the app that the backend still serves, and where to get a newer one.
#pragma once

#include "game/gamedata/data_parser.h"

#include <optional>

namespace Qel::GameData {

/// A dotted version. Two of different lengths are never ordered.
class GameVersion {
public:
    /// Between the parts, in reading and in writing.
    static constexpr char Splitters = '.';

    GameVersion() = default;
    /// A part that is not a number counts as 0.
    explicit GameVersion(std::string_view versionString);

    std::string ToString() const;
    bool operator<(const GameVersion& other) const;
    bool operator>(const GameVersion& other) const { return other < *this; }

private:
    std::vector<int> VersionParts{0};
};

struct GameVersionData {
    std::optional<std::string> AndroidVersion;
    std::optional<std::string> iOSVersion;
    std::string AndroidStoreURL;
    std::string iOSStoreURL;
    QEL_JSON(AndroidVersion, iOSVersion, AndroidStoreURL, iOSStoreURL)

    GameVersion AndroidGameVersion;
    GameVersion iOSGameVersion;

    /// Throws when a version is missing.
    void Initialize();
    const GameVersion& GetPlatformGameVersion() const { return AndroidGameVersion; }
    const std::string& GetPlatformStoreURL() const { return AndroidStoreURL; }
};

class GameVersionDataParser : public DataParser<GameVersionData> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData

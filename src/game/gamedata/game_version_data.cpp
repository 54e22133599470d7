/*
 * Turns dotted version strings into lists of numbers that compare part by part; Initialize refuses
 * a record that lacks the string of either platform.
 */
#include "game/gamedata/game_version_data.h"

#include "foundation/string_utility.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

GameVersion::GameVersion(std::string_view versionString)
{
    // The member starts as a single 0, which would otherwise stay in front: "1.2" would become 0,
    // 1, 2.
    VersionParts.clear();
    for (const std::string& piece : Split(versionString, Splitters)) {
        const std::optional<int> part = TryParseInt(piece);
        if (!part) {
            Log::Warning("Could not parse game version: {}", versionString);
        }
        VersionParts.push_back(part.value_or(0));
    }
}

std::string GameVersion::ToString() const
{
    return fmt::to_string(fmt::join(VersionParts, std::string_view(&Splitters, 1)));
}

bool GameVersion::operator<(const GameVersion& other) const
{
    if (VersionParts.size() != other.VersionParts.size()) {
        Log::Warning("Could not compare game versions: {0} with {1}", ToString(), other.ToString());
        return false;
    }
    // Compares numbers, not text, from the left: 1.9 is below 1.10, because 9 is less than 10.
    return VersionParts < other.VersionParts;
}

void GameVersionData::Initialize()
{
    if (!AndroidVersion || !iOSVersion) {
        throw JsonError("a version is missing");
    }
    AndroidGameVersion = GameVersion(*AndroidVersion);
    iOSGameVersion = GameVersion(*iOSVersion);
}

void GameVersionDataParser::Load(const Json& json)
{
    SetData(*ReadRecord<GameVersionData>(json));
}

} // namespace Qel::GameData

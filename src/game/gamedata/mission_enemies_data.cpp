/*
 * Turns the strings of an enemy group into enemies and wave ids, and works out which groups may
 * fill a wave. Initialize has to run on a group before an EnemyWaveSetup looks at it, since a
 * group without wave ids fits no wave. The candidates are settled when the setup is built, and
 * each call of GetRandomWave picks among them.
 */
#include "game/gamedata/mission_enemies_data.h"

#include "foundation/random.h"
#include "foundation/singleton.h"
#include "foundation/string_utility.h"
#include "game/core/format/string_extensions.h"
#include "game/gamedata/id_lists.h"
#include "game/gamedata/table_reading.h"

#include <algorithm>
#include <limits>

namespace Qel::GameData {
namespace {

struct EmptyGroup {
    std::shared_ptr<MissionEnemiesData> Group = std::make_shared<MissionEnemiesData>();
};

bool IsApplicable(const MissionEnemiesData& group, int waveId)
{
    return std::ranges::any_of(
        group.WaveIds, [&](int id) { return id == waveId || id == MissionEnemiesData::ApplicableToAllWavesId; });
}

} // namespace

const std::shared_ptr<MissionEnemiesData>& MissionEnemiesData::Empty()
{
    return Singleton<EmptyGroup>().Group;
}

void MissionEnemiesData::Initialize()
{
    Enemies.clear();
    for (const std::string& entry : StringExtensions::ToIdsList(EnemiesString)) {
        const std::vector<std::string> parts = Split(entry, ':');
        // "orc:12:T" gives level 12 and a taunting enemy, while "orc" alone gives level 0 and no
        // taunt.
        Enemies.push_back({.Id = parts[0],
                           .Level = parts.size() > 1 ? ParseInt(parts[1]) : 0,
                           .TauntTarget = parts.size() > 2 && parts[2] == "T"});
    }
    // An id that is not a number becomes 0 and so makes the group fit every wave.
    WaveIds = IdListStringToIdList(
        WaveIdsString, [](const std::string& id) { return TryParseInt(id).value_or(ApplicableToAllWavesId); });
    if (WaveIds.empty()) {
        WaveIds.push_back(ApplicableToAllWavesId);
    }
}

void MissionEnemiesDataParser::Load(const Json& json)
{
    Publish(ReadRecords<MissionEnemiesData>(json));
}

EnemyWaveSetup::EnemyWaveSetup(int waveId, const DataList<MissionEnemiesData>& fullListOfWaves) : Id(waveId)
{
    if (waveId == MissionEnemiesData::ApplicableToAllWavesId) {
        throw std::invalid_argument(fmt::format(
            "Using \"{0}\" as a wave id is not allowed. This value is reserved to represent \"any wave\".", waveId));
    }
    SetupDataList(waveId, fullListOfWaves);
}

void EnemyWaveSetup::SetupDataList(int waveId, const DataList<MissionEnemiesData>& fullListOfWaves)
{
    // Starts at the lowest int, so that groups with a negative priority can still be chosen.
    int best = std::numeric_limits<int>::min();
    for (const auto& group : fullListOfWaves) {
        if (group->Priority < best || !IsApplicable(*group, waveId)) {
            continue;
        }
        // A higher priority throws out what was kept so far: fitting groups of priority 1, 3, 1, 3
        // leave the two with 3.
        if (group->Priority > best) {
            AvailableWaves.clear();
            best = group->Priority;
        }
        AvailableWaves.push_back(group);
    }
    // Gives GetRandomWave something to pick when no group fits the wave.
    if (AvailableWaves.empty()) {
        AvailableWaves.push_back(MissionEnemiesData::Empty());
    }
}

std::shared_ptr<MissionEnemiesData> EnemyWaveSetup::GetRandomWave() const
{
    return Random::Shared().Pick(AvailableWaves);
}

} // namespace Qel::GameData

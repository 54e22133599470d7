// The player's own records as the backend gives them back: the parts of an input are the texts of the records in the
// order of RecordKeys. What loads must give back, from its upload, the same upload.
#include "foundation/singleton.h"
#include "fuzz/fuzz_target.h"
#include "game/core/save/save_data.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <memory>

using namespace Qel;

namespace {

constexpr std::array<std::string_view, 11> RecordKeys = {SaveData::SaveDataKeyString,
                                                         SaveData::SaveDataKeyInt,
                                                         SaveData::SaveDataKeyFloat,
                                                         SaveData::SaveDataKeyItem,
                                                         SaveData::SaveDataKeyHero,
                                                         SaveData::SaveDataKeyBuilding,
                                                         SaveData::SaveDataKeyGoals,
                                                         SaveData::SaveDataKeyPvPTeam,
                                                         "Mail",
                                                         "FreeGifts",
                                                         "PremiumGifts"};

} // namespace

namespace Qel::Fuzz {

void Prepare()
{
    StartGame();
}

std::vector<std::string> Seeds()
{
    return {R"({"name":"Ren"})"
            "\x1e"
            R"({"Gold":120,"player_level":3})"
            "\x1e"
            R"({"volume":0.5})"};
}

} // namespace Qel::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> parts =
        Fuzz::SplitParts(std::string_view(reinterpret_cast<const char*>(data), size));
    UserData::Records records;
    for (std::size_t i = 0; i < parts.size() && i < RecordKeys.size(); ++i) {
        records.Add(std::string(RecordKeys[i]), std::string(parts[i]));
    }
    SaveData& save = ProvideSingleton<SaveData>(std::make_unique<SaveData>());
    try {
        save.Load(records);
    } catch (const std::exception&) {
        return 0;
    }
    const UserData::Records uploaded = save.GenerateDataForUploading();
    SaveData& reloaded = ProvideSingleton<SaveData>(std::make_unique<SaveData>());
    reloaded.Load(uploaded);
    if (reloaded.GenerateDataForUploading() != uploaded) {
        std::abort();
    }
    return 0;
}

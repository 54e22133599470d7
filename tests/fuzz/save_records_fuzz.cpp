// The player's own records as the backend gives them back: the parts of an input are the texts of the records in the
// order of RecordKeys. The game refuses a save that it cannot read with a JsonError that names the record; what loads
// must give back, from its upload, the same upload.
#include "foundation/json.h"
#include "foundation/singleton.h"
#include "fuzz/fuzz_target.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/social/gifts/friends_gifting_manager.h"
#include "game/social/mail/mail_manager.h"

#include <array>
#include <cstdlib>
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

/// A new save, and new managers of all that a save fills beside it, so that nothing of an earlier input is left.
SaveData& FreshSave()
{
    ProvideSingleton<Hero::HeroManager>(std::make_unique<Hero::HeroManager>());
    ProvideSingleton<Item::ItemManager>(std::make_unique<Item::ItemManager>());
    ProvideSingleton<CurrencyManager>(std::make_unique<CurrencyManager>());
    ProvideSingleton<GoalsManager>(std::make_unique<GoalsManager>());
    ProvideSingleton<MailSystem::MailManager>(std::make_unique<MailSystem::MailManager>());
    ProvideSingleton<Social::FriendsGiftingManager>(std::make_unique<Social::FriendsGiftingManager>());
    return ProvideSingleton<SaveData>(std::make_unique<SaveData>());
}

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
    SaveData& save = FreshSave();
    try {
        save.Load(records);
    } catch (const JsonError&) {
        return 0;
    }
    const UserData::Records uploaded = save.GenerateDataForUploading();
    SaveData& reloaded = FreshSave();
    reloaded.Load(uploaded);
    if (reloaded.GenerateDataForUploading() != uploaded) {
        std::abort();
    }
    return 0;
}

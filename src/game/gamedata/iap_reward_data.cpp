/*
 * Turns the store's offer records into reward lists and works out the amounts that depend on the
 * player. Plain texts are parsed at once, while heroes wait for the hero table, because building a
 * hero entry looks up its rarity there. The parser publishes its records first and then registers
 * a callback that fills in the heroes of each record.
 */
#include "game/gamedata/iap_reward_data.h"

#include "foundation/numbers.h"
#include "foundation/string_utility.h"
#include "game/core/format/string_extensions.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/table_reading.h"
#include "game/liveops/player/player_level_manager.h"

namespace Qel::GameData {

void IAPRewardData::Initialize()
{
    LootboxIds = StringExtensions::ToIdsList(LootboxesString);
    Items = ParseItemIAPReward(ItemsString);
}

// "sword:5" gives the id "sword", level 5 and Common rarity; "sword" alone gives level 0 and
// Common.
DataList<IIAPRewardRollInfo> IAPRewardData::ParseItemIAPReward(std::string_view text)
{
    DataList<IIAPRewardRollInfo> items;
    for (const std::string& entry : StringExtensions::ToIdsList(text)) {
        const std::vector<std::string> parts = Split(entry, ':');
        const int level = parts.size() > 1 ? ParseInt(parts[1]) : 0;
        const auto rarity = parts.size() > 2 ? static_cast<RarityType>(ParseInt(parts[2])) : RarityType::Common;
        items.push_back(std::make_shared<IAPRewardRollInfo>(parts[0], level, rarity));
    }
    return items;
}

void IAPRewardData::InitializeHeroRewards()
{
    // Clearing first keeps a second run from listing the heroes twice.
    Heroes.clear();
    for (const std::string& entry : StringExtensions::ToIdsList(HeroesString)) {
        const std::vector<std::string> parts = Split(entry, ':');
        // "knight:10" stays at level 10, while "knight" makes an entry that starts at level 0 and
        // follows the player's heroes.
        if (parts.size() > 1) {
            Heroes.push_back(std::make_shared<IAPRewardHeroInfo>(parts[0], ParseInt(parts[1])));
        } else {
            Heroes.push_back(std::make_shared<IAPRewardHeroScaledInfo>(parts[0]));
        }
    }
}

// Ownership is read from the save at each call, so the result can change once the heroes are
// granted. With Premium 500, a refund of 100 and two owned heroes it is 700.
int IAPRewardData::GetCalcluatedPremiumReward() const
{
    int premium = Premium;
    for (const auto& hero : Heroes) {
        if (UserData::SaveData::Instance().ContainsHero(hero->GetId())) {
            premium = SaturatingAdd(premium, Configuration().HeroIAPPremiumRefund);
        }
    }
    return premium;
}

int IAPRewardData::GetXPAmountRewarded() const
{
    return Player::PlayerLevelManager::Instance().GetExperienceRequiredToReachLevel(PlayerLevel);
}

void IAPRewardDataParser::Load(const Json& json)
{
    Publish(ReadRecords<IAPRewardData>(json));
    // The callback walks the published records, so it must not be registered before Publish.
    Tables().HeroData.GetDataWhenAvailable({*this, &IAPRewardDataParser::InitializeHeroRewards});
}

void IAPRewardDataParser::InitializeHeroRewards()
{
    for (const auto& [id, reward] : Data) {
        // This may run inside the parse of the hero table, which is not the one at fault.
        InEntry(GetKey() + "/" + id, [&] { reward->InitializeHeroRewards(); });
    }
}

} // namespace Qel::GameData

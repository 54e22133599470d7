/*
 * Groups the gift rows into sets by their Id, and adds up the friend coins that a set holds.
 */
#include "game/gamedata/gift_rewards_data.h"

#include "game/economy/currency_type.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

Currency::CurrencyType GiftRewardsSet::ConvertRewardIdToCurrencyType(std::string_view id)
{
    return ParseEnum<Currency::CurrencyType>(id);
}

int GiftRewardsSet::GetCurrencyValue() const
{
    using Currency::CurrencyType;
    int coins = 0;
    for (const auto& [id, row] : Data) {
        // The type is tested first, so that the id of any other kind of reward is never parsed as
        // a currency, which could throw.
        if (row->Type == RewardType::Resources && ConvertRewardIdToCurrencyType(id) == CurrencyType::FriendCoins) {
            coins = SaturatingAdd(coins, row->Count);
        }
    }
    return coins;
}

void GiftRewardsParser::Load(const Json& json)
{
    Publish(ProcessParsedData<GiftRewardsSet>(json, &GiftRewardsData::Id));
}

} // namespace Qel::GameData

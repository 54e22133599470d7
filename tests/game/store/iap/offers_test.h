// The fixture for the tests of offers: the shipped tables, with a catalogue that each test writes for itself.
#pragma once

#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/store/iap/iap_manager.h"
#include "support/screen_test.h"

namespace Qel::IAP {

class OffersTest : public Testing::ScreenTest {
protected:
    using CurrencyType = Currency::CurrencyType;

    OffersTest() { PlayfabManager::Instance().ServerTime = DateTime::Parse("2030-01-07T09:00:00Z"); }

    static IAPManager& Offers() { return IAPManager::Instance(); }
    static int Balance(CurrencyType currency) { return CurrencyManager::Instance().GetCurrency(currency); }
    static std::string Saved(std::string_view key) { return SaveData::Instance().ReadDataAsString(key); }

    static void Sell(std::string_view offers, std::string_view rewards = "{}")
    {
        Table("iap", offers);
        Table("iap_rewards", rewards);
        Load();
    }

    /// As at every start of the game.
    static void Load() { Offers().Init(GameData::Tables().IAPData.Data, GameData::Tables().IAPRewardData.Data); }

    /// Moves the server's clock, and lets the manager notice.
    void Pass(TimeSpan time)
    {
        PlayfabManager::Instance().ServerTime += time;
        Wait(IAPManager::TimerInterval + 0.1f);
    }
};

} // namespace Qel::IAP

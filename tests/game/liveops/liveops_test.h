// The game's own world, with small tables of levels and goals in place of its real ones and a clock set by hand.
#pragma once

#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/player_level_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_manager.h"
#include "support/frames.h"
#include "support/game_tables.h"
#include "support/rules_test.h"

#include <gmock/gmock.h>

namespace Qel::Testing {

using namespace std::chrono_literals;
using Currency::CurrencyType;
using testing::ElementsAre;

class LiveOpsTest : public RulesTest {
protected:
    LiveOpsTest()
    {
        // The game's tables are loaded first, since the small ones below take the place of some of
        // them.
        LoadGameTables();
        Table("player_level_rewards", R"([
            {"SetId": "first", "Type": "Resources", "RewardId": "Premium", "Count": 1},
            {"SetId": "second", "Type": "Resources", "RewardId": "Premium", "Count": 10},
            {"SetId": "second", "Type": "Experience", "RewardId": "Experience", "Count": 300},
            {"SetId": "third", "Type": "Resources", "RewardId": "Premium", "Count": 100}])");
        // Experience is the total a level needs, and levels count from 0: 99 is still level 0, 100
        // is level 1. The rewards of a row are paid on reaching the next one, so "first" is paid
        // at 100 and "second" at 300.
        Table("player_level", R"([{"Experience": 0, "RewardIds": "first"}, {"Experience": 100, "RewardIds": "second"},
            {"Experience": 300, "RewardIds": "third"}, {"Experience": 600}, {"Experience": 1000000}])");
        GameData::Tables().PlayerLevelData.FinishReply();
        Table("goals", "{}");
        PlayfabManager::Instance().ServerTime = DateTime(2025, 3, 3, 10);
        // Comes last, so that the manager starts with the small tables and the set clock in place.
        PlayerLevelManager::Instance().Init();
    }

    /// Moves the server's clock on, and lets the managers' timers notice.
    static void Skip(TimeSpan span)
    {
        PlayfabManager::Instance().ServerTime += span;
        // Eleven frames of 0.1 seconds make 1.1, enough for a timer of one second to fire.
        // Skip(0s) leaves the clock alone but still runs these frames, which lets pending backend
        // answers arrive.
        StepFrames(11, 0.1f);
    }

    static int Balance(CurrencyType type) { return CurrencyManager::Instance().GetCurrency(type); }
    static void SetFoodStorage(int room) { CurrencyManager::Instance().SetCurrencyStorage(CurrencyType::Food, room); }

    /// Twice, which must give no more than once.
    static void ClaimTheOnlyMail(std::string_view headerKey)
    {
        const auto inbox = MailSystem::MailManager::Instance().CurrentMail;
        // Guards the access to inbox[0] below. A failure leaves only this helper, and the calling
        // test goes on.
        ASSERT_EQ(inbox.size(), 1U);
        EXPECT_EQ(inbox[0]->Content.HeaderKey, headerKey);
        inbox[0]->MarkAsRead();
        inbox[0]->MarkAsRead();
    }

    static void GiveHero(const std::string& id, int level = 0)
    {
        Hero::HeroManager::Instance().TryCreateAndAddHero(id, level, "test", false, true);
    }
};

} // namespace Qel::Testing

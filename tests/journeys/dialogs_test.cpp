// Dialogs opened over other dialogs and screens, as a player opens one from another.
#include "game/gamedata/mission_rewards_data.h"
#include "game/social/mail/mail_manager.h"
#include "game/ui/popups/popup_root.h"
#include "support/journey.h"

#include <fmt/format.h>
#include <functional>

namespace Qel {
namespace {

// One over another, the dialog beneath either stays in sight under the shade with its ribbon and its close button
// whole, as under a question in the middle of its sheet, or hides while the other is on top, as the box does under a
// mail read from it: never two titles, or two ways out, one over the other. Each picture fails where one lies partly
// under the other, at every shape of screen; and the one beneath is back, whole, once the other has closed.
TEST_F(Journey, ADialogOverAnotherLeavesItsTitleAndWayOutWholeOrHidesThem)
{
    const auto shoot = [this](std::string_view what) {
        Wait(1);
        Shot(fmt::format("over_{}_{}x{}", what, Launch.Size.x, Launch.Size.y));
    };
    // Each from the base as the game opens, where the buildings to tap stand in sight.
    const auto fromTheBase = [this](const std::function<void()>& play) {
        AtEveryScreenShape("established", [&] {
            Until("BuildButton");
            Wait(1);
            play();
        });
    };

    // The word before the dungeon's first descent over its floor's briefing.
    fromTheBase([&] {
        Tap("orchard_0");
        Tap("DungeonEnterButton");
        Until("DungeonMissionsPopup/Floor_1");
        Wait(1);
        Tap("DungeonMissionsPopup/Floor_1");
        Until("MissionBriefing/Start");
        Wait(1);
        Tap("MissionBriefing/Start");
        Until("DungeonStartPopup/Begin");
        shoot("dungeon_start");
    });

    // A mail read from the box, and the question before deleting it over the mail, which holds a gift: a mail
    // without one goes at once, and its sheet is shorter.
    fromTheBase([&] {
        GameData::MissionRewardsData food;
        food.Type = GameData::RewardType::Resources;
        food.RewardId = "Food";
        food.Count = 100;
        auto gift = std::make_shared<GameData::MissionRewardsSet>();
        gift->AddItem(food);
        MailSystem::MailManager::Instance().SendMail({.HeaderKey = "mail.patchheader",
                                                      .HeaderArgs = Json::Array({"2"}),
                                                      .DescriptionKey = "mail.goalbody",
                                                      .Rewards = std::move(gift)});
        Tap("MailButton");
        Until("MailInboxPopup/Tabs");
        Wait(0.5f);
        Tap("MailInboxPopup/MailEntry");
        Until("MailContentPopup/Description");
        shoot("mail");
        Tap("MailContentPopup/Delete");
        Until("GenericTwoButtonPopup/Button1");
        shoot("mail_delete");
        Back();
        UntilGone("GenericTwoButtonPopup");
        Back();
        UntilGone("MailContentPopup");
        Wait(1);
        EXPECT_TRUE(CanTap("MailInboxPopup/CloseButton")) << "the box is back once the mail is closed";
        shoot("mail_box_again");
    });

    // The question before scrapping an item over the item's page.
    fromTheBase([&] {
        Tap("InventoryButton");
        Until("ItemGalleryPopup");
        Wait(1);
        Tap("ItemGrid/Item5");
        Until("ItemPopup");
        // The list that the item was chosen from stays under its page, rather than give way to the base.
        EXPECT_TRUE(IsShown("ItemGalleryPopup/ItemGrid")) << "the items are gone from under the item's page";
        shoot("item");
        Tap("Scrap");
        Until("DeconstructItemPopup/Keep");
        shoot("item_scrap");
    });

    // A hero's figures and sale over the hero's page.
    fromTheBase([&] {
        Tap("HeroButton");
        Until("HeroList/sefa");
        Wait(1);
        Tap("HeroList/sefa");
        Until("HeroPopup");
        Tap("HeroPopup/Info");
        shoot("hero_stats");
        Back();
        Wait(1);
        Tap("HeroPopup/Sell");
        shoot("hero_sell");
    });

    // An offer's page over the shop.
    fromTheBase([&] {
        Tap("ShopButton");
        Until("ShopUI");
        Wait(1);
        Tap("heroesBundle/Info");
        Until("IAPInfoPopup/Buy");
        shoot("offer");
    });

    // What a chest may hold over the chest's page.
    fromTheBase([&] {
        Tap("ShopButton");
        Until("ShopUI");
        Tap("ChestsTab");
        Wait(1);
        Tap("gold_chest/Info");
        Until("IAPInfoPopup/ChestReward");
        Wait(1);
        Tap("IAPInfoPopup/ChestReward");
        Until("IAPInfoLootboxPossibleItemsUI/Reward");
        shoot("chest_items");
    });

    // The arena's rules and its leaderboard over the arena.
    fromTheBase([&] {
        Tap("quarry");
        Tap("quarry/Arena");
        Tap("DungeonEnterButton");
        Until("PvPPopup/Opponents");
        Wait(1);
        Tap("PvPPopup/Info");
        shoot("arena_rules");
        Back();
        Wait(1);
        Tap("Leaderboard");
        Wait(1);
        shoot("arena_leaderboard");
    });

    // A foe's page over a mission's briefing.
    fromTheBase([&] {
        Tap("ExpeditionButton");
        Until("ChaptersUI");
        Wait(1);
        Tap("ChaptersUI/Chapter_Chapter1");
        Until("MissionBriefing/Start");
        Wait(1);
        Tap("MissionBriefing/Enemies/MissionBriefingCharacterDisplay");
        Until("CombatantInfoUI");
        shoot("foe");
        Back();
        UntilGone("CombatantInfoUI");
        Wait(1);
        EXPECT_TRUE(CanTap("MissionBriefing/Start")) << "the briefing is back once the foe's page is closed";
    });
}

} // namespace
} // namespace Qel

// Items as a player meets them: put on, improved in the workshop, scrapped from the inventory, and won from chests.
#include "engine/audio/audio_mixer.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "foundation/bus.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/core/audio/audio_settings.h"
#include "game/core/audio/sfx_type.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/rewards/lootbox_manager.h"
#include "game/economy/rewards/lootbox_open_sequence_popup.h"
#include "game/events/tutorial_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_leveled_up_popup.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/screens/item_gallery_popup.h"
#include "game/heroes/screens/item_popup.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/missions/screens/missions_popup.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "support/guided_journey.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <set>

namespace Qel {
namespace {

using Currency::CurrencyType;

class ItemsJourney : public GuidedJourney {
protected:
    void UntilBase()
    {
        Until("BuildButton");
        Wait(2);
        if (IsShown("PlayerLevelUpPopup")) {
            Tap("PlayerLevelUpPopup/Continue");
        }
    }

    static std::shared_ptr<Item::BaseItem> ItemOf(std::string_view itemId)
    {
        for (const auto& [id, item] : SaveData::Instance().DataItem) {
            if (item->ItemId == itemId) {
                return item;
            }
        }
        ADD_FAILURE() << itemId;
        return nullptr;
    }

    static std::string CardOf(const std::shared_ptr<Item::BaseItem>& item)
    {
        return "Item" + std::to_string(item->GetInstanceId());
    }

    static int Balance(CurrencyType currency) { return Currency::CurrencyManager::Instance().GetCurrency(currency); }
    static bool IsOpen(std::string_view name) { return UI::PopupRoot::Instance().GetObject().Find(name) != nullptr; }

    /// What the first wins of the third and the fourth mission bring besides the first one's bow, as a first game has
    /// them when the lesson begins (their other rewards may bring more).
    static constexpr std::string_view TheBunAndTheHat = R"({"Id": "barley_bun"}, {"Id": "straw_hat", "Level": 2})";

    /// Every chapter is behind the player but the one on items, and four missions are won, after which it begins;
    /// or three, and the fourth is still to win, after which the guide first sends the player home from the next
    /// briefing. A journey about the other ways back to the base counts that step as done (`sentHome`). The party
    /// fights by itself. The bow lies unworn, and `moreItems` besides it.
    void StartBeforeTheItemsLesson(bool fourthWon = true, bool sentHome = false, std::string_view moreItems = {})
    {
        const std::string missions = fourthWon ? R"("01_03": 3, "01_04": 3)" : R"("01_03": 3)";
        const std::string home = fourthWon || sentHome ? R"(, "ReadyAtHome")" : "";
        StartFrom("after_tutorial", R"({"Missions": {"01_01": 3, "01_02": 3, )" + missions + R"(},
            "Items": [)" + std::string(moreItems) +
                                        R"(],
            "Strings": {"CompletedChapters": ["Core", "Expedition", "TownHall", "FirstCombat", "Rescue", "AddHero",
            "Recruit", "TrainHero", "Goals", "Hospital", "WatchtowerManageParty", "WatchtowerUpgrade", "Dungeon",
            "TrainYard")" + home + R"(]}, "Ints": {"CombatAuto": 1}})");
    }

    /// The instance ids of the items that heroes wear.
    static std::set<int> Worn()
    {
        std::set<int> ids;
        for (const auto& [id, item] : SaveData::Instance().DataItem) {
            if (item->IsEquipped) {
                ids.insert(id);
            }
        }
        return ids;
    }

    /// Fails unless the lesson is done with one item more worn than `wornBefore`, every one of which is worn still:
    /// the hero whom she dressed ends the lesson dressed, and nobody else was undressed for it.
    static void ExpectDressedByTheLesson(const std::set<int>& wornBefore)
    {
        EXPECT_TRUE(Completed("ItemInfo"));
        const std::set<int> worn = Worn();
        EXPECT_TRUE(std::ranges::includes(worn, wornBefore)) << "an item worn before the lesson was taken off";
        EXPECT_EQ(worn.size(), wornBefore.size() + 1) << "the item that the lesson put on was taken off again";
    }

    /// Goes into the mission's fight from the base and sees it through, the story's words skipped, until its result.
    void FightItsFight(std::string_view mission)
    {
        Missions::MissionManager::Instance().StartMission(std::string(mission));
        Until("CombatScene/Hud");
        WaitUntil(
            [this] {
                for (const char* onwards : {"DialogueScreen/Skip", "WinScreen/Next"}) {
                    if (CanTap(onwards)) {
                        Tap(onwards);
                    }
                }
                return CanTap("WinScreen/Claim") || IsShown("LoseScreen");
            },
            "the end of the fight", 240);
    }

    /// After the fourth win, with the level it reaches celebrated and the story told, the next mission's briefing is
    /// left by its start for the party's choice.
    void FromTheFourthWinToTheNextParty()
    {
        WinTheFourthMission();
        CloseTheLevelUp();
        WaitUntil(
            [&] {
                if (CanTap("DialogueScreen/Skip")) {
                    Tap("DialogueScreen/Skip");
                }
                Wait(0.5f);
                return CanTap("MissionBriefing/Start");
            },
            "the next mission's briefing", 60);
        Tap("MissionBriefing/Start");
        Until("PartySelectionPopup/StartFight");
    }

    /// Plays the fourth mission from the base to its win, with the story's words skipped, and claims the win; a level
    /// that the win reaches is left standing, with the story to come after it.
    void WinTheFourthMission()
    {
        FightItsFight("01_04");
        DisposableGroup listening;
        bool told = false;
        Bus::Subscribe<Events::DialogueCompleted>(listening, [&told](const Events::DialogueCompleted& dialogue) {
            told = told || dialogue.Id == "01_04_homecoming";
        });
        Tap("WinScreen/Claim");
        // Back in the base, the story of the homecoming is told over whatever the win opens, so soon after the return
        // that home could be back before it; a level that the win reaches comes first, and its story after it.
        WaitUntil(
            [&] {
                if (CanTap("DialogueScreen/Skip")) {
                    Tap("DialogueScreen/Skip");
                }
                return told || IsShown("PlayerLevelUpPopup");
            },
            "the story of the homecoming", 60);
    }

    /// After a win, the story skipped, a level celebrated and the way home taken, until her lesson begins over the
    /// base.
    void UntilTheLessonOverTheBase()
    {
        WaitUntil(
            [&] {
                if (CanTap("DialogueScreen/Skip")) {
                    Tap("DialogueScreen/Skip");
                } else if (IsShown("PlayerLevelUpPopup/Continue")) {
                    Tap("PlayerLevelUpPopup/Continue");
                } else if (CanTap("HomeButton")) {
                    Tap("HomeButton");
                }
                Wait(0.5f);
                return UI::TutorialOverlayUI::IsShowingStep("Item_01");
            },
            "the lesson over the base", 60);
    }

    /// The guide's lesson on items, from its first step, as far as the hero's page on which it lights a slot: a tap
    /// on the hero she lights opens the page.
    void FromTheRosterToAHerosSlots()
    {
        Tap("HeroButton");
        UntilStep("Item_02");
        TapTheHighlight();
        Until("HeroPopup");
        UntilStep("Item_03");
        // The page of a hero of a base with a training yard: Train and Sell are on it too, and she was once seen with
        // her words over the left of Stats beside them.
        ExpectTheGuideStandsClear();
        ExpectTheCardsReadableBeside();
        const Rect stats = ScreenRectOf("HeroPopup/Actions/Info");
        const Rect overStatsLeft{stats.X - stats.Width, stats.Y, stats.Width * 1.5f, stats.Height};
        EXPECT_FALSE(WouldLeaveInSight(std::span(&overStatsLeft, 1))) << "her words over the left of Stats";
        Shot("tutorial_item_slot");
    }
    /// From the lit slot to the lesson's end: the bow put on, the roster left, and the inventory looked at; or only
    /// as far as the step `until`.
    void WearTheBowAndSeeTheInventory(std::string_view until = {})
    {
        Tap("HeroPopup/Weapon");
        UntilStep("Item_04");
        ExpectTheGuideStandsClear();
        Shot("tutorial_item_choice");
        TapTheHighlight();
        UntilStep("Item_05");
        ExpectTheGuideStandsClear();
        Shot("tutorial_item_worn");
        EXPECT_TRUE(ItemOf("reed_bow")->IsEquipped) << "the bow is on";
        if (until == "Item_05") {
            return;
        }
        Tap("CloseItems");
        UntilStep("Item_06");
        // She asks to go back to the roster and lights the way back that is on screen: one tap on it does it.
        EXPECT_EQ(UI::TutorialOverlayUI::Find()->GetLitTarget(), &Find("NavigationBackButton"));
        Tap("NavigationBackButton");
        UntilStep("Item_07");
        // She lights the way back that is on screen: the back button that stands in the roster's own.
        EXPECT_EQ(UI::TutorialOverlayUI::Find()->GetLitTarget(), &Find("NavigationBackButton"));
        if (until == "Item_07") {
            return;
        }
        // The inventory comes next where it has an item that nobody wears to show; else the lesson ends here.
        const bool unwornLeft = Item::ItemManager::Instance().HasAnyFreeItems();
        TapTheHighlight();
        if (!unwornLeft) {
            WaitUntil([] { return Completed("ItemInfo"); }, "the lesson's end with nothing left unworn");
            Wait(1);
            EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep()) << "she shows an inventory with nothing in it";
            EXPECT_TRUE(ItemOf("reed_bow")->IsEquipped) << "the bow that the lesson put on was taken off again";
            return;
        }
        UntilStep("Item_08");
        Tap("InventoryButton");
        UntilStep("Item_09");
        TapTheHighlight();
        UntilStep("Item_10");
        Shot("tutorial_item_info");
        if (until == "Item_10") {
            return;
        }
        TapOn();
        UntilStep("Item_11");
        TapOn();
        WaitUntil([] { return Completed("ItemInfo"); }, "the chapter");
        EXPECT_TRUE(ItemOf("reed_bow")->IsEquipped) << "the bow that the lesson put on was taken off again";
    }

    /// Does what each step asks, as a player who first presses the back key over it (which only asks whether to
    /// quit: she stays), until the lesson on items ends or the step `leaveAt` shows. Where she lights Scrap on an
    /// item's page, the tap goes to it and the item is scrapped, as she has just said it can be. Returns the steps
    /// seen, in order.
    std::vector<std::string> FollowTheItemsLesson(std::string_view leaveAt = {})
    {
        constexpr int MostSteps = 40;
        std::vector<std::string> seen;
        std::shared_ptr<Item::BaseItem> scrapLit;
        for (int acts = 0; acts < MostSteps && !Completed("ItemInfo"); ++acts) {
            WaitUntil(
                [this] {
                    const auto* overlay = UI::TutorialOverlayUI::Find();
                    return Completed("ItemInfo") || IsShown("PlayerLevelUpPopup/Continue") ||
                           (overlay && overlay->HoldsTheScreen() &&
                            (overlay->GetCurrentStep()->IsTapAnywhereToContinue() || overlay->GetLitTarget()));
                },
                "a step of the lesson on items", 60);
            if (Completed("ItemInfo")) {
                break;
            }
            if (IsShown("PlayerLevelUpPopup/Continue")) {
                Tap("PlayerLevelUpPopup/Continue");
                UntilGone("PlayerLevelUpPopup");
                continue;
            }
            const std::string step = UI::TutorialOverlayUI::Find()->GetCurrentStep()->GetStepID();
            if (step == leaveAt) {
                return seen;
            }
            if (seen.empty() || seen.back() != step) {
                seen.push_back(step);
            }
            Back();
            Until("GenericTwoButtonPopup/Button1");
            Tap("GenericTwoButtonPopup/Button1");
            UntilGone("GenericTwoButtonPopup");
            UntilStep(step);
            if (step == "Item_11") {
                scrapLit = UI::PopupRoot::Instance().TryGetPopupOfType<UI::ItemPopup>()->Item;
                TapTheHighlight();
            } else if (UI::TutorialOverlayUI::Find()->GetCurrentStep()->IsTapAnywhereToContinue()) {
                TapOn();
            } else {
                TapTheHighlight();
            }
            Wait(1);
        }
        EXPECT_TRUE(Completed("ItemInfo"))
            << "the lesson never ends; seen " << fmt::format("{}", fmt::join(seen, ", "));
        if (scrapLit) {
            ScrapFromTheInventory(scrapLit);
        }
        return seen;
    }

    /// Scraps the item from its page in the inventory, with the way there opened where the end of a lesson has closed
    /// it for an offer, and goes back to the base.
    void ScrapFromTheInventory(const std::shared_ptr<Item::BaseItem>& item)
    {
        Wait(1);
        if (IsShown("IAPInfoPopup/CloseButton")) {
            Tap("IAPInfoPopup/CloseButton");
            UntilGone("IAPInfoPopup");
        }
        if (!IsShown("ItemPopup/Scrap") && !IsShown("DeconstructItemPopup")) {
            if (!IsShown("ItemGalleryPopup")) {
                Tap("InventoryButton");
            }
            Tap("ItemGalleryPopup/" + CardOf(item));
        }
        if (!IsShown("DeconstructItemPopup")) {
            Tap("ItemPopup/Scrap");
        }
        const int id = item->GetInstanceId();
        Tap("DeconstructItemPopup/ConfirmScrap");
        UntilGone("DeconstructItemPopup");
        EXPECT_EQ(SaveData::Instance().ReadDataItem(id), nullptr) << "the item whose Scrap she lit is scrapped";
        Wait(1);
        for (const char* screen : {"ItemPopup", "ItemGalleryPopup"}) {
            if (IsShown(screen)) {
                Back();
                UntilGone(screen);
            }
        }
    }
};

TEST_F(ItemsJourney, AnImprovedItemRaisesItsWearersStatsAndAScrappedOneLeavesTheInventory)
{
    // Enough epic dust for one improvement of the sabre.
    StartFrom("established", R"({"Ints": {"ED": 400}})");
    UntilBase();
    const auto sefa = Hero::HeroManager::Instance().GetHeroInstance("sefa");
    const auto sabre = ItemOf("tide_sabre");
    Tap("HeroButton");
    Tap("HeroList/sefa");
    Tap("HeroPopup/Weapon");
    Tap("ItemChoices/" + CardOf(sabre));
    ASSERT_TRUE(sabre->IsEquipped);
    const int damageBefore = sefa->GetDamage();
    const int powerBefore = sefa->GetPower();
    // The choice of items, the hero's page and the roster, one at a time.
    Back();
    Back();
    Back();
    UntilGone("HeroGalleryUI");

    // The workshop: its screen's free place asks the gallery for an item, worn ones included, each at its price.
    Tap("ItemCrafting");
    Tap("CraftingButton");
    Tap("ItemCraftingUI/Place1/Empty");
    Until("ItemGalleryPopup/" + CardOf(sabre));
    Shot("items_workshop_choice");
    const int materials = Balance(CurrencyType::Materials);
    const int cost = sabre->GetUpgradeCostMaterial();
    Tap(CardOf(sabre));
    UntilGone("ItemGalleryPopup");
    EXPECT_TRUE(sabre->IsCrafting);
    EXPECT_EQ(Balance(CurrencyType::Materials), materials - cost);

    // The workshop's screen stays open through the wait.
    Skip(std::chrono::hours(4));
    Tap("ItemCraftingUI/Place1/Claim");
    Until("ItemLeveledUp/Continue");
    Shot("items_improved");
    Tap("ItemLeveledUp/Continue");
    UntilGone("ItemLeveledUp");
    Back();
    UntilGone("ItemCraftingUI");
    EXPECT_EQ(sabre->GetLevel(), 6);
    EXPECT_GT(sefa->GetDamage(), damageBefore) << "the wearer takes the better sabre's stats";
    Tap("HeroButton");
    Tap("HeroList/sefa");
    Until("HeroPopup/Power/Value");
    EXPECT_GT(sefa->GetPower(), powerBefore);
    EXPECT_EQ(TextOf("HeroPopup/Power/Value"), std::to_string(sefa->GetPower()));
    Back();
    Back();
    UntilGone("HeroGalleryUI");

    const auto tea = ItemOf("mint_tea");
    const int teaId = tea->GetInstanceId();
    Tap("InventoryButton");
    Until("ItemGalleryPopup");
    EXPECT_FALSE(IsShown(CardOf(sabre))) << "a worn item is not in the inventory";
    Tap(CardOf(tea));
    Tap("ItemPopup/Scrap");
    const int beforeScrap = Balance(CurrencyType::Materials);
    const Item::ItemManager::Refund refund = Item::ItemManager::GetScrapRefund(*tea);
    const int dustBefore = Balance(refund.DustType);
    Tap("DeconstructItemPopup/ConfirmScrap");
    UntilGone("DeconstructItemPopup");
    Wait(2);
    EXPECT_EQ(Balance(CurrencyType::Materials),
              std::min(beforeScrap + refund.Materials,
                       Currency::CurrencyManager::Instance().GetCurrencyStorage(CurrencyType::Materials)));
    EXPECT_EQ(Balance(refund.DustType), dustBefore + refund.Dust);
    EXPECT_FALSE(IsShown("ItemPopup"));
    EXPECT_FALSE(IsShown("ItemGalleryPopup/Item" + std::to_string(teaId)));
    Shot("items_after_scrap");

    Restart();
    UntilBase();
    EXPECT_EQ(SaveData::Instance().ReadDataItem(teaId), nullptr);
    EXPECT_EQ(ItemOf("tide_sabre")->GetLevel(), 6);
}

TEST_F(ItemsJourney, AnOfferOfTheMarketIsLookedAtAndBoughtFromItsPopup)
{
    StartFrom("established");
    UntilBase();
    const std::size_t items = SaveData::Instance().DataItem.size();
    const int paidBefore = Balance(CurrencyType::Materials) + Balance(CurrencyType::Premium);
    Tap("ItemShop");
    Tap("Preview");
    Until("ItemPopup/Buy");
    EXPECT_FALSE(IsShown("ItemPopup/Scrap") || IsShown("ItemPopup/Workshop")) << "an offer is not the player's yet";
    Tap("ItemPopup/Buy");
    UntilGone("ItemPopup");
    EXPECT_EQ(SaveData::Instance().DataItem.size(), items + 1);
    EXPECT_LT(Balance(CurrencyType::Materials) + Balance(CurrencyType::Premium), paidBefore) << "it was paid for";
}

TEST_F(ItemsJourney, AChestOpensThroughItsWholeSequenceAndAgainWhenSkipped)
{
    StartFrom("after_tutorial");
    UntilBase();
    const int food = Balance(CurrencyType::Food);
    const std::size_t items = SaveData::Instance().DataItem.size();
    // A chest that a reward gave.
    IAP::LootboxManager::Instance().GiveLootbox("wood", "reward", SfxType::LootboxOpenEpic);
    Until("LootboxOpenSequence/TapToContinue");
    Shot("chest_closed");
    Tap("LootboxOpenSequence/TapCatcher");
    Wait(2.5);
    Shot("chest_opened");
    auto& sequence = Find("LootboxOpenSequence").RequireComponent<UI::LootboxOpenSequencePopup>();
    // The first reward came by itself; each tap shows the next, and the one after the last shows them all.
    std::size_t taps = 0;
    for (; taps < 30 && !sequence.SequenceEnd->IsActive(); ++taps) {
        ASSERT_TRUE(IsShown("LootboxOpenSequence/Presented")) << taps;
        Tap("LootboxOpenSequence/TapCatcher");
        Wait(0.5);
    }
    ASSERT_TRUE(IsShown("LootboxOpenSequence/SequenceEnd"));
    Wait(3);
    Shot("chest_summary");
    EXPECT_EQ(taps, sequence.GetSummaryEntries().size()) << "every reward was presented once";
    // Food, materials, training supplies and common dust at least, and every item.
    EXPECT_GE(sequence.GetSummaryEntries().size(), SaveData::Instance().DataItem.size() - items + 4);
    Tap("LootboxOpenSequence/TapCatcher");
    UntilGone("LootboxOpenSequence");

    const std::size_t itemsBeforeSkip = SaveData::Instance().DataItem.size();
    IAP::LootboxManager::Instance().GiveLootbox("wood", "reward", SfxType::LootboxOpenEpic);
    Until("LootboxOpenSequence/Skip");
    Tap("LootboxOpenSequence/Skip");
    Until("LootboxOpenSequence/SequenceEnd");
    EXPECT_FALSE(IsShown("LootboxOpenSequence/Skip"));
    auto& skipped = Find("LootboxOpenSequence").RequireComponent<UI::LootboxOpenSequencePopup>();
    EXPECT_GE(skipped.GetSummaryEntries().size(), SaveData::Instance().DataItem.size() - itemsBeforeSkip + 4)
        << "the skip still lists everything";
    Wait(3);
    Tap("LootboxOpenSequence/TapCatcher");
    UntilGone("LootboxOpenSequence");
    EXPECT_GT(Balance(CurrencyType::Food), food);

    Restart();
    UntilBase();
    EXPECT_GT(SaveData::Instance().DataItem.size(), items) << "what the chests gave was kept";
}

TEST_F(ItemsJourney, AChestOfTheStoreShakesWithASoundOnlyWhileItsCardIsInView)
{
    StartFrom("established");
    UntilBase();
    const std::string& shake = Settings::AudioSettings::Instance().SfxClips[SfxType::LootboxIdleInIAP].Get();
    const auto shakes = [&] { return std::ranges::count(AudioMixer::Instance().GetHistory(), shake); };
    // The longest pause between two shakes, and a little more.
    const float pause = UI::LootboxAnimationController{}.MaxTimeBetweenIdleAnimation + 1;
    Tap("ShopButton");
    Until("ShopUI");
    Tap("ChestsTab");
    AudioMixer::Instance().ClearHistory();
    Wait(pause);
    EXPECT_GT(shakes(), 0);

    Tap("GemsTab");
    Wait(1);
    AudioMixer::Instance().ClearHistory();
    Wait(pause);
    EXPECT_EQ(shakes(), 0) << "the chests of another tab are out of sight";
}

TEST_F(ItemsJourney, TheGuideShowsHowToWearAnItemAndWhereTheOthersWait)
{
    // Every chapter is behind the player but this one, four missions are won, and what they brought lies unworn.
    StartBeforeTheItemsLesson(true, false, TheBunAndTheHat);
    UntilBase();
    UntilStep("Item_01");
    Shot("tutorial_item_heroes");
    FromTheRosterToAHerosSlots();
    WearTheBowAndSeeTheInventory();

    Restart();
    UntilBase();
    Wait(1);
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep());
}

TEST_F(ItemsJourney, AHerosPageOpenedBeforeTheLessonLeavesItToLeadFromTheRosterToItsEnd)
{
    // The third hero's arrival invites a look at the roster, before the fourth mission is won.
    StartBeforeTheItemsLesson(false);
    UntilBase();
    Tap("HeroButton");
    Tap("HeroList/breacher");
    Until("HeroPopup");
    Back();
    UntilGone("HeroPopup");
    Tap("NavigationBackButton");
    UntilGone("HeroGalleryUI");

    WinTheFourthMission();
    // The win reaches a level, whose celebration comes first, then the story, then the briefing with her word.
    CloseTheLevelUp();
    // As every player after the fourth win, from the next briefing by the home she lights.
    UntilStep("Home_01");
    TapTheHighlight();
    UntilStep("Item_01");
    FromTheRosterToAHerosSlots();
    WearTheBowAndSeeTheInventory();
}

// The foes grow stronger after the fourth mission: the guide sends the player home from
// the next briefing, where the lessons on items and on the training yard wait.
TEST_F(ItemsJourney, AfterTheFourthWinTheGuideSendsThePlayerHomeWhereTheLessonsOnItemsAndTrainingBegin)
{
    StartFrom("after_tutorial", R"({"Buildings": {"meadow_3": null}, "Missions": {"01_01": 3, "01_02": 3, "01_03": 3},
        "Strings": {"CompletedChapters": ["Core", "Expedition", "TownHall", "FirstCombat", "Rescue", "AddHero",
        "Recruit", "TrainHero", "Goals", "Hospital", "WatchtowerManageParty", "WatchtowerUpgrade", "Dungeon"]},
        "Ints": {"CombatAuto": 1}})");
    UntilBase();
    WinTheFourthMission();
    UntilStep("Home_01");
    Shot("tutorial_home_from_briefing");
    const UI::PopupRoot& popups = UI::PopupRoot::Instance();
    EXPECT_TRUE(popups.TryGetPopupOfType<UI::MissionBriefing>()) << "she speaks over the next mission's briefing";
    EXPECT_EQ(UI::TutorialOverlayUI::Find()->GetLitTarget(), &Find("HomeButton"));
    EXPECT_FALSE(CanTap("MissionBriefing/Start")) << "the briefing waits until the heroes are ready";
    TapTheHighlight();
    EXPECT_FALSE(popups.IsAnyShowing());
    UntilStep("Item_01");
    EXPECT_TRUE(Completed("ReadyAtHome"));
    FromTheRosterToAHerosSlots();
    WearTheBowAndSeeTheInventory();
    GoHome();
    UntilStep("TrainYard_01");
}

/// A player who closes the game while the guide sends them home from the briefing after the fourth win, and comes back
/// to it at once or a day later.
class ClosedWhileSentHomeJourney : public ItemsJourney, public testing::WithParamInterface<double> {};

// The game opens at home: she has done her part, the items lesson begins there, and the next briefing is the player's
// to read.
TEST_P(ClosedWhileSentHomeJourney, OpensAtHomeWithNothingMoreToSayOfTheWayHome)
{
    StartBeforeTheItemsLesson(false);
    UntilBase();
    WinTheFourthMission();
    // The level that the win reaches comes first, then the story, then the briefing with her word.
    CloseTheLevelUp();
    UntilStep("Home_01");
    Restart({.after = TimeSpan::FromHours(GetParam())});
    UntilBase();
    UntilStep("Item_01");
    EXPECT_TRUE(Completed("ReadyAtHome"));
    FromTheRosterToAHerosSlots();
    WearTheBowAndSeeTheInventory();
    GoHome();
    Tap("ExpeditionButton");
    Tap("ChaptersUI/Chapter_Chapter1");
    Until("MissionBriefing/Start");
    Wait(1);
    EXPECT_TRUE(CanTap("MissionBriefing/Start")) << "she stands by the next briefing no more";
}

INSTANTIATE_TEST_SUITE_P(Away, ClosedWhileSentHomeJourney, testing::Values(0.0, 26.0),
                         [](const testing::TestParamInfo<double>& hours) {
                             return fmt::format("{}Hours", hours.param);
                         });

TEST_F(ItemsJourney, TheLessonBeginsOnceTheBackKeyHasClosedTheLastScreen)
{
    // Her word that sends the player home after the win counts as done, so that the back key alone is the way back.
    StartBeforeTheItemsLesson(false, true);
    UntilBase();
    WinTheFourthMission();
    // The win opens the next mission's briefing over the map; the back key alone goes back to the base.
    const auto anyOpen = [] {
        const UI::PopupRoot* popups = UI::PopupRoot::Find();
        return !popups || popups->IsAnyShowing();
    };
    WaitUntil(
        [&] {
            if (CanTap("DialogueScreen/Skip")) {
                Tap("DialogueScreen/Skip");
            } else if (anyOpen()) {
                Back();
            }
            Wait(1);
            return !anyOpen() && CanTap("HeroButton");
        },
        "the base with nothing over it", 60);
    UntilStep("Item_01");
}

/// A list filtered by the player before the lesson, so that the filter hides every card that her step in it could
/// light: the roster by support heroes, of whom a first game has none, or the inventory by weapons, of which none is
/// left unworn once the bow is on.
struct FilteredBefore {
    const char* Name;
    const char* Opens;
    const char* Screen;
    const char* Filter;
    /// The device's key of that filter.
    const char* Saved;
    const char* Step;
    std::string_view MoreItems;

    friend void PrintTo(const FilteredBefore& list, std::ostream* out) { *out << list.Name; }
};

class FilteredBeforeTheLessonJourney : public ItemsJourney, public testing::WithParamInterface<FilteredBefore> {};

// She lights a card of the list whatever the filter, which shows every card while the list is open for her step (she
// was once gone without a word over an empty list, "No hero is shown."), and the player's filter is kept: the list is
// filtered again the next time it opens.
TEST_P(FilteredBeforeTheLessonJourney, HerStepInTheListLightsACardAndTheFilterIsKept)
{
    const FilteredBefore& list = GetParam();
    StartBeforeTheItemsLesson(false, true, list.MoreItems);
    UntilBase();
    Tap(list.Opens);
    Until(list.Screen);
    Tap("Filters");
    Wait(1);
    Tap(list.Filter);
    Tap("ApplyFilters");
    Wait(1);
    ASSERT_TRUE(CanTap("ClearFilters")) << "the filter is applied";
    Tap("HomeButton");
    WaitUntil([this] { return CanTap("HeroButton"); }, "the base", 10);
    WinTheFourthMission();
    UntilTheLessonOverTheBase();
    const std::set<int> wornBefore = Worn();
    FollowTheItemsLesson(list.Step);
    ASSERT_TRUE(UI::TutorialOverlayUI::IsShowingStep(list.Step)) << "she lights no card of the filtered list";
    EXPECT_FALSE(IsShown("ClearFilters")) << "the list shows every card while she lights one";
    Shot(fmt::format("tutorial_{}_list_filtered_before", list.Step));
    FollowTheItemsLesson();
    ExpectDressedByTheLesson(wornBefore);
    EXPECT_EQ(Preferences::Instance().GetInt(list.Saved, 0), 1) << "the player's filter is forgotten";
    WaitUntil([&] { return CanTap(list.Opens) || CanTap("HomeButton"); }, "a way to the list", 10);
    if (!CanTap(list.Opens)) {
        Tap("HomeButton");
    }
    WaitUntil([&] { return CanTap(list.Opens); }, "the base", 10);
    Tap(list.Opens);
    Until(list.Screen);
    Wait(1);
    EXPECT_TRUE(CanTap("ClearFilters")) << "the list opened after the lesson is not filtered as the player left it";
}

INSTANTIATE_TEST_SUITE_P(
    Items, FilteredBeforeTheLessonJourney,
    testing::Values(
        FilteredBefore{"Roster", "HeroButton", "HeroGalleryUI", "Filter_support", "hero_filter_support", "Item_02", {}},
        FilteredBefore{"Inventory", "InventoryButton", "ItemGalleryPopup", "Filter_weapon", "weapon", "Item_09",
                       R"({"Id": "barley_bun"})"}),
    [](const testing::TestParamInfo<FilteredBefore>& list) { return list.param.Name; });

TEST_F(ItemsJourney, TheLessonBeginsOnceHomeHasClosedAStackOfScreensInOneTap)
{
    // Her word that sends the player home after the win counts as done, so that the party can be opened first.
    StartBeforeTheItemsLesson(false, true);
    UntilBase();
    // The win opens the next mission's briefing over the map, and its party makes a third screen over them.
    FromTheFourthWinToTheNextParty();
    const UI::PopupRoot& popups = UI::PopupRoot::Instance();
    ASSERT_TRUE(popups.IsShown<UI::PartySelectionPopup>());
    ASSERT_TRUE(popups.TryGetPopupOfType<UI::MissionBriefing>() && popups.TryGetPopupOfType<UI::MissionsPopup>());

    Tap("HomeButton");
    EXPECT_FALSE(popups.IsAnyShowing());
    UntilStep("Item_01");
}

/// How the bow came to be worn before the lesson reached the hero's slots: put on by the player's own hand on another
/// hero than the one she lights, or put on by the lesson itself on the hero she lights before the game was closed, so
/// that the lesson begins again with him wearing it; and what lies unworn then.
struct BowWorn {
    const char* Unworn = "";
    /// The unworn item goes in another slot than the bow's.
    bool BowStaysOn = true;
    /// The unworn item's level: above 0, one that only the bow's wearer has reached, not the hero who comes first in
    /// the roster.
    int UnwornLevel = 0;
};

class BowWornJourney : public ItemsJourney, public testing::WithParamInterface<BowWorn> {};

// She lights a slot for which something unworn waits and, in its list, that item, and it goes on: the bow that the
// hero wears is among the weapon slot's choices too, and a tap on it would take it off.
TEST_P(BowWornJourney, TheGuideLightsWhatLiesUnwornAndItGoesOn)
{
    const BowWorn& worn = GetParam();
    StartBeforeTheItemsLesson();
    UntilBase();
    Hero::HeroManager::Instance().GetHeroInstance("roadronin")->AutoEquipBestEquipment();
    ASSERT_TRUE(Item::ItemManager::Instance().TryCreateAndAddItem(worn.Unworn, worn.UnwornLevel,
                                                                  GameData::RarityType::Common, "test"));
    UntilStep("Item_01");
    FromTheRosterToAHerosSlots();
    TapTheHighlight();
    UntilStep("Item_04");
    TapTheHighlight();
    UntilStep("Item_05");
    EXPECT_TRUE(ItemOf(worn.Unworn)->IsEquipped) << worn.Unworn << " is on";
    if (worn.BowStaysOn) {
        EXPECT_TRUE(ItemOf("reed_bow")->IsEquipped) << "the bow stays on";
    }
}

INSTANTIATE_TEST_SUITE_P(Items, BowWornJourney,
                         testing::Values(BowWorn{"straw_hat"}, BowWorn{"ferry_oar", false},
                                         BowWorn{"straw_hat", true, 1}),
                         [](const testing::TestParamInfo<BowWorn>& worn) {
                             return fmt::format("ByHand_{}{}", worn.param.Unworn,
                                                worn.param.UnwornLevel > 0 ? "_ForTheWearerAlone" : "");
                         });

/// Where the lesson is left and how, and what lies unworn besides the bow as it begins.
struct LessonLeft {
    /// Empty: the lesson is followed straight through.
    const char* Step = "";
    Leaving How = Leaving::Closed;
    /// The bun and the hat that a first game has won by then lie unworn too; else the bow is all there is to wear.
    bool BunAndHat = true;
};

std::string NameOf(const LessonLeft& left)
{
    constexpr std::array ways{"Closed", "Killed", "Paused"};
    const std::string_view step = left.Step;
    const std::string where =
        step.empty() ? "Straight" : fmt::format("{}{}", step, ways.at(static_cast<std::size_t>(left.How)));
    return where + (left.BunAndHat ? "_BunAndHatUnworn" : "_OnlyTheBow");
}

class ItemsLessonLeftJourney : public ItemsJourney, public testing::WithParamInterface<LessonLeft> {};

// Whether the game is left at a step and where, and with the back key pressed over every step: the hero whom she
// dresses ends the lesson dressed, nobody is undressed for it, and nothing of it is left started. Where she lights
// Scrap the item goes, and with nothing left unworn after the dressing the lesson ends there. A game closed once the
// hero is dressed finds the lesson done at the next start, and she does not dress him again.
TEST_P(ItemsLessonLeftJourney, TheHeroSheDressesEndsTheLessonDressedAndNothingOfItIsLeftStarted)
{
    const LessonLeft& left = GetParam();
    StartBeforeTheItemsLesson(true, false, left.BunAndHat ? TheBunAndTheHat : "");
    UntilBase();
    const std::set<int> wornBefore = Worn();
    UntilStep("Item_01");
    const std::vector<std::string> before = FollowTheItemsLesson(left.Step);
    std::vector<std::string> after;
    if (*left.Step != '\0') {
        ASSERT_FALSE(Completed("ItemInfo")) << "the lesson ended before " << left.Step;
        const bool dressed = Worn().size() > wornBefore.size();
        LeaveAndComeBack({left.How, false});
        Wait(3);
        after = FollowTheItemsLesson();
        if (!dressed && left.How != Leaving::Paused) {
            EXPECT_THAT(after, testing::Contains("Item_01")) << "the lesson left before the dressing begins again";
        } else if (left.How == Leaving::Closed) {
            EXPECT_THAT(after, testing::IsEmpty()) << "a lesson given once the hero is dressed goes on after a start";
        }
    }
    ExpectDressedByTheLesson(wornBefore);
    const auto seen = [&](std::string_view step) {
        return std::ranges::find(before, step) != before.end() || std::ranges::find(after, step) != after.end();
    };
    const bool inventoryShown = seen("Item_11");
    if (!left.BunAndHat) {
        EXPECT_FALSE(seen("Item_08")) << "she lights the inventory with nothing left in it";
    } else if (*left.Step == '\0') {
        EXPECT_TRUE(inventoryShown) << "the inventory with the item that nobody wears";
    }

    Restart();
    UntilBase();
    Wait(3);
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep());
    EXPECT_FALSE(Onboarding::TutorialManager::Instance().HasStartedTutorials()) << "a step stays started";
    ExpectDressedByTheLesson(wornBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemsLessonLeftJourney,
    testing::Values(LessonLeft{}, LessonLeft{"Item_01", Leaving::Closed}, LessonLeft{"Item_02", Leaving::Killed},
                    LessonLeft{"Item_03", Leaving::Closed}, LessonLeft{"Item_04", Leaving::Paused},
                    LessonLeft{"Item_05", Leaving::Closed}, LessonLeft{"Item_06", Leaving::Killed},
                    LessonLeft{"Item_07", Leaving::Closed}, LessonLeft{"Item_08", Leaving::Killed},
                    LessonLeft{"Item_09", Leaving::Closed}, LessonLeft{"Item_10", Leaving::Killed},
                    LessonLeft{"Item_11", Leaving::Closed}, LessonLeft{"", Leaving::Closed, false},
                    LessonLeft{"Item_01", Leaving::Killed, false}, LessonLeft{"Item_02", Leaving::Closed, false},
                    LessonLeft{"Item_03", Leaving::Killed, false}, LessonLeft{"Item_04", Leaving::Closed, false},
                    LessonLeft{"Item_05", Leaving::Killed, false}, LessonLeft{"Item_06", Leaving::Paused, false},
                    LessonLeft{"Item_07", Leaving::Closed, false}),
    [](const testing::TestParamInfo<LessonLeft>& left) { return NameOf(left.param); });

// The lesson begins again at a start with everything worn, as one left at the roster after the only item had gone on:
// one is taken off for it as it begins, so that the slot it lights has something to put on, and it goes on again.
TEST_F(ItemsJourney, ALessonBegunAgainWithEverythingWornHasSomethingToPutOn)
{
    StartBeforeTheItemsLesson();
    UntilBase();
    UntilStep("Item_01");
    TapTheHighlight();
    UntilStep("Item_02");
    Hero::HeroManager::Instance().GetHeroInstance("roadronin")->AutoEquipBestEquipment();
    ASSERT_FALSE(Item::ItemManager::Instance().HasAnyFreeItems());
    Restart();
    UntilBase();
    UntilStep("Item_01");
    EXPECT_TRUE(Item::ItemManager::Instance().HasAnyFreeItems()) << "she asks to put on what nobody can";
    FollowTheItemsLesson();
    EXPECT_TRUE(Completed("ItemInfo"));
    EXPECT_TRUE(ItemOf("reed_bow")->IsEquipped) << "the bow is on again";
}

// Right after the fourth win, from the next mission's party, the player puts the best of what there is on every hero
// of it by hand, what the win brought too. Nothing is left unworn when the base comes back: the lesson
// waits, with nothing of it started, and takes nothing off. It begins with the next item that a win brings, and its
// hero stays dressed though nothing is then left unworn for the inventory to show.
TEST_F(ItemsJourney, EveryoneDressedByHandAfterTheFourthWinKeepsTheLessonForTheNextFind)
{
    StartBeforeTheItemsLesson(false, true, R"({"Id": "barley_bun"})");
    UntilBase();
    // A hero held in the party's choice opens his page.
    FromTheFourthWinToTheNextParty();
    for (const auto& hero : Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetMembers()) {
        Hold("HeroList/" + hero->Id);
        Until("HeroPopup");
        if (IsEnabled("HeroPopup/AutoEquip")) {
            Tap("HeroPopup/AutoEquip");
        }
        Tap("NavigationBackButton");
        UntilGone("HeroPopup");
    }
    ASSERT_FALSE(Item::ItemManager::Instance().HasAnyFreeItems()) << "something is left for the lesson";
    const std::set<int> wornBefore = Worn();
    Tap("HomeButton");
    EXPECT_FALSE(UI::PopupRoot::Instance().IsAnyShowing());
    Wait(5);
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep()) << "she asks to put on what nobody can";
    EXPECT_FALSE(Onboarding::TutorialManager::Instance().HasStartedTutorials()) << "a step waits started";
    EXPECT_EQ(Worn(), wornBefore) << "she took off what the player put on";

    // The fifth mission's first win brings a feather.
    FightItsFight("01_05");
    Tap("WinScreen/Claim");
    UntilTheLessonOverTheBase();
    FollowTheItemsLesson();
    ExpectDressedByTheLesson(wornBefore);
}

} // namespace
} // namespace Qel

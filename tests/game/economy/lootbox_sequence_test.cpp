/*
 * Plays the chest popup through from the drop to the closing, by taps and waits, and checks what
 * is shown, heard and granted. The fixture makes real items, opens the popup and keeps hold of it;
 * taps on the catcher then open the chest, bring on one reward after another, reach the summary
 * and close it, while a skip goes straight to the summary. Sounds are counted in the mixer's
 * history, which shows when a step happened and not only that it did. The last tests turn to the
 * parts around this path: the layout, the fading in, the chest's animation and the panel of
 * contents.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/motion/skeleton.h"
#include "engine/ui/text.h"
#include "game/core/audio/audio_settings.h"
#include "game/core/localization/localized_text.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/rewards/lootbox_content_ui.h"
#include "game/economy/rewards/lootbox_manager.h"
#include "game/economy/rewards/lootbox_open_sequence_popup.h"
#include "game/economy/rewards/lootbox_reward_entry_ui.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/gamedata/iap_reward_roll_info.h"
#include "game/gamedata/lootbox_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/ui/widgets/tooltips.h"
#include "support/painted.h"
#include "support/screen_test.h"

#include <algorithm>

namespace Qel::UI {
namespace {

using Currency::CurrencyType;

class ChestOpening : public Testing::ScreenTest {
protected:
    // The mixer outlives a test, and Played counts its whole history, so each test must start with
    // an empty one.
    ChestOpening() { AudioMixer::Instance().ClearHistory(); }

    // Creates the items in the item manager first, since the popup is handed the instances and
    // their ids. Heroes are only passed on, so a test that names one must have added it already.
    // Without a chest given, the first of the table is used.
    void OpenChest(OrderedMap<CurrencyType, int> resources, int itemCount, SfxType sound = SfxType::LootboxOpenDaily,
                   std::shared_ptr<GameData::LootboxData> chest = GameData::Tables().LootboxData.Data.Values().at(0),
                   std::vector<Events::HeroAcquired> heroes = {}, bool showChest = true)
    {
        std::vector<Events::ItemAcquired> items;
        for (int i = 0; i < itemCount; ++i) {
            const auto item = Item::ItemManager::Instance().TryCreateAndAddItem(
                "reed_bow", i, GameData::RarityType::Rare, "chest", true);
            items.push_back({item, item->GetInstanceId()});
        }
        LootboxOpenSequencePopup::Create(chest, resources, items, heroes, showChest, {}, sound);
        // The popup is looked up as the active one, so it gets a step to come up first.
        Step();
        Popup = Popups->TryGetActivePopupOfType<LootboxOpenSequencePopup>();
        ASSERT_TRUE(Popup);
    }

    static long Played(SfxType sound)
    {
        // Plays are matched by clip and not by type: two types set to the same clip would be
        // counted together.
        const std::string& clip = Settings::AudioSettings::Instance().SfxClips[sound].Get();
        return std::ranges::count(AudioMixer::Instance().GetHistory(), clip);
    }

    /// What the presented entry shows: a currency, or an item's id.
    std::string Presented() const
    {
        // A hidden entry gives an empty text. The currency is asked next, since an entry with none
        // must be an item or a hero; these come back as the plain words "item" and "hero", so two
        // items in a row look the same here.
        const LootboxRewardEntryUI& entry = *Popup->RewardEntry;
        if (!entry.GetObject().IsActive()) {
            return "";
        }
        if (entry.CurrencyType != CurrencyType::None) {
            return std::string(EnumName(entry.CurrencyType));
        }
        return entry.RewardHeroLargeDisplay->IsActive() ? "hero" : "item";
    }

    Ref<LootboxOpenSequencePopup> Popup;
};

// The waits stand on both sides of each moment. The drop is silent at 0.2 s and heard by 0.3 s;
// after the tap, the opening is silent at 0.7 s and heard by 0.8 s, and the first reward is there
// by 2.1 s.
TEST_F(ChestOpening, DropsOpensAndShowsEachRewardThenTheSummary)
{
    OpenChest({{CurrencyType::Food, 50}, {CurrencyType::Materials, 0}, {CurrencyType::Trophies, 3}}, 2);
    Wait(0.2);
    EXPECT_EQ(Played(SfxType::LootboxDropDaily), 0);
    Wait(0.1);
    EXPECT_EQ(Played(SfxType::LootboxDropDaily), 1) << "the drop sounds a quarter of a second in";
    Shot("chest_closed");
    EXPECT_EQ(Presented(), "");

    Tap("TapCatcher");
    Wait(0.7);
    EXPECT_EQ(Played(SfxType::LootboxOpenDaily), 0);
    Wait(0.1);
    EXPECT_EQ(Played(SfxType::LootboxOpenDaily), 1);
    Wait(1.3);
    EXPECT_EQ(Presented(), "Food") << "the first reward comes by itself two seconds after the opening";
    Shot("chest_first_reward");
    Wait(3);
    EXPECT_EQ(Presented(), "Food") << "later ones wait for a tap";

    Tap("TapCatcher");
    EXPECT_EQ(Presented(), "Trophies") << "a currency of none is passed over";
    Tap("TapCatcher");
    EXPECT_EQ(Presented(), "item");
    Wait(1);
    EXPECT_EQ(Played(SfxType::LootboxRewardAppear), 2) << "food and the item; the trophies sound their own claim";
    EXPECT_EQ(Played(SfxType::TrophyClaim), 1);
    // The second item reads the same as the first, so it is the next tap, which reaches the
    // summary, that proves both had a turn.
    Tap("TapCatcher");
    EXPECT_EQ(Presented(), "item");
    Tap("TapCatcher");
    EXPECT_TRUE(Popup->SequenceEnd->IsActive());
    const auto summary = Popup->GetSummaryEntries();
    // Food, trophies and two items; the zero of materials gets no tile.
    ASSERT_EQ(summary.size(), 4u);
    // The trophies are the second entry and due at about 0.25 s, so at 0.2 s only the claim from
    // their presentation has been heard.
    Wait(0.2);
    EXPECT_EQ(Played(SfxType::TrophyClaim), 1) << "entries come a quarter of a second apart";
    Wait(1);
    EXPECT_EQ(Played(SfxType::TrophyClaim), 2);
    EXPECT_EQ(Played(SfxType::LootboxRewardAppearAfter), 3) << "food has no claim of its own, and two items";
    Shot("chest_summary");

    Tap("TapCatcher");
    Wait(1);
    EXPECT_FALSE(Popups->TryGetPopupOfType<LootboxOpenSequencePopup>());
}

// The chest would show its first reward by itself two seconds after the opening. A tap at half a
// second gets there first, and the wait then runs well past the two seconds: if the automatic step
// still fired, Premium would already be showing.
TEST_F(ChestOpening, ATapBeforeTheAutomaticStepShowsTheFirstRewardOnlyOnce)
{
    OpenChest({{CurrencyType::Food, 50}, {CurrencyType::Premium, 5}}, 0);
    Tap("TapCatcher");
    Wait(0.5);
    Tap("TapCatcher");
    EXPECT_EQ(Presented(), "Food");
    Wait(3);
    EXPECT_EQ(Presented(), "Food");
    Tap("TapCatcher");
    EXPECT_EQ(Presented(), "Premium");
}

TEST_F(ChestOpening, SkippingShowsEveryRewardInTheSummaryWithoutPresentingThem)
{
    OpenChest({{CurrencyType::Food, 50}, {CurrencyType::CommonDust, 4}}, 3, SfxType::LootboxOpenAd);
    Wait(0.5);
    // The drop sound follows from the opening sound the popup was given: an advert's chest drops
    // with the advert's sound.
    EXPECT_EQ(Popup->GetDropSfxType(), SfxType::LootboxDropAd);
    Tap("Skip");
    EXPECT_TRUE(Popup->SequenceEnd->IsActive());
    const auto summary = Popup->GetSummaryEntries();
    // Two currencies and three items.
    ASSERT_EQ(summary.size(), 5u);
    Wait(0.05);
    EXPECT_EQ(Played(SfxType::LootboxRewardAppear), 0) << "the presented entry is silent";
    // Five entries a quarter of a second apart need about one second, so by now they have all come
    // in.
    Wait(2);
    // Food and the three items; the dust is the one entry that does not play this sound.
    EXPECT_EQ(Played(SfxType::LootboxRewardAppearAfter), 4);

    // Held down, a tile says what it is.
    LootboxRewardSmallUI& bow = *summary[2]->RewardSmallDisplay;
    // The currencies take places 0 and 1, so place 2 is the first of the bows.
    bow.OnPointerDown({});
    Step();
    EXPECT_TRUE(Popup->Tooltip->IsActive());
    EXPECT_EQ(Popup->Tooltip->TooltipTitle->GetObject().RequireComponent<Text>().GetText(), "Reed Bow");
    Shot("chest_tooltip");
    bow.OnPointerUp({});
    Wait(1);
    EXPECT_FALSE(Popup->Tooltip->IsActive());
    Tap("TapCatcher");
    Wait(1);
    EXPECT_FALSE(Popups->TryGetPopupOfType<LootboxOpenSequencePopup>());
}

TEST_F(ChestOpening, AHeroComesAfterTheItemsOnACardOfItsOwn)
{
    // The event passed to the popup carries only the hero's id, so the hero must already be owned
    // for the card to find a level.
    ASSERT_TRUE(Hero::HeroManager::Instance().TryCreateAndAddHero("garrick", 4, "offer"));
    OpenChest({}, 1, SfxType::LootboxOpenDaily, GameData::Tables().LootboxData.Data.Values().at(0),
              {{"garrick", "offer"}});
    Tap("TapCatcher");
    // The first tap opens the chest, and this one brings the first reward without waiting for it.
    Tap("TapCatcher");
    EXPECT_EQ(Presented(), "item");
    Tap("TapCatcher");
    EXPECT_EQ(Presented(), "hero");
    // Levels are stored from zero and shown from one: a stored 4 reads "5".
    EXPECT_EQ(Popup->RewardEntry->RewardHeroLargeDisplay->CurrentLevel->GetText(), "5");
    Shot("chest_hero");
    Tap("TapCatcher");
    ASSERT_TRUE(Popup->SequenceEnd->IsActive());
    const auto summary = Popup->GetSummaryEntries();
    ASSERT_EQ(summary.size(), 2u) << "the item and garrick";
    EXPECT_EQ(summary[1]->RewardSmallDisplay->CurrentLevel->GetText(), "5");
}

TEST_F(ChestOpening, AnOffersFixedContentsAreGrantedOnceAndShownAsAChestsWithoutTheChest)
{
    GameData::IAPRewardData offer;
    offer.Food = 50;
    offer.EpicDust = 3;
    // Id, level and rarity in one text: it comes out as a single epic bow of level 4. The hero's
    // text below holds id and level.
    offer.ItemsString = "reed_bow:4:2";
    offer.HeroesString = "garrick:6";
    // The texts are turned into rewards by these two calls, heroes by the second, so both must
    // come before the offer is given.
    offer.Initialize();
    offer.InitializeHeroRewards();
    IAP::LootboxManager& chests = IAP::LootboxManager::Instance();
    chests.Init(GameData::Tables().LootboxData.Data);
    const CurrencyManager& money = CurrencyManager::Instance();
    const auto balances = [&] {
        return std::vector{money.GetCurrency(CurrencyType::Food), money.GetCurrency(CurrencyType::Premium),
                           money.GetCurrency(CurrencyType::EpicDust)};
    };
    const std::vector<int> before = balances();
    // Called right after the giving and again once the popup has closed. The same totals both
    // times show that the popup only displays the rewards and does not grant them a second time.
    // Premium is not in the offer and must stay as it was.
    const auto granted = [&] {
        EXPECT_EQ(balances(), (std::vector{before[0] + 50, before[1], before[2] + 3}));
        ASSERT_EQ(UserData::SaveData::Instance().DataItem.size(), 1u);
        const auto& bow = UserData::SaveData::Instance().DataItem.begin()->second;
        EXPECT_EQ(bow->ItemId, "reed_bow");
        EXPECT_EQ(bow->GetLevel(), 4);
        EXPECT_EQ(bow->GetRarity(), GameData::RarityType::Epic) << "the offer's rarity, not the item's own";
        ASSERT_TRUE(Hero::HeroManager::Instance().GetHeroInstance("garrick"));
        EXPECT_EQ(Hero::HeroManager::Instance().GetHeroInstance("garrick")->GetLevel(), 6);
    };

    chests.GiveRewardAsLootbox(offer, SfxType::LootboxOpenEpic);
    // Checked before the popup has had a step: the grant does not wait for the player to tap
    // through.
    granted();
    Step();
    Popup = Popups->TryGetActivePopupOfType<LootboxOpenSequencePopup>();
    ASSERT_TRUE(Popup);
    EXPECT_FALSE(Popup->LootboxIconStart->GetObject().IsActive());
    EXPECT_EQ(Popup->GetDropSfxType(), SfxType::LootboxDropEpic);
    Tap("TapCatcher");
    std::vector<std::string> presented;
    // The bound ends the loop if the summary never comes, so that the test fails instead of
    // hanging.
    while (!Popup->SequenceEnd->IsActive() && presented.size() < 10) {
        presented.push_back(Presented());
        Tap("TapCatcher");
    }
    EXPECT_THAT(presented, testing::ElementsAre("Food", "EpicDust", "item", "hero"))
        << "with no chest to open, the first tap shows the first reward";
    const auto summary = Popup->GetSummaryEntries();
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_EQ(summary[0]->RewardSmallDisplay->CurrencyAmount->GetObject().RequireComponent<Text>().GetText(), "x50");
    // The hero's stored level of 6, shown counting from one.
    EXPECT_EQ(summary[3]->RewardSmallDisplay->CurrentLevel->GetText(), "7");
    Wait(1);
    Shot("offer_as_chest");
    // The epic bow's level stands on its pill over the tile's frame, whose corners are the largest at that rarity.
    const Rect bow = RectTransform::Of(summary[2]->RewardSmallDisplay->GetObject())->GetScreenRect();
    const std::vector<Testing::PaintedSprite> painted = Testing::PaintedSprites();
    // Finds the last place in the painting order at which a sprite lies over the bow's tile. What
    // is painted later covers what came before, so the larger index is the one on top. Empty if no
    // such sprite touches the tile.
    const auto lastOver = [&](std::string_view address) {
        std::optional<std::size_t> last;
        for (std::size_t index = 0; index < painted.size(); ++index) {
            if (painted[index].Address == address && bow.Overlaps(painted[index].Bounds)) {
                last = index;
            }
        }
        return last;
    };
    // Both must have been found before their places may be read and compared.
    ASSERT_TRUE(lastOver("ui/card_frame_epic") && lastOver("ui/pill"));
    EXPECT_GT(*lastOver("ui/pill"), *lastOver("ui/card_frame_epic")) << "the frame over the level";
    Tap("TapCatcher");
    Wait(1);
    EXPECT_FALSE(Popups->TryGetPopupOfType<LootboxOpenSequencePopup>());
    granted();
}

// The same four rewards are laid out twice. Beside the chest they stand three to a row, so the
// fourth drops to a second row; alone they stand five to a row, and all four share one line.
TEST_F(ChestOpening, TheSummaryStandsBesideTheOpenChestOrAloneInTheMiddle)
{
    for (const bool showChest : {true, false}) {
        SCOPED_TRACE(showChest ? "beside the chest" : "without a chest");
        OpenChest({{CurrencyType::Food, 50}, {CurrencyType::Trophies, 3}}, 2, SfxType::LootboxOpenDaily,
                  GameData::Tables().LootboxData.Data.Values().at(0), {}, showChest);
        Tap("Skip");
        Wait(1);
        const auto summary = Popup->GetSummaryEntries();
        ASSERT_EQ(summary.size(), 4u);
        const auto at = [&](std::size_t i) { return RectTransform::Of(summary[i]->GetObject())->GetScreenRect(); };
        const float middle = ScreenRectOf("SequenceEnd").Center().x;
        const Rect rewards = ScreenRectOf("Rewards");
        if (showChest) {
            const Rect chest = ScreenRectOf("ChestEnd");
            EXPECT_GT(rewards.Min().x, chest.Max().x);
            // The left edge of the chest and the right edge of the rewards are equally far from
            // the middle, whatever the width of each.
            EXPECT_NEAR((chest.Min().x + rewards.Max().x) / 2, middle, 1) << "the pair stands in the middle";
            EXPECT_NEAR(at(0).Min().x, rewards.Min().x, 1) << "the first reward next to the chest";
            EXPECT_GT(std::abs(at(3).Center().y - at(0).Center().y), at(0).Height / 2) << "three to a row";
        } else {
            EXPECT_NEAR(rewards.Center().x, middle, 1);
            // The box around the rewards could be centred while the tiles in it lean to one side,
            // so the outer edges of the first and last tile are measured as well.
            EXPECT_NEAR((at(0).Min().x + at(3).Max().x) / 2, middle, 1) << "the rewards themselves in the middle";
            EXPECT_NEAR(at(3).Center().y, at(0).Center().y, 1) << "five to a row";
        }
        Shot(showChest ? "chest_summary_beside" : "chest_summary_alone");
        Tap("TapCatcher");
        Wait(1);
        // The first popup must be gone before the next round, which looks its parts up by the same
        // names.
        ASSERT_FALSE(Popups->TryGetPopupOfType<LootboxOpenSequencePopup>());
    }
}

// An entry fades in and shrinks from 1.6 to its own size over 0.2 s. Halfway its alpha is already
// above a half, so it starts fast and slows down. A long frame can jump from before the end to far
// past it, and any such time must give exactly full alpha and a scale of 1, not a value carried on
// beyond them.
TEST_F(ChestOpening, AnEntryStandsWholeAfterALongLastFrame)
{
    const Vec3 from{1.6f, 1.6f, 1};
    const auto half = LootboxRewardEntryUI::Appearance(0.1f, 0.2f, from);
    EXPECT_GT(half.Alpha, 0.5f);
    EXPECT_LT(half.Alpha, 1);
    for (const float elapsed : {0.2f, 0.25f, 0.4f, 3.f}) {
        const auto look = LootboxRewardEntryUI::Appearance(elapsed, 0.2f, from);
        EXPECT_EQ(look.Alpha, 1) << elapsed;
        EXPECT_EQ(look.Scale, Vec3(1)) << elapsed;
    }
}

TEST_F(ChestOpening, TheChestShakesNowAndThenUntilItOpensAndThenRestsOpen)
{
    OpenChest({}, 0);
    LootboxAnimationController& chest = *Popup->LootboxIconStart;
    Skeleton& rig = *chest.GetSkeleton();
    EXPECT_EQ(rig.GetSkin(), GameData::Tables().LootboxData.Data.Values().at(0)->Icon);
    EXPECT_EQ(rig.GetAnimation(), chest.ClosedIdle());
    // The shake is already set as the animation but stands still, so the time scale tells waiting
    // from shaking.
    EXPECT_EQ(rig.TimeScale, 0) << "it waits before its first shake";
    // One second more than the longest pause, so at least one shake has come due, and the chest
    // must still be in its closed animation.
    Wait(chest.MaxTimeBetweenIdleAnimation + 1);
    EXPECT_EQ(rig.GetAnimation(), chest.ClosedIdle());

    Tap("TapCatcher");
    EXPECT_EQ(rig.GetAnimation(), LootboxAnimationController::Open);
    // Long enough for the opening to play out and give way to the open rest.
    Wait(1.5);
    EXPECT_EQ(rig.GetAnimation(), LootboxAnimationController::IdleOpen);
    Tap("TapCatcher");
    EXPECT_TRUE(Popup->SequenceEnd->IsActive()) << "a chest that gave nothing goes straight to its summary";
}

// Each amount is a lower bound with an optional upper one. A plain 0 hides its line, but 0 to 3 is
// shown, since something may come of it; 4 to 4 is written as a single number.
TEST_F(ChestOpening, TheContentsPanelShowsEachAmountOrRangeAndEachListedItem)
{
    auto& panel = Show(Embed<LootboxContentUI>()).RequireComponent<LootboxContentUI>();
    LootboxContentUI::LootInfoItem chest;
    chest.Food = {0, std::nullopt};
    chest.Material = {0, 3};
    chest.Premium = {2, std::nullopt};
    chest.Trophies = {4, 4};
    chest.RareItem = {5, 10};
    const LootboxContentUI::RollInfos items{
        std::make_shared<GameData::IAPRewardRollInfo>("reed_bow", 2, GameData::RarityType::Rare),
        std::make_shared<GameData::IAPRewardRollInfo>("ferry_oar", 0, GameData::RarityType::Common),
        std::make_shared<GameData::IAPRewardRollInfo>("straw_hat", 4, GameData::RarityType::Epic)};
    panel.Init(chest, &items);
    Step();
    EXPECT_FALSE(panel.Food->IsActive());
    EXPECT_EQ(panel.MaterialsAmount->GetText(), "0 - 3");
    EXPECT_EQ(panel.PremiumAmount->GetText(), "2");
    EXPECT_EQ(panel.TrophiesAmount->GetText(), "4") << "a range whose bounds are one";
    EXPECT_EQ(panel.RareItemsAmount->GetText(), "5 - 10");
    EXPECT_FALSE(panel.Title->IsActive()) << "no name, no title";
    ASSERT_EQ(panel.ItemSpawnRoot->GetChildren().size(), 3u);
    EXPECT_EQ(TextOf("LootboxContent/ItemLine#1/Title"), "Reed Bow");
    // The roll holds level 2, and the line counts levels from one. The lines themselves are
    // numbered from one too, so #1 is the first item.
    EXPECT_EQ(TextOf("LootboxContent/ItemLine#1/Level"), "Lv 3");
    EXPECT_EQ(TextOf("LootboxContent/ItemLine#3/Title"), "Straw Hat");

    auto& empty = Show(Embed<LootboxContentUI>()).RequireComponent<LootboxContentUI>();
    // No list at all is allowed and leaves the root without lines.
    empty.Init(chest, nullptr);
    EXPECT_TRUE(empty.ItemSpawnRoot->GetChildren().empty());
}

TEST_F(ChestOpening, TheClosedChestTellsWhatItMayHold)
{
    // The chest that lists the most, whose panel must still leave its button in reach.
    std::shared_ptr<GameData::LootboxData> fullest;
    std::size_t most = 0;
    for (const auto& chest : GameData::Tables().LootboxData.Data.Values()) {
        // With "at least as many", the first chest is taken even if it lists nothing, so a table
        // with any chest in it yields one. Among equals the last wins.
        if (const std::size_t listed = LootboxContentUI::ListItems(*chest).size(); listed >= most) {
            most = listed;
            fullest = chest;
        }
    }
    OpenChest({{CurrencyType::Food, 50}}, 0, SfxType::LootboxOpenDaily, fullest);
    Tap("Contents");
    EXPECT_TRUE(Popup->ContentPanel->IsActive());
    Shot("chest_contents");
    Tap("Contents");
    EXPECT_FALSE(Popup->ContentPanel->IsActive());
    // A tap beside the panel puts it away and leaves the chest closed.
    Tap("Contents");
    // While the panel is up, the tap is spent on closing it; the next one opens the chest.
    Tap("TapCatcher");
    EXPECT_FALSE(Popup->ContentPanel->IsActive());
    EXPECT_TRUE(IsShown("Contents"));
    Tap("TapCatcher");
    EXPECT_FALSE(IsShown("Contents")) << "once it is open, the rewards tell";
}

} // namespace
} // namespace Qel::UI

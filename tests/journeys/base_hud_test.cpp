/*
 * Plays the base scene through its interface: tests load a named save, sometimes with JSON changes
 * laid over it, tap objects by name or path, and compare what the screen shows with what the
 * managers hold. The fixture brings the shared steps, and UntilBase stands between the launch and
 * the first tap in nearly all of them. Until and UntilGone wait for a screen to come or go, while
 * fixed waits let movement end before anything is measured. Layout tests repeat one body at
 * several screen shapes. The managers, the popup root and the display are singletons, so their
 * state is read live, before and after an action.
 */
#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/ui/selected_building_ui.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_collected_animation.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/currency/resource_widgets.h"
#include "game/economy/rewards/not_enough_space_popup.h"
#include "game/events/ui_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/iap_data.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/liveops/player/player_level_up_popup.h"
#include "game/liveops/player/player_profile.h"
#include "game/store/iap/iap_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/bars/base_bars.h"
#include "game/ui/kit/theme.h"
#include "game/ui/notifications/ui_notification_manager.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/floating_ui_root.h"
#include "game/ui/widgets/tooltips.h"
#include "support/journey.h"
#include "support/tutorial_chapters.h"

namespace Qel {
namespace {

using Currency::CurrencyType;

class BaseHudJourney : public Journey {
protected:
    // Reads the live balance and remembers nothing, so a test that wants a difference has to call
    // it once before the action and once after.
    static int Held(CurrencyType type) { return CurrencyManager::Instance().GetCurrency(type); }
    // The slot's name serves both as the save's key and as the name of the object tapped on the
    // map. Callers dereference the result at once, so the slot must already hold a building.
    static std::shared_ptr<Base::BaseBuilding> At(std::string_view slot)
    {
        return SaveData::Instance().ReadDataBuilding(slot);
    }
    // Belongs right after a launch. The build button alone is not sign enough, since it can be
    // there before the scene has come to rest.
    void UntilBase()
    {
        Until("BuildButton");
        // The flight in, and an estate's first level, granted for what stands in it.
        Wait(2);
        // Looked for once rather than awaited, because not every start brings this popup and an
        // Until would then wait for nothing. Left open, it would stand before the interface that
        // the test goes on to tap.
        if (IsShown("PlayerLevelUpPopup")) {
            Tap("PlayerLevelUpPopup/Continue");
        }
    }
    /// Of a council at level 1, the granary is the second card and the warehouse the fourth.
    void Place(std::string_view card, std::string_view slot)
    {
        // Returns when the construction stands in the slot, not when it is finished. The save must
        // hold enough materials for the card, otherwise its Build button brings the shortage offer
        // and PlaceBuildingUI never comes.
        Tap("BuildButton");
        Tap(std::string(card) + "/Build");
        Until("PlaceBuildingUI");
        Tap(slot);
        Until(std::string(slot) + "/Construction");
    }
};

// A building's upgrade sheet is no popup, yet it covers the map: the way home closes it too.
TEST_F(BaseHudJourney, TheWayHomeClosesABuildingsUpgradeSheet)
{
    StartFrom("established");
    UntilBase();
    Tap("Council");
    Tap("UpgradeButton");
    Until("SelectedBuildingUI/CloseButton");
    GoHome();
    EXPECT_FALSE(IsShown("SelectedBuildingUI"));
    // Tapping something on the map and getting its button proves that the map takes touches again,
    // which the sheet's absence alone would not.
    Tap("TeamSelection");
    Until("TeamSelectionButton");
}

// A dialog opened from the upgrade sheet, such as the offer for the materials it lacks, closes back onto the sheet:
// the map stays still under it, with nothing of it to be touched, until the sheet itself is closed.
TEST_F(BaseHudJourney, TheMapStaysFrozenUnderTheUpgradeSheetOnceADialogFromItCloses)
{
    // With no materials the sheet's Upgrade cannot be paid for, so it opens the offer instead of
    // starting the work.
    StartFrom("established", R"({"Ints": {"Materials": 0}})");
    UntilBase();
    const UI::PopupRoot& popups = UI::PopupRoot::Instance();
    // Looks the root up anew at each call. A missing root or canvas counts as not shown, so it is
    // the last EXPECT_TRUE of the test that proves the marks exist and come back.
    const auto floatingShown = [] {
        const UI::FloatingUIRoot* floating = UI::FloatingUIRoot::Find();
        return floating && floating->Canvas && floating->Canvas->GetObject().IsActiveInHierarchy();
    };
    Tap("Council");
    Tap("BuildingSelectedFloatingUI/UpgradeButton");
    Until("SelectedBuildingUI/CloseButton");
    Tap("SelectedBuildingUI/Upgrade");
    Until("ContextualOfferPopup");
    Wait(1);
    Shot("offer_over_the_upgrade_sheet");
    // Takes away only the topmost dialog; the sheet below it has to stay.
    Back();
    UntilGone("ContextualOfferPopup");
    Wait(1);
    Shot("upgrade_sheet_after_the_offer");
    // Fatal, because with the sheet gone an uncovered map would be right and the checks below
    // would mean nothing.
    ASSERT_TRUE(IsShown("SelectedBuildingUI"));
    EXPECT_TRUE(popups.IsWorldCovered()) << "the map woke under the sheet";
    EXPECT_FALSE(floatingShown()) << "the buildings' marks came back over the sheet";
    Tap("SelectedBuildingUI/CloseButton");
    Wait(1);
    EXPECT_FALSE(popups.IsWorldCovered());
    EXPECT_TRUE(floatingShown());
}

TEST_F(BaseHudJourney, TheBarsMakeRoomForANotchOnceTheDeviceHasSettled)
{
    StartFrom("established");
    UntilBase();
    // Taken before the insets change, as the baseline for both measurements below.
    const float left = ScreenRectOf("GoalsButton").X;
    Display::Instance().SetSafeInsets({.Left = 100});
    // The new inset counts only after it has held for a while: at 0.3 seconds the button must not
    // have moved, and by 1.3 seconds in all it must have moved by the full inset. A button at 20
    // would still be at 20 first, and then at 120, give or take 1.
    Wait(0.3f);
    EXPECT_FLOAT_EQ(ScreenRectOf("GoalsButton").X, left) << "not while the device may still be turning";
    Wait(1);
    EXPECT_NEAR(ScreenRectOf("GoalsButton").X, left + 100, 1);
    // The display outlives this test's scene, so the inset is taken back rather than left for
    // whatever runs next.
    Display::Instance().SetSafeInsets({});
}

TEST_F(BaseHudJourney, TheBalancesLeaveThePlatesBadgeAndAScreensHeaderInSightAtEveryShape)
{
    // Where the first of the balances shown starts: its icon, which hangs out past the counter's end.
    const auto balances = [this] {
        // Worked out afresh at each call, since the counters shown can differ from screen to
        // screen. It starts at the largest float so that the first active counter replaces it;
        // with none active it stays there, to the right of everything.
        float left = std::numeric_limits<float>::max();
        for (const auto& counter : Find("Bars/Counters").GetChildren()) {
            if (counter->IsActive()) {
                const UI::ResourceWidgetUI& balance = *counter->GetComponent<UI::ResourceWidgetUI>();
                // Takes whichever starts further left: a counter at 900 whose icon starts at 890
                // gives 890.
                left = std::min({left, RectTransform::Of(*counter)->GetScreenRect().X,
                                 RectTransform::Of(balance.Icon->GetObject())->GetScreenRect().X});
            }
        }
        return left;
    };
    // In the language whose words run longest.
    Launch.ScriptedLanguage = "es";
    // Launch has to be filled in before this call, because the game starts inside it, once for
    // each shape.
    AtEveryScreenShape("established", [&] {
        UntilBase();
        EXPECT_LT(ScreenRectOf("PlayerLevelDisplay/LevelBadge").Max().x, balances()) << "over the plate's badge";
        Tap("HeroButton");
        Until("HeroGalleryUI/Header/Count");
        Wait(1);
        EXPECT_LT(ScreenRectOf("HeroGalleryUI/Header/Count").Max().x, balances()) << "over the roster's count";
        Back();
        UntilGone("HeroGalleryUI");
        // A screen's title keeps the header's margin from the balances, as it does from its other neighbours.
        Tap("meadow_3/HeroTraining");
        Tap("TrainingButton");
        Until("HeroTrainingUI/Header/Title");
        Wait(1);
        // The kit's spacing is in canvas units and the rectangles are in screen units, hence the
        // scale factor. If the spacing were 20 and the scale 1.5, the margin would be 30, and with
        // the 1 allowed for rounding the title could end no further right than 29 before the
        // balances.
        const float margin = Kit::Space::Wide * Find("HeroTrainingUI").GetComponentInParent<Canvas>()->GetScaleFactor();
        EXPECT_LE(ScreenRectOf("HeroTrainingUI/Header/Title").Max().x, balances() - margin + 1)
            << "the yard's title at the balances";
        Back();
        UntilGone("HeroTrainingUI");
        // The first chapter's map, whose name is of the longest titles.
        Tap("ExpeditionButton");
        Tap("ChaptersUI/Chapter_Chapter1");
        // Under the briefing, the home and back buttons stand at the header's left, and its title after them.
        Until("MissionBriefing/Start");
        Wait(1);
        EXPECT_LT(ScreenRectOf("MissionsPopup/Header/Title").Max().x, balances()) << "over the name, beside home";
        // Closing the briefing can change what stands beside the title, so the same name is
        // measured a second time once the header has settled.
        Tap("MissionBriefing/CloseButton");
        UntilGone("MissionBriefing");
        Wait(1);
        EXPECT_LT(ScreenRectOf("MissionsPopup/Header/Title").Max().x, balances()) << "over the chapter's name";
        // The second chapter's name is the longest of the campaign's: the picture fails where it runs out of its
        // room between the home button and the balances.
        Tap("MissionsPopup/ChapterSelector/Chapter2");
        // Choosing a chapter brings up a briefing again, which has to be closed before the bare
        // header can be measured.
        Until("MissionBriefing/CloseButton");
        Tap("MissionBriefing/CloseButton");
        UntilGone("MissionBriefing");
        Wait(1);
        EXPECT_LT(ScreenRectOf("MissionsPopup/Header/Title").Max().x, balances()) << "over the longest name";
        Shot("map_longest_title");
    });
}

TEST_F(BaseHudJourney, ClaimedFoodFliesToItsCounterWhichCountsUpToTheBalance)
{
    StartFrom("after_tutorial");
    UntilBase();
    Shot("base_hud");
    const int before = Held(CurrencyType::Food);
    Tap("FoodProduction");
    // The balance itself grows with the tap, while the counter on screen lags behind it. That is
    // why both figures are kept: the old one is expected during the flight and the new one after
    // it.
    const int after = Held(CurrencyType::Food);
    ASSERT_GT(after, before);
    // A single step and not a wait: the icons must already be in flight, and the counter must not
    // yet have begun to count.
    Step();
    EXPECT_GT(UI::CurrencyCollectedAnimationRootUI::Instance()->GetFlyingCount(), 0);
    EXPECT_EQ(TextOf("ResourceBar/Food"), std::to_string(before)) << "the counter waits for the icons";
    Shot("base_hud_collecting");
    Wait(3);
    EXPECT_EQ(TextOf("ResourceBar/Food"), std::to_string(after));
    EXPECT_EQ(UI::CurrencyCollectedAnimationRootUI::Instance()->GetFlyingCount(), 0);
}

TEST_F(BaseHudJourney, ACounterExplainsItsCurrencyUnderItselfAndWithinTheScreen)
{
    StartFrom("after_tutorial");
    UntilBase();
    for (const std::string_view counter : {"Food", "Premium"}) {
        SCOPED_TRACE(counter);
        Tap(std::string("ResourceBar/") + std::string(counter));
        Wait(0.5f);
        // Measured after the tooltip has opened, so both rectangles belong to the same moment.
        const Rect tapped =
            RectTransform::Of(Find(std::string("ResourceBar/") + std::string(counter)))->GetScreenRect();
        const Rect panel = Find("ResourceTooltip")
                               .RequireComponent<UI::ResourceTooltipUI>()
                               .Canvas->GetRectTransform()
                               .GetScreenRect();
        // Screen y grows upwards, so the panel's upper edge is its Max and the counter's lower
        // edge its Min. For a counter between 1000 and 1050, the panel may reach up to 1000.
        EXPECT_LE(panel.Max().y, tapped.Min().y) << "it hangs below the counter";
        // Together with the next line this asks that the counter's middle lie between the panel's
        // two sides, not that the panel be centred on it.
        EXPECT_GT(panel.Max().x, tapped.Center().x);
        EXPECT_LT(panel.X, tapped.Center().x);
        Shot(std::string("resource_tooltip_") + std::string(counter));
    }
}

TEST_F(BaseHudJourney, ADialogOverTheBuildListDimsTheSceneAndTheListIsClearAgainAfter)
{
    // Having no materials makes the card's Build button raise the offer over the list, rather than
    // close the list for placing.
    StartFrom("established", R"({"Ints": {"Materials": 0}})");
    UntilBase();
    const UI::PopupRoot& popups = UI::PopupRoot::Instance();
    Tap("BuildButton");
    Until("BuildingUI");
    EXPECT_EQ(popups.BackgroundColor(), Color::Clear()) << "the list covers the scene by itself";
    Tap("BuildingCard#1/Build");
    Until("ContextualOfferPopup");
    Wait(1);
    EXPECT_EQ(popups.BackgroundColor(), Kit::Palette::Dim) << "the offer for what is short is a dialog";
    Back();
    UntilGone("ContextualOfferPopup");
    // The list was never closed by the test, so it must be there again without another tap, and
    // the dimming must have gone with the offer.
    Until("BuildingUI");
    EXPECT_EQ(popups.BackgroundColor(), Color::Clear());
}

TEST_F(BaseHudJourney, AThirdConstructionWaitsForGemsAndACancelledUpgradeRefundsItsMaterials)
{
    StartFrom("after_tutorial");
    UntilBase();
    // These two constructions are still under way when the council's upgrade is asked for, which
    // makes that one the third and opens the popup about the full queue.
    Place("BuildingCard#2", "meadow_1_2");
    Place("BuildingCard#4", "meadow_1_3");
    const int gems = Held(CurrencyType::Premium);
    Tap("Council");
    Tap("BuildingSelectedFloatingUI/UpgradeButton");
    Tap("SelectedBuildingUI/Upgrade");
    Until("BuildingQueueFullPopup");
    Shot("queue_full");
    // Does two things: it finishes both constructions for gems and then lets the waiting upgrade
    // go ahead, with no second tap on Upgrade.
    Tap("FinishAll");
    UntilGone("BuildingQueueFullPopup");
    EXPECT_LT(Held(CurrencyType::Premium), gems);
    EXPECT_TRUE(At("meadow_1_2")->Constructed.Get());
    EXPECT_TRUE(At("meadow_1_3")->Constructed.Get());
    Until("meadow_0/Construction");
    // The level rises when the work starts, not when it ends, which is why cancelling has to bring
    // it back to 0.
    EXPECT_EQ(At("meadow_0")->Data->Level, 1) << "the upgrade that waited has started";

    // Read once the upgrade has been paid for, so that the later difference is the refund alone.
    const int materials = Held(CurrencyType::Materials);
    // Worked out before cancelling, because it depends on the building's data, and cancelling
    // changes the level held there.
    const int refund = BuildingManager::GetCancelRefund(*At("meadow_0")->Data);
    Tap("meadow_0/Construction");
    Tap("CancelButton");
    Until("CancelUpgradePopup");
    Shot("cancel_upgrade");
    ExpectTheNavigationButtonsCoverNothing();
    Tap("ConfirmCancel");
    UntilGone("CancelUpgradePopup");
    EXPECT_EQ(Held(CurrencyType::Materials) - materials, refund);
    EXPECT_EQ(At("meadow_0")->Data->Level, 0);

    // Starts the game again from what was saved, to show that the finished building and the
    // cancelled level were both written and not just held in memory.
    Restart();
    UntilBase();
    EXPECT_TRUE(At("meadow_1_3")->Constructed.Get());
    EXPECT_EQ(At("meadow_0")->Data->Level, 0);
    EXPECT_TRUE(At("meadow_0")->Constructed.Get());
}

TEST_F(BaseHudJourney, AShortageIsOfferedForGemsAfterWhichTheBuildGoesAhead)
{
    StartFrom("after_tutorial", R"({"Ints": {"Materials": 10, "Premium": 5}})");
    UntilBase();
    Tap("BuildButton");
    Tap("BuildingCard#2/Build");
    Until("ContextualOfferPopup");
    Shot("shortage_offer");
    // The card costs 35 and 10 are held, so 25 are missing, and those are priced at one gem.
    EXPECT_EQ(TextOf("ContextualOfferPopup/Buy"), "1");
    const int gems = Held(CurrencyType::Premium);
    Tap("ContextualOfferPopup/Buy");
    UntilGone("ContextualOfferPopup");
    EXPECT_EQ(gems - Held(CurrencyType::Premium), 1);
    EXPECT_EQ(Held(CurrencyType::Materials), 35) << "exactly what was missing";
    // Buying the shortage does not start the build by itself: the player is back at the list and
    // has to choose the card again, now with the 35 it costs.
    Tap("BuildingCard#2/Build");
    Until("PlaceBuildingUI");
}

TEST_F(BaseHudJourney, AScreenThatClosesAsItsWorkIsDoneTellsALessonWaitingForAClearBaseWhetherAnyIsLeft)
{
    // What the player does on a screen that closes it as it goes on, as the back button does; under some, a screen
    // stays open.
    struct Way {
        // Name labels a failure, Changes is laid over the save, Open leads up to the screen, and
        // Close does the one thing under test.
        std::string_view Name;
        std::string_view Changes;
        std::function<void()> Open;
        std::function<void()> Close;
    };
    // Open ends by waiting for what Close acts on, so that nothing still opening is mistaken for a
    // result of closing.
    const Way ways[] = {
        {"a card of the build list", R"({"Ints": {"Materials": 3000}})",
         [this] {
             Tap("BuildButton");
             Until("BuildingCard#2/Build");
         },
         [this] {
             Tap("BuildingCard#2/Build");
             Until("PlaceBuildingUI");
         }},
        {"the shortage bought", R"({"Ints": {"Materials": 10, "Premium": 5}})",
         [this] {
             Tap("BuildButton");
             Tap("BuildingCard#2/Build");
             Until("ContextualOfferPopup/Buy");
         },
         [this] {
             Tap("ContextualOfferPopup/Buy");
             UntilGone("ContextualOfferPopup");
         }},
        {"the gems for a shortage bought", R"({"Ints": {"Materials": 10, "Premium": 0}})",
         [this] {
             Tap("BuildButton");
             Tap("BuildingCard#2/Build");
             // With no gems to pay for the offer, Buy leads on to the gem bundles instead of
             // closing it.
             Tap("ContextualOfferPopup/Buy");
             Until("GemsContent/Bundles/Buy");
         },
         [this] {
             Tap("GemsContent/Bundles/Buy");
             Tap("PurchaseSheet/Buy");
             UntilGone("GemsContent");
         }},
        {"the way from a full roster to the building that holds it", "{}",
         [this] {
             // Over the roster, which the way to the building closes too.
             Tap("HeroButton");
             Until("HeroGalleryUI");
             // Opened directly, which spares the test filling the roster first.
             UI::NotEnoughSpacePopup::Open(Base::BuildingType::HeroStorage);
             Until("NotEnoughSpacePopup/Build");
         },
         [this] {
             Tap("NotEnoughSpacePopup/Build");
             UntilGone("NotEnoughSpacePopup");
         }},
        {"the timed offer's page as the offer ends", "{}",
         [this] {
             // The estate's first offer has no end: once it is bought, the next one of the turn has.
             Tap("TimedOfferButton");
             Tap("IAPInfoPopup/Buy");
             Tap("PurchaseSheet/Buy");
             Until("IAPInfoPopup/Bought");
             GoHome();
             Tap("TimedOfferButton");
             Until("IAPInfoPopup/OfferTimer");
         },
         [this] {
             const auto& store = IAP::IAPManager::Instance();
             // The end is the offer's start plus its item's duration in seconds. Open has already
             // seen the timer, so there is a current offer to read.
             const DateTime end = store.CurrentTimedOffer->StartTime.AddSeconds(
                 store.IAPItems.at(store.CurrentTimedOffer->OfferId)->Duration);
             // Moves the clock just past the end: with 3600 seconds left it skips 3601. The page
             // then has to close without any tap.
             Skip(end - PlayFab::PlayfabManager::Instance().ServerTime + TimeSpan::FromSeconds(1));
             UntilGone("IAPInfoPopup");
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        StartFrom("established", way.Changes);
        UntilBase();
        way.Open();
        Wait(1);
        // Listening begins only after Open and a second of rest, so the list holds just what Close
        // brought about.
        DisposableGroup listening;
        std::vector<bool> told;
        Bus::Subscribe<Events::AnyPopupsOpen>(
            listening, [&told](const Events::AnyPopupsOpen& open) { told.push_back(open.IsAnyOpen); });
        way.Close();
        const UI::BasePopupUI* top = UI::PopupRoot::Instance().GetTop();
        // Calling back() on an empty vector is undefined, so silence is reported here by itself.
        // The failure is not fatal, and the remaining ways still run.
        if (told.empty()) {
            ADD_FAILURE() << "nothing was told";
        } else {
            // Only the last word counts, since a lesson acts on what it heard last. Hearing true
            // and then false passes if nothing is open; ending on true passes only if some popup
            // is still on top.
            EXPECT_EQ(told.back(), top != nullptr) << (top ? top->GetTypeName() : "nothing is open");
        }
        // Ends this game so that the next way starts from its own save and changes.
        Quit();
    }
}

TEST_F(BaseHudJourney, AnUpgradedCouncilRaisesThePlayerLevelAndUnlocksMoreCards)
{
    // The gems pay for finishing the upgrade at once, and the other figure leaves the player short
    // of a level that the finished council then brings.
    StartFrom("after_tutorial", R"({"Ints": {"Premium": 500, "player_level": 125}})");
    UntilBase();
    const int level = PlayerLevelManager::Instance().GetLevel();
    Tap("Council");
    Tap("BuildingSelectedFloatingUI/UpgradeButton");
    Until("SelectedBuildingUI");
    // Opens and closes the panel once before the real upgrade, to check that the back key is taken
    // by the panel and does not reach the question about quitting.
    Back();
    UntilGone("SelectedBuildingUI");
    EXPECT_FALSE(IsShown("GenericTwoButtonPopup")) << "the back key closes the panel rather than asking to quit";
    Tap("Council");
    Tap("BuildingSelectedFloatingUI/UpgradeButton");
    Until("SelectedBuildingUI");
    Shot("selected_council");
    Tap("UpgradePremium");
    Until("PlayerLevelUpPopup");
    Shot("level_up");
    // Cuts the popup's show of rewards short, after which Continue can be tapped.
    Tap("PlayerLevelUpPopup/Skip");
    Tap("PlayerLevelUpPopup/Continue");
    UntilGone("PlayerLevelUpPopup");
    EXPECT_EQ(PlayerLevelManager::Instance().GetLevel(), level + 1);
    // The manager counts levels from zero and the plate from one. Starting at 0, the manager now
    // says 1 and the badge 2, hence the two added to the old level.
    EXPECT_EQ(TextOf("PlayerLevelDisplay/LevelBadge"), std::to_string(level + 2));
    EXPECT_EQ(BuildingManager::Instance().GetUnlockedCouncilLevel(), 1);

    Tap("BuildButton");
    Until("BuildingUI");
    EXPECT_TRUE(IsShown("BuildingCard#1/Notification/Badge")) << "the farm is new at this council level";
    Shot("build_list_after_council");
    Back();
    UntilGone("BuildingUI");
    // Checked after the list has been opened and closed: by then the new council level must be
    // noted as the last one seen.
    EXPECT_EQ(UI::UINotificationManager::Instance().GetLastCouncilLevel(), 1);
}

/// In the language that the device speaks.
class CouncilUnlocksJourney : public BaseHudJourney, public testing::WithParamInterface<const char*> {
protected:
    // Runs before the test's body, and so before AtEveryScreenShape starts the game in this
    // language.
    void SetUp() override { Launch.ScriptedLanguage = GetParam(); }
};

TEST_P(CouncilUnlocksJourney, EveryUnlockOfTheNextCouncilLevelShowsWholeAndReadableAtEveryShape)
{
    // The first council's next level brings many buildings, and a later one a district of land to clear.
    for (const auto& [save, leastCards] : {std::pair{"after_tutorial", 8}, std::pair{"established", 2}}) {
        SCOPED_TRACE(save);
        AtEveryScreenShape(save, [&, this] {
            UntilBase();
            Tap("Council");
            Tap("BuildingSelectedFloatingUI/UpgradeButton");
            Until("SelectedBuildingUI/Unlocks");
            Wait(0.5f);
            std::vector<const SceneObject*> cards;
            for (const UI::NextUpgradeUI* card :
                 Find("SelectedBuildingUI/Unlocks").GetComponentsInChildren<UI::NextUpgradeUI>()) {
                cards.push_back(&card->GetObject());
            }
            // A fatal check inside a lambda leaves only that lambda, so too few cards end this
            // shape's run and not the whole test. The figure is a lower bound: more cards than
            // that are welcome.
            ASSERT_GE(static_cast<int>(cards.size()), leastCards);
            // Save, size and language together keep the pictures of all the runs apart, as in
            // after_tutorial_1920x1080es.
            const std::string name = fmt::format("{}_{}x{}{}", save, Launch.Size.x, Launch.Size.y, GetParam());
            Shot("council_unlocks_" + name);
            // The last argument comes to 3 for the first save and 2 for the second, so it never
            // exceeds the number of cards just ensured.
            ExpectEveryCardOfARowInReach("SelectedBuildingUI/Unlocks", cards, Find("SelectedBuildingUI"),
                                         std::min(3, leastCards));
            Shot("council_unlocks_last_" + name);
        });
    }
}

// Runs the whole test once for each language, with both saves at every shape in each.
INSTANTIATE_TEST_SUITE_P(Languages, CouncilUnlocksJourney, testing::Values("en", "es"));

TEST_F(BaseHudJourney, ANewLevelStandsOnADialogsSheetClearOfTheBarsAndItsRewardsExplainThemselves)
{
    // At this starting figure, the five points of experience added below are enough to bring the
    // next level.
    AtEveryScreenShape("after_tutorial", R"({"Ints": {"player_level": 125}})", [this] {
        UntilBase();
        // What a finished building or a won mission brings.
        PlayerLevelManager::Instance().AddExperience(5);
        Until("PlayerLevelUpPopup/Sheet");
        // Once it has opened, as its badge grows in, before its rewards come.
        Wait(0.4f);
        // Kept from before the rewards arrive, to be compared with the sheet once Skip has brought
        // them all in.
        const Rect opened = ScreenRectOf("PlayerLevelUpPopup/Sheet");
        Tap("PlayerLevelUpPopup/Skip");
        Until("PlayerLevelUpPopup/Continue");
        const Rect sheet = ScreenRectOf("PlayerLevelUpPopup/Sheet");
        EXPECT_NEAR(sheet.Y, opened.Y, 1) << "the sheet stands where it ends, rather than moving as its rewards come";
        EXPECT_NEAR(sheet.Height, opened.Height, 1) << "the sheet keeps its size as its rewards come";
        for (const std::string_view bar : {"PlayerLevelDisplay", "ResourceBar", "BottomBar/Shelf"}) {
            EXPECT_FALSE(sheet.Overlaps(ScreenRectOf(bar))) << "the sheet lies over the " << bar;
        }
        const Rect next = ScreenRectOf("PlayerLevelUpPopup/Continue");
        // The intersection equals the button only if the button lies wholly inside the sheet. A
        // button from 400 to 600 in a sheet ending at 550 would be cut to 400 to 550 and fail.
        EXPECT_EQ(next.Intersection(sheet), next) << "the way on is part of the sheet";
        Shot(fmt::format("level_up_sheet_{}x{}", Launch.Size.x, Launch.Size.y));

        // Presses without letting go, as the tooltip is looked for while the finger is still down.
        // Release has to come before the next tap.
        PressAt(ScreenRectOf("PlayerLevelUpPopup/RewardItem").Center());
        Wait(0.5f);
        const auto& popup = Find("PlayerLevelUpPopup").RequireComponent<UI::PlayerLevelUpPopup>();
        EXPECT_TRUE(popup.Tooltip->Canvas->IsActive()) << "a held tile says what it is";
        Shot(fmt::format("level_up_tooltip_{}x{}", Launch.Size.x, Launch.Size.y));
        Release();
        Tap("PlayerLevelUpPopup/Continue");
        UntilGone("PlayerLevelUpPopup");
    });
}

/// A step over the bottom bar that only the map's button may answer.
constexpr std::string_view MapStep = R"({"Market": {"tutorialSteps": [
    {"stepID": "Rescue_01", "requiresHighlight": true, "highlightType": "BottomBar", "arrowPosition": "Top",
     "completeConditions": [{"Type": "UIShown", "Value": "Qel.UI.BuildingUI"}]}]}})";

TEST_F(BaseHudJourney, ANewPlayersMadeUpNameComesOntoThePlateWhenTheBackendTakesIt)
{
    // Starts with no save at all, because only a new player is given a made-up name.
    Start();
    Tap("SkipIntro");
    Until("PlayerLevelDisplay");
    Wait(3);
    const std::string& name = PlayfabManager::Instance().PlayerProfile->DisplayName;
    // An empty name would be found at position 0 of any text, so the comparison below needs this
    // check first.
    ASSERT_FALSE(name.empty());
    // Position 0 means that the plate's text begins with the name; other text may follow it.
    EXPECT_EQ(TextOf("PlayerLevelDisplay/Plate").find(name), 0) << TextOf("PlayerLevelDisplay/Plate");
}

TEST_F(BaseHudJourney, TheNameUnderAMenuButtonOpensItsScreenAsTheButtonDoes)
{
    // The touch below goes to a point on the screen and not to a named object, so it shows whether
    // the label lets its button have the touch.
    StartFrom("after_tutorial");
    UntilBase();
    // Right in the middle of the word, where a finger that reads it lands.
    TapAt(RectTransform::Of(Find("BuildButton/Label"))->GetScreenRect().Center());
    Until("BuildList");
}

TEST_F(BaseHudJourney, DuringAStepOnlyItsOwnButtonOfTheBottomBarOpensItsScreen)
{
    // Has to be set before StartFrom, since the step must be in place by the time the first scene
    // loads.
    BeforeFirstScene = [] { Testing::ProvideTutorialChapters(MapStep); };
    StartFrom("after_tutorial", R"({"Ints": {"player_level": 0}})");
    // The arrow is the sign that the step is running; before it, the bar would have nothing to
    // hold back.
    Until("TutorialOverlay/Arrow");
    UI::BottomBarUI& bar = Find("BottomBar").RequireComponent<UI::BottomBarUI>();
    // Compares addresses: the bar must hand the tutorial the very button in the scene for this
    // step.
    EXPECT_EQ(bar.GetObjectForTutorial("Rescue_01", ""), &Find("ExpeditionButton"));
    EXPECT_FALSE(bar.CanClickButton(Find("BuildButton")));
    EXPECT_TRUE(bar.CanClickButton(Find("ExpeditionButton")));
    EXPECT_FALSE(bar.IsListeningForUnlocks()) << "everything is unlocked already";
    // CanClickButton above is the bar's own answer, while CanTap asks whether a touch would get
    // through to the button, so the bar and the overlay have to agree.
    EXPECT_TRUE(CanTap("ExpeditionButton")) << "the step lights up the button that the bar names";
    EXPECT_FALSE(CanTap("BuildButton"));
    Shot("bottom_bar_step");
}

} // namespace
} // namespace Qel

/*
 * Plays the heroes' screens by tapping through the running game, and checks what they show against
 * the hero, item, currency and building managers behind them. A test starts from a saved estate,
 * at times with values of its own laid over it as JSON, and usually goes by the roster to a hero's
 * card and page. Some steps skip the screens and change a manager or publish an event directly, to
 * reach a state quickly. Managers and popups are looked up anew through their singletons, so after
 * a restart the tests ask for a hero by id again instead of using an earlier pointer.
 */
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "foundation/bus.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/combat/ui/ability_cooldown_widget.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/economy_events.h"
#include "game/events/hero_events.h"
#include "game/gamedata/perk_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_leveled_up_popup.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/screens/hero_gallery_ui.h"
#include "game/heroes/screens/hero_popup.h"
#include "game/heroes/screens/hero_synergies_popup.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/star_widget.h"
#include "support/journey.h"
#include "support/lightness.h"

namespace Qel {
namespace {

using Currency::CurrencyType;

class HeroesJourney : public Journey {
protected:
    // Serves after StartFrom and after Restart alike, since it first waits for the base's own
    // button. The pause lets the base settle before the tap.
    void OpenRoster()
    {
        Until("BuildButton");
        Wait(2);
        Tap("HeroButton");
        Until("HeroGalleryUI");
    }

    // A fatal assert cannot stand in a function that returns a value, so a missing roster is only
    // reported here. Call it while the roster is open.
    static UI::HeroGalleryUI& Roster()
    {
        auto* roster = UI::PopupRoot::Instance().TryGetPopupOfType<UI::HeroGalleryUI>();
        EXPECT_NE(roster, nullptr);
        return *roster;
    }

    // Looks for the active popup, where Roster() takes one that is merely open. The same condition
    // holds: the page must be open when this is called.
    static UI::HeroPopup& Page()
    {
        auto* page = UI::PopupRoot::Instance().TryGetActivePopupOfType<UI::HeroPopup>();
        EXPECT_NE(page, nullptr);
        return *page;
    }

    /// The ids of the roster's shown cards, in their order.
    static std::string Listed()
    {
        // Single spaces stand between the ids and none at the end, so the number of spaces is one
        // less than the number of heroes. The tests count and cut the string on that basis.
        std::string ids;
        for (const auto& hero : Roster().GetCurrentlyDisplayedHeroes()) {
            ids += (ids.empty() ? "" : " ") + hero->Id;
        }
        return ids;
    }

    static std::shared_ptr<Hero::BaseHero> Owned(std::string_view id)
    {
        return Hero::HeroManager::Instance().GetHeroInstance(id);
    }

    // Turns an item's catalogue id into the number under which the save holds it; of several
    // alike, the first found counts. A missing item gives -1, which the tests also use for an
    // empty slot, but the recorded failure keeps two such values from passing as a match.
    static int IdOf(std::string_view itemId)
    {
        for (const auto& [id, item] : SaveData::Instance().DataItem) {
            if (item->ItemId == itemId) {
                return id;
            }
        }
        ADD_FAILURE() << itemId;
        return -1;
    }

    static int Balance(CurrencyType currency) { return Currency::CurrencyManager::Instance().GetCurrency(currency); }
};

TEST_F(HeroesJourney, TheRosterSortsAndFiltersItsCardsAndTheirPagesStepThroughWhatItShows)
{
    StartFrom("established");
    OpenRoster();
    // The first number is the heroes owned: seven here, eight once isaude joins, and six in the
    // selling test after pim is gone.
    EXPECT_EQ(TextOf("HeroGalleryUI/Count"), "7 / 15");
    // Breacher is a tank in Brannoch's party, and his perk gives the party's tanks health from the start.
    EXPECT_EQ(Listed(), "brannoch sefa breacher oriel roadronin pim maelis") << "the strongest first";
    Shot("hero_roster");
    // At the top, in the back button's column, from where the guide points up at it, the sorting begins past it.
    EXPECT_GT(ScreenRectOf("SortTabs").X, ScreenRectOf("NavigationBackButton").Max().x);

    Tap("SortTabs/Rarity");
    // Cuts out the first id: in "brannoch sefa" the space is at 8, which leaves "brannoch". With a
    // single id there is no space, and substr keeps the whole string.
    EXPECT_EQ(Owned(Listed().substr(0, Listed().find(' ')))->GetRarity(), GameData::RarityType::Legendary);
    const auto shown = Roster().GetCurrentlyDisplayedHeroes();
    // Sorted by greater, a card's rarity is never above that of the card before it. Cards of equal
    // rarity may stand in either order.
    EXPECT_TRUE(std::ranges::is_sorted(shown, std::ranges::greater{}, [](const auto& hero) {
        return static_cast<int>(hero->GetRarity());
    })) << Listed();
    Tap("Filters");
    Tap("Filter_tank");
    Tap("ApplyFilters");
    for (const auto& hero : Roster().GetCurrentlyDisplayedHeroes()) {
        EXPECT_EQ(hero->GetClass(), GameData::ClassType::Tank) << hero->Id;
    }
    const std::string tanks = Listed();
    // One space means two tanks. The steps below count on exactly two, as a second Next must wrap
    // around to the first card and Previous must then wrap back to the second.
    ASSERT_EQ(std::ranges::count(tanks, ' '), 1) << tanks;
    const std::string first = tanks.substr(0, tanks.find(' '));
    const std::string second = tanks.substr(tanks.find(' ') + 1);

    Tap("HeroList/" + first);
    Until("HeroPopup");
    EXPECT_EQ(Page().Hero->Id, first);
    Shot("hero_page");
    Tap("HeroPopup/Next");
    EXPECT_EQ(Page().Hero->Id, second) << "the arrows go through the cards that the roster shows";
    Tap("HeroPopup/Next");
    EXPECT_EQ(Page().Hero->Id, first) << "past the last comes the first";
    Tap("HeroPopup/Previous");
    EXPECT_EQ(Page().Hero->Id, second) << "before the first comes the last";

    Tap("NavigationBackButton");
    UntilGone("HeroPopup");
    EXPECT_TRUE(IsShown("HeroGalleryUI"));
    // The filter is lifted before the new hero arrives, so that the card is in view whatever the
    // hero's class.
    Tap("Filters");
    Tap("Filter_all");
    Tap("ApplyFilters");
    ASSERT_TRUE(Hero::HeroManager::Instance().TryCreateAndAddHero("isaude", 30, "shop"));
    Wait(1);
    EXPECT_TRUE(IsShown("HeroList/isaude"));
    EXPECT_EQ(Listed().substr(Listed().rfind(' ') + 1), "isaude") << "a new hero joins at the end, unsorted";
    EXPECT_EQ(TextOf("HeroGalleryUI/Count"), "8 / 15");
    Tap("Filters");
    Tap("Filter_tank");
    Tap("ApplyFilters");
    Restart();
    OpenRoster();
    // The list was taken before isaude joined, so the match also shows that the filter is applied
    // to the new hero after the restart and leaves that card out.
    EXPECT_EQ(Listed(), tanks) << "the filter is remembered";
}

TEST_F(HeroesJourney, TheRosterAndAHerosPageGrowIntoTheRoomThatASquarerScreenLeaves)
{
    // Has to be set before StartFrom, which launches the game with it.
    Launch.Size = {1024, 768};
    StartFrom("established");
    OpenRoster();
    Wait(1);
    Shot("hero_roster_square");
    const Rect room = RectTransform::Of(Find("HeroGalleryUI/HeroList"))->GetScreenRect();
    // The strongest first and the weakest last.
    const Rect cards = RectTransform::Of(Find("HeroList/brannoch"))
                           ->GetScreenRect()
                           .United(RectTransform::Of(Find("HeroList/maelis"))->GetScreenRect());
    // The part of the cards' height that lies inside the list's room. If the last row ran below
    // the edge, this would fall short of the full height by the hidden part, and the check below
    // allows one pixel.
    const float seen = cards.Intersection(room).Height;
    EXPECT_NEAR(seen, cards.Height, 1) << "every row in sight";
    // The room left over must stay under a quarter: in a list 600 high, less than 150 may be
    // empty.
    EXPECT_LT(room.Height - seen, room.Height / 4) << "the cards stand small over a band of empty room";

    Tap("HeroList/sefa");
    Until("HeroPopup");
    Wait(1);
    Shot("hero_page_square");
    const float pose = RectTransform::Of(Find("HeroPopup/Pose"))->GetScreenRect().Height;
    // On a screen 768 high the pose has to be taller than about 307.
    EXPECT_GT(pose, 0.4f * 768) << "the hero stands small in the middle of the page";
}

TEST_F(HeroesJourney, TheTurnsThatAMoveTakesToChargeReadOnItsCardOfAHerosPage)
{
    StartFrom("established");
    OpenRoster();
    Tap("HeroList/brannoch");
    Until("HeroPopup");
    Wait(1);
    const Bitmap picture = Shot("hero_page_move_charges");
    int markers = 0;
    for (const UI::AbilityCooldownWidget* widget :
         Find("HeroPopup").GetComponentsInChildren<UI::AbilityCooldownWidget>()) {
        // Hidden widgets, and hidden markers further down, are passed over, because they leave
        // nothing in the picture to measure.
        if (!widget->GetObject().IsActiveInHierarchy()) {
            continue;
        }
        for (const auto& marker : widget->GetObject().GetChildren()) {
            if (!marker->IsActive()) {
                continue;
            }
            ++markers;
            // The marker's own most distinct pixels against what mostly lies around it: the card.
            const Rect shown = RectTransform::Of(*marker)->GetScreenRect();
            const std::vector<float> own = Testing::LightnessesIn(picture, shown);
            // The median over a wider area around the marker. The marker is the smaller part of
            // that area, so its own pixels hardly move the result away from the card's lightness.
            const float ground =
                Testing::LightnessAt(Testing::LightnessesIn(picture, shown.Expanded(shown.Width)), 0.5f);
            // Takes a value near each end of the marker's lightnesses, not the very extremes, so
            // that a few stray pixels do not decide. The larger of the two contrasts counts, which
            // serves a marker lighter than its card as well as a darker one.
            const float contrast = std::max(Testing::Contrast(Testing::LightnessAt(own, 0.05f), ground),
                                            Testing::Contrast(Testing::LightnessAt(own, 0.95f), ground));
            EXPECT_GT(contrast, 3) << "a charge marker fades into its card";
        }
    }
    // Without this the loop could find no marker at all, and the test would pass with nothing
    // measured.
    EXPECT_GE(markers, 2) << "the page shows a move that takes turns to charge";
}

TEST_F(HeroesJourney, APageAtTheTopLevelAndRankSaysSoInPlaceOfTrainingAndEvolving)
{
    // Levels in the save count from zero: pim's 39 reads as 40 on his page, and maelis's 5 reads
    // as 6, short of the level 8 that her page asks for.
    StartFrom("established", R"({"Heroes": {"pim": {"Level": 39, "Rank": 4}, "maelis": {"Level": 5, "Rank": 0}},
                                 "Ints": {"Trophies": 500}})");
    OpenRoster();
    Tap("HeroList/pim");
    Until("HeroPopup");
    EXPECT_TRUE(IsShown("HeroPopup/TopLevel") && !IsShown("HeroPopup/Train"));
    EXPECT_TRUE(IsShown("HeroPopup/TopRank") && !IsShown("HeroPopup/EvolveOffer"));
    EXPECT_EQ(TextOf("HeroPopup/Level"), "40");
    Shot("hero_page_top");

    // Gives the page a list of its own, so that Next leads from pim straight to maelis whatever
    // the roster's order. The same page must then swap its top level and top rank notes for the
    // buttons.
    Page().SetScrollableHeroes({Owned("pim"), Owned("maelis")});
    Tap("HeroPopup/Next");
    EXPECT_TRUE(IsShown("HeroPopup/Train") && !IsShown("HeroPopup/TopLevel"));
    EXPECT_TRUE(IsShown("HeroPopup/EvolveOffer") && !IsShown("HeroPopup/TopRank"));
    EXPECT_EQ(TextOf("HeroPopup/LevelNeeded"), "Needs level 8");
    EXPECT_FALSE(IsShown("HeroPopup/RankUpResult/HeroRankUpPopup"));
}

TEST_F(HeroesJourney, EvolvingToTheTopRankFillsEveryStarAndOpensTheTopLevel)
{
    // The saved level 31 reads as 32, and rank 3 is one below the top, so a single evolving leads
    // to the last rank.
    StartFrom("established", R"({"Heroes": {"maelis": {"Level": 31, "Rank": 3}}, "Ints": {"Trophies": 1000}})");
    OpenRoster();
    Tap("HeroList/maelis");
    Until("HeroPopup");
    Tap("HeroPopup/Evolve");
    Until("HeroRankUpPopup");
    EXPECT_EQ(TextOf("HeroRankUpPopup/NewCap"), "The level cap is now 40.");
    Tap("HeroRankUpPopup/SkipAnimation");
    // Ranks count from zero and stars follow them by one, so rank 4 fills the five stars 0 to 4.
    for (int star = 0; star < 5; ++star) {
        EXPECT_TRUE(IsShown(fmt::format("HeroRankUpPopup/Star{}/Filled", star))) << star;
    }
    Tap("HeroRankUpPopup/Continue");
    EXPECT_TRUE(IsShown("HeroPopup/TopRank") && !IsShown("HeroPopup/EvolveOffer"));
}

TEST_F(HeroesJourney, EvolvingPaysTrophiesAndFillsTheNewStar)
{
    // The saved level 7 reads as 8, which is the level that a page at rank 0 asks for before
    // evolving.
    StartFrom("established", R"({"Heroes": {"maelis": {"Level": 7, "Rank": 0}}, "Ints": {"Trophies": 500}})");
    OpenRoster();
    Tap("HeroList/maelis");
    Until("HeroPopup");
    // Read before the tap, while the hero still has the rank from which the price is worked out.
    const int cost = Owned("maelis")->EvolveTrophyCost();
    Tap("HeroPopup/Evolve");
    Until("HeroRankUpPopup");
    EXPECT_EQ(Owned("maelis")->GetRank(), 1);
    EXPECT_EQ(Balance(CurrencyType::Trophies), 500 - cost);
    EXPECT_EQ(TextOf("HeroRankUpPopup/NewCap"), "The level cap is now 16.");
    // The star that the hero already had is filled from the start, while the new one is looked at
    // only after a pause for its animation.
    EXPECT_TRUE(IsShown("HeroRankUpPopup/Star0/Filled"));
    Wait(2);
    EXPECT_TRUE(IsShown("HeroRankUpPopup/Star1/Filled")) << "the star of the new rank fills";
    EXPECT_FALSE(IsShown("HeroRankUpPopup/Star2/Filled"));
    // Rank 1 shows as two stars, since rank 0 already has one.
    EXPECT_EQ(Page().EvolveStarWidget->GetStarCount(), 2) << "the page follows the rank";
    Shot("hero_rank_up");
    Tap("HeroRankUpPopup/Continue");
    UntilGone("HeroRankUpPopup");
    EXPECT_TRUE(IsShown("HeroPopup"));
}

TEST_F(HeroesJourney, AnEventHerosPageHidesEvolvingAndItemsAndTheNextOwnedHeroGetsThemBack)
{
    StartFrom("established");
    OpenRoster();
    // As an event's party makes its own heroes.
    const auto party = std::make_shared<TimedEvents::TimedEventParty>(nullptr);
    const auto guest = Hero::HeroManager::Instance().CreateHero("isaude", 5, *party);
    guest->SetAsEventHero();
    // Opens the page without the roster and gives it a list of two, so that Next goes from sefa to
    // the guest and from the guest back to sefa. The choice of items is opened on sefa first, so
    // that the step to the guest has something to close.
    UI::HeroPopup::OpenFor(Owned("sefa"), true, nullptr, {Owned("sefa"), guest});
    Until("HeroPopup");
    Tap("HeroPopup/Weapon");
    Until("ItemPicker");

    Tap("HeroPopup/Next");
    EXPECT_EQ(Page().Hero, guest);
    EXPECT_FALSE(IsShown("ItemPicker")) << "no item of the inventory is offered to a hero whom the player does not own";
    EXPECT_FALSE(IsShown("HeroPopup/Evolve") || IsShown("HeroPopup/Train") || IsShown("HeroPopup/AutoEquip"));
    Tap("HeroPopup/Weapon");
    EXPECT_FALSE(IsShown("ItemPicker")) << "the event hero's slots are locked";

    Tap("HeroPopup/Next");
    EXPECT_EQ(Page().Hero->Id, "sefa");
    EXPECT_TRUE(IsShown("HeroPopup/EvolveOffer")) << "what the event hero hid comes back";
    EXPECT_TRUE(IsShown("HeroPopup/Train") && IsShown("HeroPopup/AutoEquip"));
    Tap("HeroPopup/Weapon");
    EXPECT_TRUE(IsShown("ItemPicker")) << "and the slots open again";
}

// What opens over a page, such as a slot's choice of items over the hero's page or the filters over the roster, is a
// layer of its own: one back, by the key or the way back on screen, closes that layer and leaves the page under it.
TEST_F(HeroesJourney, OneBackClosesOneLayerTheChoiceOfItemsOrTheFiltersBeforeTheirPage)
{
    StartFrom("established");
    OpenRoster();
    Tap("Filters");
    Until("FilterList");
    Back();
    Step(2);
    EXPECT_FALSE(IsShown("FilterList"));
    EXPECT_TRUE(IsShown("HeroGalleryUI")) << "the roster stays under its filters";

    Tap("HeroList/sefa");
    Until("HeroPopup");
    ExpectABackClosesOnly("HeroPopup/Weapon", "ItemPicker", "HeroPopup");
    Back();
    UntilGone("HeroPopup");
    EXPECT_TRUE(IsShown("HeroGalleryUI")) << "and the next back closes the page alone";
}

TEST_F(HeroesJourney, ItemsGoOnThroughTheSlotsAndBestGearRaisePowerAndStayOnAfterARestart)
{
    StartFrom("established");
    OpenRoster();
    const auto sefa = Owned("sefa");
    Tap("HeroList/sefa");
    Until("HeroPopup");
    // The power without the sabre, used twice: putting it on must exceed this, and taking it off
    // must bring back exactly this.
    const int bare = sefa->GetPower();
    Tap("HeroPopup/Weapon");
    Until("ItemPicker");
    EXPECT_EQ(TextOf("ItemPicker/SlotTitle"), "Choose a weapon");
    // A choice's name ends in the item's number in the save and not in its catalogue id, so it has
    // to be looked up.
    const std::string sabre = "ItemChoices/Item" + std::to_string(IdOf("tide_sabre"));
    Tap(sabre);
    EXPECT_EQ(sefa->EquippedItemIds.GetOr(Hero::ItemSlotType::Weapon, -1), IdOf("tide_sabre"));
    EXPECT_GT(sefa->GetPower(), bare);
    EXPECT_EQ(TextOf("HeroPopup/Power/Value"), std::to_string(sefa->GetPower())) << "the power follows";
    EXPECT_TRUE(IsShown(sabre + "/Selected"));
    Shot("hero_item_picker");

    Tap(sabre);
    EXPECT_FALSE(sefa->EquippedItemIds.contains(Hero::ItemSlotType::Weapon)) << "a tap on the worn item takes it off";
    EXPECT_FALSE(IsShown(sabre + "/Selected"));
    EXPECT_EQ(sefa->GetPower(), bare);
    // The sabre goes back on before the storage is filled, so that the next tap is an attempt to
    // take it off, which needs a free place in the inventory.
    Tap(sabre);
    Item::ItemManager& items = Item::ItemManager::Instance();
    // The call takes a change and not a new cap. With 12 items and a cap of 50 it passes -38,
    // which brings the cap down to 12 and leaves no place free.
    items.ChangeStorageCap(items.CurrentItemCount() - items.GetItemStorageCap());
    Tap(sabre);
    Until("NotEnoughSpacePopup");
    EXPECT_EQ(sefa->EquippedItemIds.GetOr(Hero::ItemSlotType::Weapon, -1), IdOf("tide_sabre"))
        << "with the storage full the item stays on";
    EXPECT_FALSE(IsShown("ItemPicker"));
    Back();
    UntilGone("NotEnoughSpacePopup");

    const int armed = sefa->GetPower();
    Tap("HeroPopup/AutoEquip");
    EXPECT_GT(sefa->GetPower(), armed);
    // A slot may stay empty only if the hero has nothing more to put on, so either of the two
    // conditions will do.
    EXPECT_TRUE(sefa->EmptyEquipmentSlots().empty() || !sefa->CanEquipItems());
    // The weapon slot is not asked about, because the sabre may already be the best choice for it
    // and then nothing changes there.
    EXPECT_TRUE(IsShown("HeroPopup/Medicine/SparkleRare") || IsShown("HeroPopup/Defence/SparkleRare"))
        << "the slots that changed sparkle";

    Tap("HeroPopup/Weapon");
    Until("ItemPicker");
    Tap("HeroPopup/Next");
    EXPECT_NE(Page().Hero, sefa);
    EXPECT_TRUE(IsShown("ItemPicker")) << "the next hero's choice opens for the same slot";
    EXPECT_FALSE(IsShown(sabre)) << "the item that sefa wears is not offered to another";

    // A copy of the worn items, taken before the restart to compare with what the save brings
    // back.
    const auto worn = sefa->EquippedItemIds;
    Restart();
    Until("BuildButton");
    EXPECT_EQ(Owned("sefa")->EquippedItemIds, worn);
}

TEST_F(HeroesJourney, TheClassSlotIsBoughtWithGemsOrOffersTheGemsThatAreMissing)
{
    // One gem short of the price of 150. The single gem added later makes the price exact, so the
    // balance must end at zero.
    StartFrom("established", R"({"Ints": {"Premium": 149}})");
    OpenRoster();
    Tap("HeroList/sefa");
    Until("HeroPopup");
    EXPECT_TRUE(IsShown("HeroPopup/ClassSpecific/Lock"));
    Tap("HeroPopup/ClassSpecific");
    Until("GenericTwoButtonPopup");
    EXPECT_EQ(TextOf("GenericTwoButtonPopup/Message"), "Open this hero's class slot for 150 gems?");
    Tap("GenericTwoButtonPopup/Button1");
    Until("ContextualOfferPopup");
    EXPECT_FALSE(Owned("sefa")->ClassSlotUnlocked) << "a gem short, the shortage offer comes instead";
    Back();
    UntilGone("ContextualOfferPopup");

    Currency::CurrencyManager::Instance().AddCurrency(CurrencyType::Premium, 1, Currency::GainType::Purchase);
    Tap("HeroPopup/ClassSpecific");
    Until("GenericTwoButtonPopup");
    Tap("GenericTwoButtonPopup/Button1");
    UntilGone("GenericTwoButtonPopup");
    EXPECT_TRUE(Owned("sefa")->ClassSlotUnlocked);
    EXPECT_EQ(Balance(CurrencyType::Premium), 0) << "exactly the price was paid";
    EXPECT_FALSE(IsShown("HeroPopup/ClassSpecific/Lock"));
    Tap("HeroPopup/ClassSpecific");
    Until("ItemPicker");

    Restart();
    Until("BuildButton");
    EXPECT_TRUE(Owned("sefa")->ClassSlotUnlocked) << "the slot stays bought";
}

TEST_F(HeroesJourney, SellingAHeroWhoIsEquippedTrainingAndInPartiesRefundsAndFreesEverything)
{
    StartFrom("established", R"({"Party": ["pim", "sefa"]})");
    auto& events = TimedEvents::TimedEventsManager::Instance();
    // Comes before the next line, which puts pim into the party that this call prepares.
    events.RefreshEventParty(nullptr);
    events.EventParty->AddToSlot(0, "pim");
    OpenRoster();
    const auto arena = Base::BuildingManager::GetArenaBuilding();
    ASSERT_NE(arena, nullptr);
    // The two parties are cast to their common base because the list in a range-for needs elements
    // of one type.
    for (const auto& party : {std::static_pointer_cast<Base::BaseCombatParty>(arena->AttackingParty),
                              std::static_pointer_cast<Base::BaseCombatParty>(arena->GetDefensiveParty())}) {
        // The estate may already have pim in the party, and then he is not added a second time.
        if (!party->Contains("pim")) {
            party->AddToSlot(0, "pim");
        }
        ASSERT_TRUE(party->Contains("pim"));
    }

    const auto pim = Owned("pim");
    Tap("HeroList/pim");
    Until("HeroPopup");
    Tap("HeroPopup/AutoEquip");
    // Collected before the sale, while the hero's slots can still be asked. The shared pointers
    // keep the items available for the checks afterwards.
    std::vector<std::shared_ptr<Item::BaseItem>> worn;
    for (const auto slot : Hero::BaseHero::AllEquipementSlots()) {
        if (auto item = pim->GetItemAtSlot(slot)) {
            worn.push_back(std::move(item));
        }
    }
    ASSERT_FALSE(worn.empty());

    // As the training choice does it.
    const int trainingFood = pim->GetUpgradeCostFood();
    const int trainingSupplies = pim->GetUpgradeCostSpecial();
    Currency::CurrencyManager::Instance().PayCurrency(CurrencyType::Food, trainingFood,
                                                      Currency::PurchaseType::TrainHero, "pim");
    Currency::CurrencyManager::Instance().PayCurrency(CurrencyType::TrainingSupplies, trainingSupplies,
                                                      Currency::PurchaseType::TrainHero, "pim");
    Bus::Publish(Events::HeroAssignedToTraining{"pim", {}});
    ASSERT_TRUE(pim->IsInTraining);

    const auto refund = pim->GetRefundAmounts();
    ASSERT_GT(refund.GetOr(CurrencyType::Trophies), 0);
    ASSERT_GT(refund.GetOr(CurrencyType::TrainingSupplies), 0);
    // Balances are taken after the training was paid. With 1000 food, a training cost of 200 and a
    // refund of 50, this reads 800, and the sale must lead to 800 + 200 + 50 = 1050.
    const int food = Balance(CurrencyType::Food);
    const int trophies = Balance(CurrencyType::Trophies);
    const int supplies = Balance(CurrencyType::TrainingSupplies);
    DisposableGroup listening;
    std::vector<CurrencyType> waiting;
    // Listens only from here on, so that the payments for the training are not recorded. What it
    // collects are the currencies whose counter is told not to follow the balance yet.
    Bus::Subscribe<Events::CurrencyUpdated>(listening, [&waiting](const Events::CurrencyUpdated& updated) {
        if (updated.IgnoreDisplayUpdate) {
            waiting.push_back(updated.Type);
        }
    });
    Tap("HeroPopup/Sell");
    Until("SellHeroPopup");
    Shot("hero_sell");
    Tap("SellHeroPopup/Sell");
    UntilGone("SellHeroPopup");
    UntilGone("HeroPopup");
    EXPECT_NE(UI::PopupRoot::Instance().TryGetActivePopupOfType<UI::HeroGalleryUI>(), nullptr)
        << "the page and the question close, and the roster is back on top";

    EXPECT_FALSE(Hero::HeroManager::Instance().HasHero("pim"));
    EXPECT_FALSE(IsShown("HeroList/pim"));
    EXPECT_EQ(TextOf("HeroGalleryUI/Count"), "6 / 15");
    for (const auto& item : worn) {
        EXPECT_FALSE(item->IsEquipped) << "the items go back to the inventory";
        EXPECT_TRUE(SaveData::Instance().DataItem.contains(item->GetInstanceId()));
    }
    EXPECT_FALSE(Base::BuildingManager::GetTrainingBuilding()->IsObjectInSlot("pim"));
    EXPECT_FALSE(Base::BuildingManager::Instance().GetTeamSelectionBuilding()->Contains("pim"));
    EXPECT_FALSE(arena->AttackingParty->Contains("pim"));
    EXPECT_FALSE(arena->GetDefensiveParty()->Contains("pim"));
    EXPECT_FALSE(events.EventParty->Contains("pim")) << "the event's party does not fight on with the sold hero";
    // The saved text is searched too, because the party in memory could be right while the save
    // still named the sold hero.
    EXPECT_EQ(SaveData::Instance().ReadDataAsString(TimedEvents::TimedEventParty::PartySaveKey).find("pim"),
              std::string::npos);

    EXPECT_EQ(Balance(CurrencyType::Food), food + trainingFood + refund.GetOr(CurrencyType::Food));
    EXPECT_EQ(Balance(CurrencyType::Trophies), trophies + refund.GetOr(CurrencyType::Trophies));
    EXPECT_EQ(Balance(CurrencyType::TrainingSupplies),
              supplies + trainingSupplies + refund.GetOr(CurrencyType::TrainingSupplies));
    EXPECT_EQ(waiting, std::vector{CurrencyType::Food}) << "only the food's counter waits, for only the food flies";
    // Gives the flying food time to arrive, as the counter on screen matches the balance only
    // after that.
    Wait(2);
    EXPECT_EQ(TextOf("ResourceBar/Food"), std::to_string(Balance(CurrencyType::Food)));

    Restart();
    Until("BuildButton");
    EXPECT_FALSE(Hero::HeroManager::Instance().HasHero("pim"));
    // Looked up again because the game has restarted. It shows that the party, which came from the
    // save with pim in it, was also saved without him.
    const auto watchtower = Base::BuildingManager::Instance().GetTeamSelectionBuilding();
    ASSERT_NE(watchtower, nullptr);
    EXPECT_FALSE(watchtower->Contains("pim"));
}

TEST_F(HeroesJourney, TheLevelUpPopupShowsEachTrainedHeroInTurnAndItsSkipEndsWithTheReveal)
{
    StartFrom("established", R"({"Heroes": {"pim": {"Level": 39, "Rank": 4}}})");
    Until("BuildButton");
    Wait(2);
    std::vector<Base::HeroEntry> finished;
    // The entries are made by hand, with no training run. Their order is the order in which the
    // popup must show the heroes.
    for (const auto* id : {"sefa", "pim", "maelis"}) {
        finished.push_back(std::make_shared<Base::TimedActionInformation<Hero::BaseHero>>(
            Base::TimedActionInformation<Hero::BaseHero>{.Id = id, .Reference = Owned(id)}));
    }
    UI::PopupRoot::Instance().Open<UI::HeroLeveledUpPopup>(
        {[](UI::HeroLeveledUpPopup& popup, std::vector<Base::HeroEntry> heroes) {
             popup.InitMultiple(std::move(heroes), true);
         },
         finished});
    Until("HeroLeveledUpPopup");
    EXPECT_TRUE(IsShown("SkipAll"));
    EXPECT_FALSE(IsShown("BuildButton")) << "the base's buttons make way";
    EXPECT_TRUE(IsShown("HeroLeveledUpPopup/SkipAnimation"));
    EXPECT_EQ(TextOf("HeroLeveledUpPopup/Level"), "12");
    EXPECT_EQ(TextOf("HeroLeveledUpPopup/NextLevel"), "13");
    Wait(2);
    EXPECT_FALSE(IsShown("HeroLeveledUpPopup/SkipAnimation")) << "the reveal's cue takes the skip away";
    Shot("hero_leveled_up");

    Tap("HeroLeveledUpPopup/Continue");
    EXPECT_EQ(UI::PopupRoot::Instance().TryGetActivePopupOfType<UI::HeroLeveledUpPopup>()->GetShownHero()->Id, "pim");
    Tap("HeroLeveledUpPopup/SkipAnimation");
    EXPECT_FALSE(IsShown("HeroLeveledUpPopup/SkipAnimation")) << "a skip passes the cues too";
    // The saved level 39 reads as 40 and appears as the next level, so the popup takes its heroes
    // as already raised and shows the level before beside it.
    EXPECT_EQ(TextOf("HeroLeveledUpPopup/NextLevel"), "40");
    EXPECT_TRUE(IsShown("HeroLeveledUpPopup/Health/Next")) << "the step to the top level shows before and after";
    // Compares addresses: the tutorial's lookup must give the very object that the popup shows,
    // not another of the same name.
    EXPECT_EQ(&Find("HeroLeveledUpPopup/Stats"), UI::PopupRoot::Instance().GetObjectForTutorial("TrainHero_07", ""));

    // The first tap moves from pim to maelis, the last of the three, and the second closes the
    // popup.
    Tap("HeroLeveledUpPopup/Continue");
    Tap("HeroLeveledUpPopup/Continue");
    UntilGone("HeroLeveledUpPopup");
    EXPECT_TRUE(IsShown("BuildButton"));
}

TEST_F(HeroesJourney, TheSynergiesOfAPartyListItsHeroesByClassAndThePerksThatFavourEach)
{
    StartFrom("established", R"({"Party": ["brannoch", "sefa", "oriel"]})");
    Until("BuildButton");
    Wait(2);
    Tap("meadow_1_0/TeamSelection");
    Tap("TeamSelectionButton");
    Until("PartySelectionPopup");
    Hold("HeroList/pim");
    Until("HeroPopup");
    EXPECT_FALSE(IsShown("HeroPopup/Sell")) << "a hero is never sold from a party's choice";
    EXPECT_TRUE(IsShown("PartySelectionPopup")) << "which stays in view below";
    Tap("NavigationBackButton");
    UntilGone("HeroPopup");
    Tap("PartySelectionPopup/Synergies");
    Until("HeroSynergiesPopup");
    const auto favoured = [](std::string_view id) { return Owned(id)->Perk->GetAffectedClass(); };
    // The checks that follow expect brannoch's perk under the Tank heading, so a change in his
    // data stops the test here.
    ASSERT_EQ(favoured("brannoch"), GameData::ClassType::Tank);

    EXPECT_EQ(TextOf("HeroSynergiesPopup/ClassName"), "Tank");
    EXPECT_TRUE(IsShown("HeroSynergiesPopup/Heroes/brannoch"));
    EXPECT_FALSE(IsShown("HeroSynergiesPopup/Heroes/sefa") || IsShown("HeroSynergiesPopup/Heroes/oriel"));
    EXPECT_EQ(TextOf("HeroSynergiesPopup/Synergies/brannoch/PerkTitle"), "Hearth Keeper");
    EXPECT_FALSE(IsShown("HeroSynergiesPopup/Heroes/Empty"));
    // Held by reference while the tabs change, which works because the popup hides its cards and
    // shows them again instead of building new ones.
    SceneObject& tankCard = Find("HeroSynergiesPopup/Heroes/brannoch");
    // Its rows leave room for the headings over them, and its ribbon stands clear of the party's header (the picture's
    // check).
    ExpectReadable(Find("HeroSynergiesPopup/Sheet"), Find("HeroSynergiesPopup"));
    Shot("hero_synergies");

    for (const auto type : {GameData::ClassType::Offence, GameData::ClassType::Support}) {
        Tap(std::string("ClassTabs/") + std::string(EnumName(type)));
        // The expectation is worked out from the three heroes' perks: the note for an empty list
        // must appear exactly when none of them favours the class. The list of heroes is never
        // empty, as the party has one of each class.
        const bool anyFavours = favoured("brannoch") == type || favoured("sefa") == type || favoured("oriel") == type;
        EXPECT_EQ(IsShown("HeroSynergiesPopup/Synergies/Empty"), !anyFavours) << EnumName(type);
        EXPECT_FALSE(IsShown("HeroSynergiesPopup/Heroes/Empty")) << EnumName(type);
    }
    Tap("ClassTabs/Tank");
    EXPECT_TRUE(tankCard.IsActive()) << "the same card comes back";
    EXPECT_EQ(Find("HeroSynergiesPopup/Heroes/Items").GetChildren().size(), 3u) << "one card for each hero, ever";

    auto* synergies = UI::PopupRoot::Instance().TryGetPopupOfType<UI::HeroSynergiesPopup>();
    ASSERT_NE(synergies, nullptr);
    // Switches the tab by a direct call, without a tap, and the heading and the cards must follow
    // just the same.
    synergies->ShowTab(GameData::ClassType::Support);
    EXPECT_EQ(TextOf("HeroSynergiesPopup/ClassName"), "Support");
    EXPECT_FALSE(tankCard.IsActive());
}

} // namespace
} // namespace Qel

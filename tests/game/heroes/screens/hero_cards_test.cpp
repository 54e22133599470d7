/*
 * Tests the hero cards and the tabs that sort and filter them, as they appear on screen. A small
 * popup holds nothing but the tabs, the grid and the empty caption, so most list tests run without
 * the real gallery; others show single cards, and one opens the gallery itself. Tests change a
 * hero first, then build the card or list, let a frame pass with Step or Wait, and read the scene
 * by object name. The cards of a list carry the hero's id as their name, which makes paths such as
 * "kitt/InHospital" work.
 */
#include "engine/render/display.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "game/base/buildings/base_combat_party.h"
#include "game/core/localization/localized_text.h"
#include "game/events/base_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/screens/hero_filters.h"
#include "game/heroes/screens/hero_gallery_detailed_ui_item.h"
#include "game/heroes/screens/hero_gallery_ui.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/heroes/screens/hero_tabs_controller.h"
#include "game/ui/kit/kit.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/widgets/lockable.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using namespace Kit;
using GameData::ClassType;

/// A roster of the cards alone.
struct Roster : BasePopupUI {
    static constexpr std::string_view Address = "Test/Roster";

    void Init() override
    {
        // The content is built only after the controller has been initialized. With nothing passed
        // in, the tabs do not count as being for a party.
        Tabs->Initialize(nullptr);
        Tabs->InitializeContent();
    }

    // Filled in by BuildTemplate, and needed before Init runs.
    Ref<HeroTabsController> Tabs;
};

// The order matters. The grid exists first, because the tabs take its "Items" child as the place
// for their cards. The empty caption comes last, because it is bound to a field of the controller
// that roster.Tabs points to only after the tabs have been made.
Node BuildTemplate(Roster& roster)
{
    const Node grid = ScrollGrid().Name("Grid");
    const Node tabs =
        Embed<HeroTabsController>([&](HeroTabsController& controller) {
            // Works on a second handle to the same grid; the grid itself is placed below the tabs
            // later.
            Node(grid).As("Items", controller.HeroRoot);
            return Row(
                SortTabFor<HeroTabUI>(controller, HeroSortingType::Power, Tab("Power", "herolist.sort.power")),
                SortTabFor<HeroTabUI>(controller, HeroSortingType::Level, Tab("Level", "herolist.sort.level")),
                SortTabFor<HeroTabUI>(controller, HeroSortingType::Rarity, Tab("Rarity", "herolist.sort.rarity")));
        }).As(roster.Tabs);
    const Node empty = Caption("herolist.empty").Name("Empty").As(roster.Tabs->HeroesEmptyRoot).Inactive();
    return Screen(roster, "herolist.sort.power", Column(tabs, grid, empty));
}

class HeroCards : public Testing::ScreenTest {
protected:
    HeroCards()
    {
        // The levels are chosen so that order by level and order by power differ: sefa is above
        // brannoch in level, but below him in the expected power order. The last argument keeps
        // the heroes from being marked as new.
        for (const auto& [id, level] : std::initializer_list<std::pair<std::string, int>>{
                 {"isaude", 31}, {"sefa", 29}, {"brannoch", 27}, {"garrick", 21}, {"kitt", 20}}) {
            Hero::HeroManager::Instance().TryCreateAndAddHero(id, level, "mission", false);
        }
    }

    static std::shared_ptr<Hero::BaseHero> HeroOf(const std::string& id)
    {
        return Hero::HeroManager::Instance().GetHeroInstance(id);
    }

    // Reads the order from the controller, not from the scene. RosterTabs has to be set first, by
    // opening the popup.
    std::string Shown() const
    {
        std::string ids;
        for (const Ref<HeroGalleryUIItem>& card : RosterTabs->SortedHeroes()) {
            ids += (ids.empty() ? "" : " ") + card->HeroId;
        }
        return ids;
    }

    Ref<HeroTabsController> RosterTabs;
};

TEST_F(HeroCards, ShowTheirHeroesSortedHighestFirstAndTheirStates)
{
    // Zero health alone brings up the hospital state on the card; the hospital flag is not set.
    // Both changes come before the popup opens, so the cards are built with them.
    HeroOf("kitt")->SetHealth(0);
    HeroOf("garrick")->IsInTraining = true;
    RosterTabs = Open<Roster>()->Tabs;
    EXPECT_FALSE(RosterTabs->IsForParty());
    Shot("hero_cards");
    // This is the order by power, the tab that is open at the start.
    EXPECT_EQ(Shown(), "isaude brannoch sefa garrick kitt");
    EXPECT_TRUE(IsShown("kitt/InHospital") && IsShown("garrick/InTraining"));
    EXPECT_FALSE(Find("kitt/InHospital").GetChildren().at(0)->RequireComponent<Image>().IsEnabled())
        << "the roster shows the shade without its sign";
    EXPECT_EQ(TextOf("isaude/Level"), "32") << "levels count from 1 on the card";

    // Tapping the tab that is already open turns its order around.
    Tap("Power");
    EXPECT_EQ(Shown(), "kitt garrick sefa brannoch isaude");
    Tap("Rarity");
    // Reads the scene this time, to see that the cards themselves have moved and not only the
    // list.
    EXPECT_EQ(Find("Grid/Items").GetChildren().at(0)->GetName(), "isaude") << "a new tab starts highest first";
}

TEST_F(HeroCards, ClassFiltersAddUpAndTheUpgradableOneNarrowsThem)
{
    RosterTabs = Open<Roster>()->Tabs;
    const auto tank = std::make_shared<HeroClassFilter>(ClassType::Tank);
    const auto support = std::make_shared<HeroClassFilter>(ClassType::Support);
    // Class filters join as "or" and the upgradable one as "and". Isaude passes as support,
    // brannoch and garrick as tanks, sefa and kitt as offence, so tank with support leaves three.
    // The result keeps the sort order, whatever the order of the filters.
    const std::pair<HeroTabsController::Filters, std::string> cases[] = {
        {{}, "isaude brannoch sefa garrick kitt"},
        {{tank, support}, "isaude brannoch garrick"},
        {{support, std::make_shared<HeroClassFilter>(ClassType::Offence)}, "isaude sefa kitt"},
        // Without a training yard nobody can train.
        {{tank, std::make_shared<HeroUpgradableFilter>()}, ""},
    };
    for (const auto& [filters, shown] : cases) {
        RosterTabs->ApplyFilters(filters);
        EXPECT_EQ(Shown(), shown);
        // The caption must appear exactly when no card is left, so it is checked in both
        // directions.
        EXPECT_EQ(IsShown("Empty"), shown.empty()) << shown;
    }
}

TEST_F(HeroCards, RemovingAllSlotsLeavesNoCardBehind)
{
    RosterTabs = Open<Roster>()->Tabs;
    // Makes sure there were cards to remove; otherwise the check for an empty grid would prove
    // nothing.
    ASSERT_EQ(Find("Grid/Items").GetChildren().size(), 5u);
    RosterTabs->RemoveAllHeroSlots();
    // The scene is looked at only after a frame, so that the removed cards have gone from the
    // grid.
    Step();
    EXPECT_TRUE(Find("Grid/Items").GetChildren().empty());
    EXPECT_EQ(RosterTabs->ActiveHeroes(), 0);
    // Applying no filters does not bring removed cards back; it only updates the caption.
    RosterTabs->ApplyFilters({});
    EXPECT_TRUE(IsShown("Empty"));
}

/// Five places of the player's own heroes, with no building behind them.
struct LooseParty : Base::BaseCombatParty {
    LooseParty() : BaseCombatParty({"add", "delete", "clear"}) {}
};

/// The names of the "something to do" marks that the card shows.
std::vector<std::string> MarksOn(const HeroGalleryUIItem& card)
{
    std::vector<std::string> shown;
    for (const Ref<LockableUIItem>& mark :
         {card.RankUpMarker, card.LevelUpMarker, card.NewItemsMarker, card.ImprovementGlow}) {
        // Looks at the mark's own switch, so a parent that is hidden makes no difference.
        if (mark->GetObject().IsActive()) {
            shown.push_back(mark->GetObject().GetName());
        }
    }
    return shown;
}

TEST_F(HeroCards, ShowTheMarksOnlyWhereTheirModeSetsThem)
{
    // A free bow that Sefa could wear: the roster marks it.
    Item::ItemManager::Instance().TryCreateAndAddItem("reed_bow", 0, GameData::RarityType::Common, "mission", true);
    const auto sefa = HeroOf("sefa");
    struct Case {
        std::string_view Mode;
        // Makes the card only when its case runs, so the cards of later cases are not yet in the
        // scene.
        std::function<HeroGalleryUIItem&()> Make;
        std::vector<std::string> Marks;
    };
    const auto card = [this, sefa](const std::function<void(HeroGalleryUIItem&)>& mode) {
        auto& made = Show(Embed<HeroGalleryUIItem>()).RequireComponent<HeroGalleryUIItem>();
        // Setup gives the card its hero before the mode decides what to show of it.
        made.Setup(sefa, sefa->Id, {}, nullptr);
        mode(made);
        // The lambda's return type is deduced, and returning the card plainly would mean a copy.
        // The wrapper keeps it a reference and turns into the HeroGalleryUIItem& that Make
        // promises.
        return std::ref(made);
    };
    const Case cases[] = {
        {"set up alone", [&] { return card([](HeroGalleryUIItem&) {}); }, {}},
        {"profile", [&] { return card(&HeroGalleryUIItem::ShowForPlayerProfile); }, {}},
        {"recovery", [&] { return card(&HeroGalleryUIItem::ShowForRecovery); }, {}},
        {"training choice",
         [&]() -> HeroGalleryUIItem& {
             // The detailed card is a type of its own, so it cannot go through the helper above.
             // The return type is spelled out to get a reference to the base.
             auto& made = Show(Embed<HeroGalleryDetailedUIItem>()).RequireComponent<HeroGalleryDetailedUIItem>();
             made.Setup(sefa, sefa->Id, {}, nullptr);
             return made;
         },
         {}},
        {"roster", [&] { return card(&HeroGalleryUIItem::ShowForHeroGallery); }, {"ImprovementGlow", "NewItems"}},
    };
    for (const Case& test : cases) {
        HeroGalleryUIItem& made = test.Make();
        Step();
        std::vector<std::string> shown = MarksOn(made);
        // MarksOn lists names in the order of the fields. Sorting makes the comparison independent
        // of that, so expected names have to be written in alphabetical order.
        std::ranges::sort(shown);
        EXPECT_EQ(shown, test.Marks) << test.Mode;
    }
}

TEST_F(HeroCards, TheDotOfANewHeroCoversNothingThatTellsWhatTheCardIs)
{
    const auto sefa = HeroOf("sefa");
    sefa->IsNew = true;
    // Three shapes of screen, from 4:3 to very wide, because the layout and with it the place of
    // the dot may shift.
    for (const Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2560, 1080}}) {
        SCOPED_TRACE(size.x);
        // The size is set before the card is made, so the card is laid out for it from the start.
        Display::Instance().SetSize(size);
        auto& card = Show(Embed<HeroGalleryUIItem>()).RequireComponent<HeroGalleryUIItem>();
        card.Setup(sefa, sefa->Id, {}, nullptr);
        card.ShowForHeroGallery();
        card.Refresh();
        Step();
        const SceneObject& dot = *card.NewItemNotification->Notification;
        // A hidden dot would make the overlap checks below meaningless, so the test stops here if
        // it is not visible.
        ASSERT_TRUE(dot.IsActiveInHierarchy());
        const Rect shown = RectTransform::Of(dot)->GetScreenRect();
        // Parts of the card that carry information are marked with a Telling component, so a new
        // part is covered by this check once it has one. The class badge is checked separately
        // below.
        for (const Telling* telling : card.GetObject().GetComponentsInChildren<Telling>()) {
            EXPECT_FALSE(shown.Overlaps(RectTransform::Of(telling->GetObject())->GetScreenRect()))
                << telling->GetObject().GetName();
        }
        EXPECT_FALSE(shown.Overlaps(RectTransform::Of(card.ItemTypeBadge->GetObject())->GetScreenRect()))
            << "the class";
        Shot(fmt::format("hero_card_new_{}x{}", size.x, size.y));
    }
}

TEST_F(HeroCards, APartyCardCountsItsSynergiesAndASecondSetupSubscribesNothingMore)
{
    const auto party = std::make_shared<LooseParty>();
    for (const char* id : {"brannoch", "garrick", "sefa"}) {
        // The party is complete before a card is made, since the synergies shown on a card depend
        // on the other members.
        party->AddToSlot(0, id);
    }
    const auto partyCard = [&](const std::string& id) -> HeroGalleryUIItem& {
        auto& card = Show(Embed<HeroGalleryUIItem>()).RequireComponent<HeroGalleryUIItem>();
        card.Setup(HeroOf(id), id, {}, party);
        // Setup and ShowForParty get the same party; a card needs both calls before it can show a
        // count.
        card.ShowForParty(0, party, {});
        return card;
    };
    // Brannoch's perk favours tanks, so each tank of the party counts one; Sefa's class has none.
    HeroGalleryUIItem& garrick = partyCard("garrick");
    const HeroGalleryUIItem& sefa = partyCard("sefa");
    Step();
    ASSERT_TRUE(garrick.SynergyCount->GetObject().IsActive());
    EXPECT_EQ(garrick.SynergyCount->GetObject().RequireComponent<Text>().GetText(), "1");
    EXPECT_FALSE(sefa.SynergyCount->GetObject().IsActive());

    // Taken while both cards are up and set up once. If a repeated setup left old subscriptions
    // behind, ten rounds would raise the number by at least ten.
    const int once = Bus::SubscriptionCount();
    for (int again = 0; again < 10; ++again) {
        garrick.Setup(garrick.Hero, "garrick", {}, party);
        garrick.ShowForParty(0, party, {});
    }
    EXPECT_EQ(Bus::SubscriptionCount(), once) << "each setup drops the subscriptions of the one before";
}

TEST_F(HeroCards, EachUseOfTheRosterLaysItsCardsOutOnItsOwnGrid)
{
    for (const bool training : {false, true}) {
        SCOPED_TRACE(training ? "the training choice" : "the roster");
        if (training) {
            // The training choice is opened by an event and the roster directly, but both end in
            // the same popup type, so the rest of the loop serves both.
            Bus::Publish(Events::ShowHeroTrainSelectionUI{});
        } else {
            Popups->Open<HeroGalleryUI>();
        }
        // Gives the popup time to open and lay out its cards before their places are measured.
        Wait(1);
        const Ref<GalleryHeroTabsController> tabs = Popups->TryGetPopupOfType<HeroGalleryUI>()->TabsController;
        const auto cards = tabs->SortedHeroes();
        // The check below needs the first two cards; without this one, a short list would be read
        // past its end.
        ASSERT_GE(cards.size(), 2u);
        ExpectInGalleryCells(*tabs, training, cards[0]->GetObject(), cards[1]->GetObject());
        // The first popup has to be gone before the second pass, or the lookup by type could find
        // the old one.
        Popups->Clear();
        Wait(1);
    }
}

TEST_F(HeroCards, ATrainingCardNamesTheNextLevelUnlessItsHeroIsAtTheTop)
{
    // A card shows the level after the next step, counted from 1: level 4 is displayed as 5 and
    // leads to 6, and 38 leads to 40. At 39 the hero is at the top, and both the label and the
    // badge must be missing.
    for (const auto& [level, next] :
         std::initializer_list<std::pair<int, std::string_view>>{{4, "6"}, {38, "40"}, {39, ""}}) {
        const auto hero = HeroOf("kitt");
        hero->SetLevel(level);
        auto& card = Show(Embed<HeroGalleryDetailedUIItem>()).RequireComponent<HeroGalleryDetailedUIItem>();
        card.Setup(hero, hero->Id, {}, nullptr);
        Step();
        EXPECT_EQ(IsShown("kitt/=Next level"), !next.empty()) << "level " << level;
        // The badge's text is read only if the badge is shown; a hidden one counts as empty, which
        // matches the empty expectation for the top level.
        EXPECT_EQ(IsShown("kitt/Badge") ? TextOf("kitt/Badge/Level") : "", next) << "level " << level;
        // Removes the card together with the parent it was shown in. The cards of the three passes
        // share the name "kitt", so one left behind could be found in place of the next. The step
        // after it lets the removal take effect.
        card.GetObject().GetParent()->Destroy();
        Step();
    }
}

} // namespace
} // namespace Qel::UI

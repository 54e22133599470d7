/*
 * Drives the party selection screen of a running game through taps and compares what the screen
 * shows with the state that the game's managers hold. A test starts from a saved state, in places
 * altered by a JSON patch, opens the popup from the watchtower or for a mission, and then acts and
 * checks in turn. StartFrom has to come before the managers are asked for anything, and the popup
 * has to be open before a slot or card is tapped. Several tests restart the game as well, to see
 * what was saved. Slots are found by hero id under "Slots/" or by a place counted from zero, as in
 * "Slot0".
 */
#include "drive/inspection.h"
#include "engine/motion/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "foundation/bus.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hospital_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/hero_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/heroes/screens/hero_tabs_controller.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/ui/popups/popup_root.h"
#include "support/journey.h"

namespace Qel {
namespace {

// Both ways of opening the popup expect the base to be on its way up after StartFrom. Party reads
// the building's own data while Listed reads the popup, so the two can be checked against each
// other.
class PartyJourney : public Journey {
protected:
    /// The watchtower's party, chosen for a fight in the mission.
    void OpenForMission(std::string_view id)
    {
        Until("BuildButton");
        Wait(2);
        // The mission is looked up here and handed to the callback as an argument. Setup names the
        // building whose party is edited before SetMission adds the fight.
        UI::PopupRoot::Instance().Open<UI::PartySelectionPopup>(
            {[](UI::PartySelectionPopup& popup, std::shared_ptr<Missions::Mission> mission) {
                 popup.Setup(Base::BuildingManager::Instance().GetTeamSelectionBuilding(), true);
                 popup.SetMission(std::move(mission));
             },
             Missions::MissionManager::Instance().GetMissionById(id)},
            true);
    }

    void OpenFromWatchtower()
    {
        Until("BuildButton");
        Wait(2);
        Tap("meadow_1_0/TeamSelection");
        Tap("TeamSelectionButton");
        Until("PartySelectionPopup");
    }

    static std::string Party()
    {
        // Places keep their position in the text and an empty one is written as "", so a test sees
        // which place a hero took and not only that he is in the party.
        return Base::BuildingManager::Instance().GetTeamSelectionBuilding()->PartyToJson().Write();
    }

    /// Of the list's shown cards, in their order.
    template <class Value>
    static std::string Listed(Value value)
    {
        // The popup has to be the active one when this is called, since the pointer is used
        // without a test for null.
        const auto* popup = UI::PopupRoot::Instance().TryGetActivePopupOfType<UI::PartySelectionPopup>();
        std::string values;
        for (const auto& hero : popup->GetDisplayedHeroesInSelection()) {
            // The separator depends on what has been gathered so far, so no blank leads or trails:
            // levels 12, 12 and 11 give "12 12 11".
            values += fmt::format("{}{}", values.empty() ? "" : " ", value(*hero));
        }
        return values;
    }
    static std::string Listed()
    {
        return Listed([](const Hero::BaseHero& hero) { return hero.Id; });
    }
    /// Heroes of one level may come in either order.
    static std::string Levels()
    {
        return Listed([](const Hero::BaseHero& hero) { return hero.GetLevel(); });
    }
};

TEST_F(PartyJourney, HeroesArePickedAndDroppedSortedAndFilteredAndThePartyIsKept)
{
    StartFrom("established");
    OpenFromWatchtower();
    Shot("party_selection");
    // Low on the screen, far under the back button's column, the sorting begins where its row does.
    EXPECT_LT(ScreenRectOf("SortTabs").X, ScreenRectOf("NavigationBackButton").Max().x);
    EXPECT_EQ(Party(), R"(["brannoch","breacher","sefa","roadronin","oriel"])");
    // Breacher is a tank in Brannoch's party, and his perk gives the party's tanks health from the start.
    EXPECT_EQ(Listed(), "brannoch sefa breacher oriel roadronin pim maelis") << "the strongest first";

    // Two ways to drop a hero: a tap on his slot, and a tap on the check mark of his card.
    // Breacher leaves place 1 and Sefa place 2, and nobody moves up to fill them.
    Tap("Slots/breacher");
    Tap("HeroList/sefa/CheckMark");
    EXPECT_EQ(Party(), R"(["brannoch","","","roadronin","oriel"])");
    EXPECT_FALSE(IsShown("HeroList/sefa/CheckMark"));
    Tap("HeroList/pim");
    EXPECT_EQ(Party(), R"(["brannoch","pim","","roadronin","oriel"])") << "the first free place";
    EXPECT_TRUE(IsShown("HeroList/pim/CheckMark") && IsShown("Slots/pim"));

    // Sorting by level replaces the order by strength checked above. Only levels are compared,
    // since two heroes share 12 and two share 10.
    Tap("SortTabs/Level");
    EXPECT_EQ(Levels(), "12 12 11 10 10 9 4");
    Tap("SortTabs/Level");
    EXPECT_EQ(Levels(), "4 9 10 10 11 12 12") << "a second tap turns it round";

    Tap("Filters");
    Tap("Filter_tank");
    Tap("Filter_support");
    Tap("ApplyFilters");
    EXPECT_EQ(TextOf("Filters"), "Filters (2)");
    Shot("party_selection_filtered");
    // The filters add up: a hero who matches either one stays. Together the two loops cover all
    // seven heroes listed earlier, four kept and three hidden.
    for (const auto& hero : {"brannoch", "breacher", "oriel", "maelis"}) {
        EXPECT_TRUE(IsShown(std::string("HeroList/") + hero)) << hero;
    }
    for (const auto& hero : {"sefa", "roadronin", "pim"}) {
        EXPECT_FALSE(IsShown(std::string("HeroList/") + hero)) << hero;
    }

    Tap("NavigationBackButton");
    UntilGone("PartySelectionPopup");
    Restart();
    // The popup is opened afresh after the restart, so both the party and the filters seen here
    // come from what was saved.
    OpenFromWatchtower();
    EXPECT_EQ(Party(), R"(["brannoch","pim","","roadronin","oriel"])");
    EXPECT_FALSE(IsShown("HeroList/sefa")) << "the filters are remembered";
}

TEST_F(PartyJourney, AHerosPowerIsOneFigureFromTheStartOnEveryCardAndInThePartysTotal)
{
    StartFrom("established");
    const auto breacher = Hero::HeroManager::Instance().GetHeroInstance("breacher");
    // Read before the popup opens, with Brannoch in the party, so it is the figure that opening
    // the screen must not change.
    const int withPerk = breacher->GetPower();
    OpenFromWatchtower();
    EXPECT_TRUE(
        UI::PopupRoot::Instance().TryGetActivePopupOfType<UI::PartySelectionPopup>()->TabsController->IsForParty());
    // std::stoi stops at the first character that is no digit, so the label has to begin with the
    // plain figure, with no separator between thousands.
    const auto shown = [this](const std::string& card) { return std::stoi(TextOf(card + "/Power")); };
    // Members are asked for anew at each call, so the same check serves the full party and the one
    // without Brannoch. Breacher's card in the list is compared as well, because a slot and a card
    // are separate labels for one hero.
    const auto expectOneFigure = [&](std::string_view when) {
        int slots = 0;
        for (const auto& hero : Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetMembers()) {
            EXPECT_EQ(shown("Slots/" + hero->Id), hero->GetPower()) << hero->Id << " " << when;
            slots += hero->GetPower();
        }
        EXPECT_EQ(std::stoi(TextOf("TeamPower")), slots) << when;
        EXPECT_EQ(shown("HeroList/breacher"), breacher->GetPower()) << when;
    };
    expectOneFigure("at the start");

    // Brannoch's perk gives the party's tanks their health: without him Breacher, a tank, has less, on every card.
    Tap("Slots/brannoch");
    EXPECT_LT(breacher->GetPower(), withPerk);
    expectOneFigure("without Brannoch");
    // Brannoch's own place is the only free one, so the tap puts the party back as it was and the
    // power has to return to exactly the first figure.
    Tap("HeroList/brannoch");
    EXPECT_EQ(breacher->GetPower(), withPerk);
    expectOneFigure("with Brannoch again");

    Tap("NavigationBackButton");
    UntilGone("PartySelectionPopup");
    Restart();
    Until("BuildButton");
    EXPECT_EQ(Hero::HeroManager::Instance().GetHeroInstance("breacher")->GetPower(), withPerk) << "after a restart";
}

TEST_F(PartyJourney, ARestartHealsNoHeroInTheInfirmaryAndMakesTheOthersWhole)
{
    // Breacher, a tank, has Brannoch's health perk on top of his own maximum. He waits in the infirmary's queue
    // behind Pim, who has its one bed, so nothing heals him; Sefa is wounded outside.
    StartFrom("established", R"({"Heroes": {"pim": {"CurrentHealth": 0},
                                            "breacher": {"CurrentHealth": 300, "IsInHospital": true},
                                            "sefa": {"CurrentHealth": 50}}})");
    // Looks the hero up at each use, so that the checks after a restart ask the game that is
    // running then.
    const auto hero = [](const std::string& id) { return Hero::HeroManager::Instance().GetHeroInstance(id); };
    // The starting health is read back from the game instead of being taken as 300, so the test
    // compares like with like whatever the loading made of the patch.
    const float wounded = hero("breacher")->GetCurrentHealth();
    ASSERT_LT(wounded, hero("breacher")->GetMaxHealth());
    // The second restart loads what the first one left, which shows a change that only a repeated
    // load and save would bring.
    for (const int restart : {1, 2}) {
        Restart();
        Until("BuildButton");
        EXPECT_EQ(hero("breacher")->GetCurrentHealth(), wounded) << "restart " << restart << " healed him";
        for (const std::string id : {"brannoch", "sefa", "roadronin"}) {
            EXPECT_EQ(hero(id)->GetCurrentHealth(), hero(id)->GetMaxHealth()) << id << ", restart " << restart;
        }
    }
}

TEST_F(PartyJourney, ClearingThePartyTakesEveryCardsCheckMarkSoTheNextTapAddsItsHero)
{
    StartFrom("established");
    OpenFromWatchtower();
    // Without a mark to begin with, the check that clearing removes it would prove nothing.
    ASSERT_TRUE(IsShown("HeroList/sefa/CheckMark"));
    Tap("ClearTeam");
    EXPECT_EQ(Party(), R"(["","","","",""])");
    for (const auto& hero : {"brannoch", "breacher", "sefa", "roadronin", "oriel"}) {
        EXPECT_FALSE(IsShown(std::string("HeroList/") + hero + "/CheckMark")) << hero;
    }
    Tap("HeroList/sefa");
    EXPECT_EQ(Party(), R"(["sefa","","","",""])");
}

TEST_F(PartyJourney, SettingTheSlotsUpAgainSubscribesNothingMore)
{
    StartFrom("established");
    OpenFromWatchtower();
    Tap("ClearTeam");
    // Counted after a first clearing, so that the baseline and the later count are both taken with
    // the slots empty. A single subscription left behind by each setup would raise the count by
    // five.
    const int once = Bus::SubscriptionCount();
    for (int again = 0; again < 5; ++again) {
        Tap("ClearTeam");
    }
    EXPECT_EQ(Bus::SubscriptionCount(), once) << "each clearing sets the slots up again";
    // An unchanged count could also mean slots that no longer listen; a hero who still lands in
    // the first place rules that out.
    Tap("HeroList/sefa");
    EXPECT_EQ(Party(), R"(["sefa","","","",""])");
}

TEST_F(PartyJourney, PlacesTheWatchtowerHasNotOpenedSayWhereTheyOpenAndLeadToIt)
{
    StartFrom("established", R"({"Buildings": {"meadow_1_0": "watchtower_1"}, "Party": ["sefa"]})");
    OpenFromWatchtower();
    EXPECT_TRUE(IsShown("Slot2/Empty") && !IsShown("Slot2/Lock"));
    // A place names what must reach its level, as the question that a tap on it asks does.
    EXPECT_EQ(TextOf("Slot3/Lock"), "Watchtower\nlevel 3")
        << "the fourth place comes with the watchtower's third level";
    EXPECT_EQ(TextOf("Slot4/Lock"), "Watchtower\nlevel 4");
    Wait(1);
    Shot("party_selection_locked");
    // The tap on the locked place raises a question, and Button2 gives the answer that leads away
    // from the popup.
    Tap("Slot3");
    Tap("Button2");
    UntilGone("PartySelectionPopup");
}

TEST_F(PartyJourney, AWoundedHeroInTheSlotsIsHealedForGems)
{
    StartFrom("established", R"({"Heroes": {"pim": {"CurrentHealth": 0}}, "Party": ["pim", "sefa"]})");
    OpenFromWatchtower();
    const auto pim = Hero::HeroManager::Instance().GetHeroInstance("pim");
    const int gems = Currency::CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Premium);
    EXPECT_TRUE(IsShown("Slot0/Busy") && IsShown("HeroList/pim/CheckMark"));
    EXPECT_FALSE(IsShown("Slot1/Busy"));
    Wait(1);
    Shot("party_selection_wounded");

    Tap("Slot0/Busy");
    EXPECT_FALSE(IsShown("Slot0/Busy"));
    EXPECT_EQ(pim->GetCurrentHealth(), pim->GetMaxHealth());
    EXPECT_FALSE(pim->IsHospitalized());
    // Only a fall in gems is asked for, so a change of the healing price does not break the test.
    EXPECT_LT(Currency::CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Premium), gems);
    EXPECT_EQ(Party(), R"(["pim","sefa","","",""])") << "the hero stays";
}

// A training or a heal finished from its slot plays the slot's burst and leaves the hero free: one in a bed, one
// waiting in the infirmary's queue who is well again, and one in the yard.
TEST_F(PartyJourney, AHeroFinishedFromItsSlotPlaysItsBurstAndIsFreeToFight)
{
    StartFrom("established", R"({"Heroes": {"pim": {"CurrentHealth": 0}, "sefa": {"CurrentHealth": 0},
                                             "breacher": {"CurrentHealth": 0}, "roadronin": {"CurrentHealth": 0}},
                                 "Party": ["pim", "sefa", "breacher", "roadronin", "oriel"]})");
    Until("BuildButton");
    // Training is started by publishing the event directly. Oriel stands in place 4, which the
    // search for wounded heroes below leaves out.
    Bus::Publish(Events::HeroAssignedToTraining{"oriel", {}});
    const auto hospital = Base::BuildingManager::GetHospitalBuilding();
    const auto party = Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty();
    int bed = -1;
    int queued = -1;
    for (int slot = 0; slot < 4; ++slot) {
        const bool inBed = hospital->GetActionInformation(*party[static_cast<std::size_t>(slot)]) != nullptr;
        // The reference binds to whichever of the two variables fits this hero, and only its first
        // find is kept. If place 0 has a bed and places 1 to 3 wait, bed becomes 0, queued becomes
        // 1, and the rest change nothing.
        if (int& first = inBed ? bed : queued; first < 0) {
            first = slot;
        }
    }
    // A fatal assertion ends the test here, so a -1 is never cast to an index below.
    ASSERT_GE(bed, 0);
    ASSERT_GE(queued, 0) << "more fall than there are beds";
    const auto& waiting = party[static_cast<std::size_t>(queued)];
    // Full health alone must not discharge him: the next line makes sure he still counts as
    // hospitalized, which is the case to be tried.
    waiting->SetHealth(static_cast<float>(waiting->GetMaxHealth()));
    ASSERT_TRUE(waiting->IsHospitalized());
    OpenFromWatchtower();

    struct Case {
        int Slot;
        std::string Burst;
    };
    // The queue first: the bed that the other frees would take the waiting hero in.
    for (const Case& entry : {Case{queued, "HealCompleteParticles"}, Case{bed, "HealCompleteParticles"},
                              Case{4, "TrainCompleteParticles"}}) {
        const std::string slot = fmt::format("Slot{}", entry.Slot);
        SCOPED_TRACE(slot);
        const auto& hero = party[static_cast<std::size_t>(entry.Slot)];
        Tap(slot + "/Busy");
        Step(3);
        EXPECT_FALSE(IsShown(slot + "/Busy"));
        EXPECT_FALSE(hero->IsHospitalized() || hero->IsInTraining) << "free to fight";
        const auto* burst = Find(slot + "/" + entry.Burst).GetComponent<ParticleSystem>();
        EXPECT_TRUE(burst && burst->GetParticleCount() > 0);
        if (entry.Slot == bed) {
            Shot("party_slot_healed");
        }
        // Closed whenever it shows, so that it does not lie over the slot that the next case taps.
        if (IsShown("HeroLeveledUpPopup/Continue")) {
            Tap("HeroLeveledUpPopup/Continue");
            UntilGone("HeroLeveledUpPopup");
        }
    }
}

TEST_F(PartyJourney, AMissionPartyWithAWoundedHeroSaysWhyItCannotStartUntilTheHeroLeaves)
{
    StartFrom("established", R"({"Heroes": {"pim": {"CurrentHealth": 0}}, "Party": ["pim", "sefa"]})");
    OpenForMission("01_03");
    Until("PartySelectionPopup");
    EXPECT_TRUE(IsShown("PartySelectionPopup/EnemyPower"));
    // The button is greyed but still answers a tap, with the reason in place of the fight.
    EXPECT_FALSE(Find("StartFight").RequireComponent<PushButton>().IsInteractable());
    Tap("StartFight");
    Until("StartError");
    EXPECT_EQ(TextOf("StartError"), "A hero of the party is wounded.");
    Shot("party_selection_cannot_start");

    // Removing Pim leaves Sefa alone, which is enough to start. Food is read only now, so its fall
    // belongs to the start that succeeds.
    Tap("Slot0");
    const int food = Currency::CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Food);
    Tap("StartFight");
    Until("CombatScene/Hud");
    EXPECT_LT(Currency::CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Food), food);
}

TEST_F(PartyJourney, ThePlacesGrowIntoTheRoomThatASquarerScreenLeavesAndTheRosterStaysInSight)
{
    AtEveryScreenShape("established", [&] {
        OpenFromWatchtower();
        Wait(1);
        const Vec2 screen = Launch.Size;
        const Rect place = ScreenRectOf("PartySelectionPopup/Slot0");
        const Rect clear = ScreenRectOf("PartySelectionPopup/ClearTeam");
        const Rect room = ScreenRectOf("PartySelectionPopup/HeroList");
        // The roster's first row: the seven heroes stand in one on a wide screen, and a 4:3 screen's narrower canvas
        // takes two, of which the second scrolls into sight.
        const Rect card = ScreenRectOf("HeroList/brannoch");
        // Up is up.
        EXPECT_GT(place.Y, clear.Max().y) << "the places run into the party's buttons";
        // The part of the card inside the list must be as high as the card itself, give or take
        // one pixel.
        EXPECT_NEAR(card.Intersection(room).Height, card.Height, 1) << "the roster's row is cut";
        EXPECT_GE(card.Y, 0);
        // Height over width: 1024 by 768 gives 0.75 and is held to these checks, while 1280 by 720
        // gives about 0.56 and is not.
        if (screen.y / screen.x > 0.7f) {
            // There the five places grow until they reach across the screen.
            EXPECT_GT(place.Height, 1.1f * card.Height) << "the places stand small over a band of empty room";
            EXPECT_LT(card.Y, 0.2f * screen.y) << "an empty band under the roster";
        }
    });
}

/// The party screen at each kind of screen, in each language, which moves its rows and widens its buttons.
class PartyOnScreenJourney : public PartyJourney, public testing::WithParamInterface<std::tuple<Vec2, const char*>> {
protected:
    // Runs before the test body, so size and language are set by the time StartFrom starts the
    // game.
    void SetUp() override
    {
        Launch.Size = std::get<0>(GetParam());
        Launch.ScriptedLanguage = std::get<1>(GetParam());
    }

    /// The screen rectangles of the shown controls within the object.
    static void AddControls(const SceneObject& object, std::vector<std::pair<std::string, Rect>>& controls)
    {
        // A hidden object ends the walk for everything beneath it, so buttons inside a closed
        // panel are not counted.
        if (!Drive::IsShown(object)) {
            return;
        }
        if (object.GetComponent<PushButton>()) {
            controls.emplace_back(object.GetName(), RectTransform::Of(object)->GetScreenRect());
        }
        // Goes on below a button too, so one nested in another gets its own entry.
        for (const auto& child : object.GetChildren()) {
            AddControls(*child, controls);
        }
    }
};

TEST_P(PartyOnScreenJourney, TheBannerThatSaysWhyTheFightCannotStartCoversNoControl)
{
    StartFrom("established", R"({"Heroes": {"pim": {"CurrentHealth": 0}}, "Party": ["pim"]})");
    OpenForMission("01_03");
    Until("PartySelectionPopup/StartFight");
    Wait(1);
    // A wounded hero, and then no hero at all.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty" : "wounded");
        if (empty) {
            // Clearing comes second because it removes the wounded hero whom the first pass needs.
            Tap("ClearTeam");
        }
        Tap("StartFight");
        Until("StartError");
        Wait(0.3f);
        const Rect banner = ScreenRectOf("StartError");
        // The intersection equals the banner only when no edge of it lies outside the screen.
        EXPECT_EQ(banner.Intersection({0, 0, Launch.Size.x, Launch.Size.y}), banner) << "the banner runs off screen";
        std::vector<std::pair<std::string, Rect>> controls;
        AddControls(Find("PartySelectionPopup"), controls);
        // Guards the loop below, which would pass without checking anything if the walk found no
        // buttons.
        EXPECT_GT(controls.size(), 10U);
        for (const auto& [name, control] : controls) {
            EXPECT_FALSE(banner.Overlaps(control)) << "the banner covers " << name;
        }
    }
}

// The name generator has to tell language as well as size, since 1280 by 720 appears twice and
// googletest wants unique names within a suite.
INSTANTIATE_TEST_SUITE_P(Screens, PartyOnScreenJourney,
                         testing::Values(std::tuple{Vec2{1280, 720}, "en"}, std::tuple{Vec2{1024, 768}, "es"},
                                         std::tuple{Vec2{2520, 1080}, "en"}, std::tuple{Vec2{1280, 720}, "es"}),
                         Testing::ScreenName);

} // namespace
} // namespace Qel

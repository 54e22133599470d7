// The infirmary: the fallen are healed by time, by an advert and by gems.
#include "engine/ui/image.h"
#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "game/base/after_combat/hero_recovering_popup.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hospital_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/base_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/missions/rules/mission_manager.h"
#include "game/tutorial/tutorial_data.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/generic_button.h"
#include "services/local/local_services.h"
#include "support/guided_journey.h"

#include <chrono>
#include <fmt/ranges.h>
#include <set>

namespace Qel {
namespace {

using Currency::CurrencyType;

class HospitalJourney : public GuidedJourney {
protected:
    void OpenHospital()
    {
        Until("BuildButton");
        Wait(2);
        Tap("meadow_2_1/Hospital");
        Tap("HealingButton");
        Until("HospitalBuildingPopup");
        Wait(1);
    }

    static Hero::BaseHero& HeroOf(std::string_view id) { return *SaveData::Instance().ReadDataHero(std::string(id)); }
    static bool IsWell(std::string_view id)
    {
        const Hero::BaseHero& hero = HeroOf(id);
        return !hero.IsInHospital && !hero.IsDamaged();
    }
    static int Gems() { return CurrencyManager::Instance().GetCurrency(CurrencyType::Premium); }
    void WatchAdvert(std::string_view button)
    {
        Tap(button);
        Wait(Services::LocalServices::Instance().Adverts.GetSecondsLeft() + 1);
    }
};

TEST_F(HospitalJourney, TheFallenAreHealedByTimeAcrossARestartByAnAdvertAndByGems)
{
    StartFrom("established", R"({"Heroes": {"pim": {"CurrentHealth": 0}, "oriel": {"CurrentHealth": 0},
                                            "maelis": {"CurrentHealth": 0}, "brannoch": {"CurrentHealth": 0}}})");
    OpenHospital();
    Shot("hospital_beds_and_queue");
    // Every locked bed names the infirmary that first has it, so every count of beds has its row.
    for (int bed = 2; bed <= 5; ++bed) {
        EXPECT_EQ(TextOf(fmt::format("Bed{}/RequiresHospital", bed)), fmt::format("Infirmary level {}", bed));
    }
    EXPECT_EQ(TextOf("Discount"), "-20%") << "four at once";
    EXPECT_TRUE(IsShown("Queue/maelis") && IsShown("Queue/oriel") && IsShown("Queue/brannoch"));
    EXPECT_TRUE(IsShown("QueueHeading"));

    // The one bed heals pim in five minutes, and the minute to spare goes to the first in the queue.
    Restart({.after = 6min});
    UntilBase();
    Wait(2);
    ASSERT_FALSE(HeroOf("pim").IsDamaged());
    // A tap on the infirmary sends home whoever is well.
    Tap("meadow_2_1/Hospital");
    EXPECT_TRUE(IsWell("pim"));
    OpenHospital();
    EXPECT_TRUE(IsShown("Bed1/FinishNow")) << "the next takes the bed";
    EXPECT_FALSE(IsShown("Queue/brannoch"));
    EXPECT_GT(HeroOf("brannoch").GetCurrentHealth(), 0) << "the minute to spare went to the first who waited";

    // One who waits can be healed at once, for gems.
    Tap("Queue/maelis");
    Shot("hospital_queue_card");
    const int gems = Gems();
    const int price = std::stoi(TextOf("Queue/maelis/HealNow/Price"));
    Tap("Queue/maelis/HealNow");
    EXPECT_EQ(Gems(), gems - price);
    EXPECT_TRUE(IsWell("maelis"));
    Wait(1);
    EXPECT_FALSE(IsShown("Queue/maelis"));

    // An advert takes off as much time as the bed needs.
    WatchAdvert("AdSkip");
    Until("Bed1/Claim");
    const auto barLook = [&] { return Find("Bed1/Progress/Fill").RequireComponent<Image>().GetSprite().GetAddress(); };
    EXPECT_EQ(barLook(), "ui/bar_fill_gold") << "the bar of one who is well again";
    Shot("hospital_bed_healed");
    Tap("Bed1/Claim");
    EXPECT_TRUE(IsWell("brannoch"));
    // The last who waited has the bed: under it, no heading of an empty queue reads as though she still waited.
    Wait(1);
    EXPECT_EQ(barLook(), "ui/bar_fill_progress") << "the bar of one who heals";
    Shot("hospital_one_in_bed_none_waiting");
    EXPECT_TRUE(IsShown("Bed1/FinishNow"));
    EXPECT_FALSE(IsShown("QueueHeading")) << "\"Waiting for a bed\" under the bed that holds her";
    EXPECT_EQ(TextOf("QueueEmpty"), "Nobody is waiting for a bed.");

    Wait(1);
    const int before = Gems();
    const int cost = std::stoi(TextOf("Bed1/FinishNow/Price"));
    EXPECT_GT(cost, 0);
    Tap("Bed1/FinishNow");
    EXPECT_EQ(Gems(), before - cost);
    EXPECT_TRUE(IsWell("oriel"));
    Wait(1);
    Shot("hospital_empty");
    EXPECT_TRUE(IsShown("QueueEmpty"));
}

TEST_F(HospitalJourney, TheBedsAndTheQueueTakeTheRoomOfASquarerScreenWithTheQueueUnderTheFirstBed)
{
    AtEveryScreenShape(
        "established", R"({"Heroes": {"pim": {"CurrentHealth": 0}, "oriel": {"CurrentHealth": 0}}})", [&] {
            OpenHospital();
            Shot("hospital_at_screen_shape");
            const Rect bed = ScreenRectOf("Bed1");
            const Rect queue = ScreenRectOf("Queue");
            const Rect actions = ScreenRectOf("Actions");
            EXPECT_NEAR(queue.X, bed.X, 1) << "the queue stands apart from the beds";
            // Up is up.
            EXPECT_GT(queue.Y, actions.Max().y) << "the queue runs into the buttons";
            if (Launch.Size.y / Launch.Size.x > 0.7f) {
                EXPECT_LT(queue.Y - actions.Max().y, 0.6f * bed.Height) << "a band of empty room under the queue";
            }
        });
}

TEST_F(HospitalJourney, HealingTwoOrMoreAtOnceIsDiscounted)
{
    StartFrom("established");
    OpenHospital();
    const struct {
        const char* Fallen;
        const char* Discount;
        bool BulkOffered;
    } cases[] = {{nullptr, "-0%", false}, {"pim", "-0%", false}, {"oriel", "-10%", true}, {"maelis", "-20%", true}};
    for (const auto& test : cases) {
        if (test.Fallen) {
            // Heroes fall in fights, when the infirmary's screen is closed.
            Back();
            HeroOf(test.Fallen).SetHealth(0);
            Bus::Publish(Events::HeroesNeedHealing{});
            OpenHospital();
        }
        const std::string name = test.Fallen ? test.Fallen : "nobody";
        // The badge always stands over a price in gems, "-0%" where nothing is shared.
        EXPECT_TRUE(IsShown("Discount")) << name;
        EXPECT_EQ(TextOf("Discount"), test.Discount) << name;
        EXPECT_EQ(Find("FinishAll").RequireComponent<UI::GenericButton>().IsInteractable(), test.BulkOffered) << name;
    }
}

class HospitalLessonJourney : public HospitalJourney {
protected:
    /// The established estate with these heroes fallen, and every lesson but the infirmary's behind it.
    void StartWithTheFallen(std::string_view heroes, std::string_view strings = {})
    {
        std::vector<std::string> played;
        for (const auto& [id, chapter] : Onboarding::TutorialDataObject::Instance().Chapters) {
            if (id != "Hospital") {
                played.push_back(id);
            }
        }
        StartFrom("established", fmt::format(R"({{"Heroes": {{{}}}, "Strings": {{"CompletedChapters": {}{}}}}})",
                                             heroes, WriteJson(played), strings));
    }
    /// A start with the fallen in the infirmary, and its lesson still to come, warns of them as the return from a
    /// lost fight does, whether or not they are in the party: the lesson begins there.
    void WarnOfTheFallen()
    {
        Until("HeroRecoveringPopup");
        UntilStep("Heal_01");
    }
    /// From her words over the warning of the fallen to her first in the infirmary.
    void IntoTheInfirmary()
    {
        TapOn();
        UntilStep("Heal_02");
        Tap("HeroRecoveringPopup/Hospital");
        UntilStep("Heal_03");
    }
    /// From her first words in the infirmary to the healed in their beds.
    void TheFreeFinish()
    {
        TapOn();
        UntilStep("Heal_04");
        Tap("FinishAll");
        UntilStep("Heal_05");
    }
    void SendThemHome()
    {
        Tap("Bed1/Claim");
        WaitUntil([] { return Completed("Hospital"); }, "Hospital");
    }
};

TEST_F(HospitalLessonJourney, TheGuideLeadsFromTheFallenToTheInfirmaryAndAFreeHeal)
{
    StartWithTheFallen(R"("pim": {"CurrentHealth": 0})");
    WarnOfTheFallen();
    // Closed over the warning, the game opens again on it, and the lesson with it, rather than light its button
    // where it is not.
    Restart();
    WarnOfTheFallen();
    Shot("hospital_fallen_again_at_the_start");
    IntoTheInfirmary();
    Shot("hospital_tutorial");
    const int gems = Gems();
    TheFreeFinish();
    EXPECT_EQ(Gems(), gems) << "the guide's heal is free";
    EXPECT_FALSE(HeroOf("pim").IsDamaged());
    EXPECT_TRUE(HeroOf("pim").IsInHospital) << "healed, and waiting to be sent home";
    SendThemHome();
    EXPECT_TRUE(IsWell("pim"));
}

// An event whose first day it is announces itself at the start, and the warning of the fallen that the same start
// shows, with the lesson begun again on it, stays: the announcement waits for the lesson to end, rather than clear
// the warning away from under her words and leave her next step lighting a button that has gone. A game closed in the
// lesson puts the announcement off to the next start, which waits for the lesson in the same way; it shows once.
TEST_F(HospitalLessonJourney, AnEventAnnouncedAtTheStartWaitsForTheLessonOnTheWarningOfTheFallen)
{
    StartWithTheFallen(R"("pim": {"CurrentHealth": 0})", R"(, "EventsSeen": [])");
    for (const bool closedInTheLesson : {true, false}) {
        SCOPED_TRACE(closedInTheLesson ? "the first start" : "the start after the game was closed in the lesson");
        WarnOfTheFallen();
        Wait(2);
        EXPECT_FALSE(IsShown("EventStartPopup")) << "the announcement came over the guide's lesson";
        ASSERT_TRUE(IsShown("HeroRecoveringPopup")) << "the warning of the fallen was cleared away";
        IntoTheInfirmary();
        if (closedInTheLesson) {
            Restart();
        }
    }
    TheFreeFinish();
    SendThemHome();
    Tap("EventStartPopup/Enter");
    Until("MissionsPopup/Map");
    Restart();
    UntilBase();
    Wait(2);
    EXPECT_FALSE(IsShown("EventStartPopup")) << "announced again";
}

// The free finish reads "Free", without the gem and without a discount over it, since nothing comes off a price of
// nothing. It heals the one waiting for a bed as well, who has no bed to be sent home from and so goes home at once,
// rather than wait on under "Waiting for a bed" for the guide's discharge. Once the lesson is over, the same screen
// quotes gems again.
TEST_F(HospitalLessonJourney, TheFreeFinishTakesNothingOffNothingAndSendsHomeAtOnceWhoeverHadNoBed)
{
    StartWithTheFallen(R"("pim": {"CurrentHealth": 0}, "sefa": {"CurrentHealth": 0})");
    WarnOfTheFallen();
    IntoTheInfirmary();
    ASSERT_TRUE(Base::BuildingManager::GetHospitalBuilding()->IsObjectInSlot("pim") && IsShown("Queue/sefa"))
        << "pim in the one bed, and sefa waiting";
    const auto expectFree = [this](std::string_view step) {
        EXPECT_EQ(TextOf("FinishAll/Price"), "Free") << step;
        EXPECT_FALSE(IsShown("FinishAll/PriceIcon")) << step;
        EXPECT_FALSE(IsShown("Discount")) << step << ": a discount on a heal that costs nothing";
    };
    expectFree("Heal_03");
    Shot("hospital_lesson_free_finish");
    TapOn();
    UntilStep("Heal_04");
    expectFree("Heal_04");
    Tap("FinishAll");
    UntilStep("Heal_05");
    EXPECT_TRUE(IsWell("sefa")) << "healed, and kept in for a discharge with no bed of hers";
    EXPECT_FALSE(IsShown("Queue/sefa")) << "healed, and still \"Waiting for a bed\"";
    EXPECT_TRUE(IsShown("QueueEmpty"));
    EXPECT_FALSE(IsWell("pim")) << "the one in the bed waits for the guide's discharge";
    Shot("hospital_lesson_healed");
    SendThemHome();
    Wait(1);
    EXPECT_TRUE(IsWell("pim"));
    EXPECT_EQ(TextOf("FinishAll/Price"), "0") << "the lesson's free price stayed on";
    EXPECT_TRUE(IsShown("FinishAll/PriceIcon"));
    EXPECT_TRUE(IsShown("Discount")) << "the gem came back, and the badge with it";
    EXPECT_EQ(TextOf("Discount"), "-0%");
    EXPECT_FALSE(Find("FinishAll").RequireComponent<UI::GenericButton>().IsInteractable());
    Shot("hospital_after_the_lesson");
}

// The infirmary is left under the guide's steps in it, as by the shop opened from a level's celebration over it,
// whose way home closes every screen. Left before her free heal, the lesson begins again as the next start would
// begin it: the warning of the fallen shows again over the base, and she leads from it to the heal. Left after the
// heal, with only the discharge to come, the lesson ends, and the healed are sent home from their beds as ever. The
// watch of every frame fails a guide left silent over the base meanwhile, her lesson waiting for the infirmary.
TEST_F(HospitalLessonJourney, AnInfirmaryLeftInTheLessonLeadsBackToTheFreeHealOrEndsTheLessonOnceItIsGiven)
{
    constexpr float LongerThanTheWatchWaits = 5;
    for (const std::string_view leftAt : {"Heal_04", "Heal_05"}) {
        SCOPED_TRACE(leftAt);
        StartWithTheFallen(R"("pim": {"CurrentHealth": 0})");
        WarnOfTheFallen();
        const int gems = Gems();
        IntoTheInfirmary();
        TapOn();
        UntilStep("Heal_04");
        const bool healed = leftAt == "Heal_05";
        if (healed) {
            Tap("FinishAll");
            UntilStep("Heal_05");
        }
        UI::PopupRoot::Instance().GoHome();
        Wait(LongerThanTheWatchWaits);
        if (healed) {
            EXPECT_TRUE(Completed("Hospital")) << "the lesson waits on for an infirmary left after its heal";
            OpenHospital();
            Tap("Bed1/Claim");
            EXPECT_TRUE(IsWell("pim"));
        } else {
            EXPECT_TRUE(HeroOf("pim").IsDamaged()) << "healed while the guide led back to her free heal";
            WarnOfTheFallen();
            IntoTheInfirmary();
            TheFreeFinish();
            SendThemHome();
        }
        EXPECT_EQ(Gems(), gems) << "the guide's heal is free";
        EXPECT_FALSE(Onboarding::TutorialManager::Instance().HasStartedTutorials())
            << "a step is left started, and the day's reward waits for it";
    }
}

// While the guide teaches the infirmary, its heals wait for her free one, also across a pause of hours or a wait
// longer than a heal takes, at each of her steps in the infirmary: none ends by itself under her words or her
// finish, which then finds every fallen hero still to heal, pays nothing, and goes on to sending them home.
TEST_F(HospitalLessonJourney, NoHealEndsByItselfUnderTheGuidesFreeHeal)
{
    using namespace std::chrono_literals;
    struct Meanwhile {
        std::string_view At;
        bool Paused;
    };
    for (const Meanwhile meanwhile : {Meanwhile{"Heal_03", true}, Meanwhile{"Heal_04", true},
                                      Meanwhile{"Heal_03", false}, Meanwhile{"Heal_04", false}}) {
        SCOPED_TRACE(fmt::format("{} {}", meanwhile.At, meanwhile.Paused ? "paused" : "waited"));
        StartWithTheFallen(R"("pim": {"CurrentHealth": 0})");
        WarnOfTheFallen();
        IntoTheInfirmary();
        const int gems = Gems();
        const float heal = Base::BuildingManager::GetHospitalBuilding()->GetHealTime();
        const auto letTimePass = [&] {
            if (meanwhile.Paused) {
                Skip(TimeSpan(3h));
            } else {
                Wait(heal + 1);
            }
        };
        if (meanwhile.At == "Heal_03") {
            letTimePass();
        }
        TapOn();
        UntilStep("Heal_04");
        if (meanwhile.At == "Heal_04") {
            letTimePass();
            UntilStep("Heal_04");
        }
        EXPECT_TRUE(HeroOf("pim").IsDamaged()) << "a heal ended by itself under the guide";
        Tap("FinishAll");
        UntilStep("Heal_05");
        EXPECT_EQ(Gems(), gems) << "the guide's heal is free";
        SendThemHome();
        EXPECT_TRUE(IsWell("pim"));
        Quit();
    }
}

class HospitalLessonLeftJourney : public HospitalLessonJourney, public testing::WithParamInterface<LeftAtEveryStep> {};

// The game is closed, killed or paused at each step of the infirmary's lesson as it first shows, and opened again at
// once or two hours later, when the heal would have run out by itself; the player presses the back key over each step
// on the way. Where a hero is still hurt as the game comes back, the warning of the fallen shows again, with no new
// defeat, and the lesson goes on from there to its free heal; where the time away has made everyone well, the lesson
// ends without it. Either way nothing is paid, and no step is left started to hold back the day's reward.
TEST_P(HospitalLessonLeftJourney, TheGuideGoesOnFromEveryStepToTheFreeHealOrEndsWhereNobodyIsHurt)
{
    StartWithTheFallen(R"("pim": {"CurrentHealth": 0})");
    WarnOfTheFallen();
    const int gems = Gems();
    // A restart makes the game's singletons anew.
    const auto startedSteps = [] { return Onboarding::TutorialManager::Instance().HasStartedTutorials(); };
    // A game killed before the lesson reached the backend comes back as if it had never begun: with nobody hurt, it
    // waits for the next fallen, and holds nothing back meanwhile.
    const auto over = [&startedSteps] {
        return Completed("Hospital") ||
               (!HeroOf("pim").IsDamaged() && !startedSteps() && !UI::TutorialOverlayUI::IsShowingChapter("Hospital"));
    };
    const std::set<std::string> seen =
        FollowLeavingAtEachStep(GetParam(), over, "the infirmary's lesson", /*detours*/ true);
    EXPECT_FALSE(HeroOf("pim").IsDamaged()) << "healed by the guide, or by the time away";
    EXPECT_EQ(Gems(), gems) << "nothing is paid";
    EXPECT_FALSE(startedSteps()) << "a step is left started, and the day's reward waits for it";
    if (GetParam().How != Leaving::Killed) {
        EXPECT_TRUE(Completed("Hospital"));
    }
    // Away for no time, or paused with her on screen, the fallen are still to heal wherever the game was left.
    if (!GetParam().LongAway || GetParam().How == Leaving::Paused) {
        for (const char* step : {"Heal_01", "Heal_02", "Heal_03", "Heal_04", "Heal_05"}) {
            EXPECT_TRUE(seen.contains(step))
                << step << " never came; seen " << fmt::format("{}", fmt::join(seen, ", "));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Leavings, HospitalLessonLeftJourney, testing::ValuesIn(Testing::EveryLeaving),
                         Testing::NameOf);

TEST_F(HospitalJourney, ALostFightComesBackToTheFallenFromTheLastPositionToTheFirstAndOnToTheInfirmary)
{
    StartFrom("established", R"({"Missions": {"02_03": 1, "02_04": 1, "02_05": 1, "02_06": 1, "02_07": 1,
                                               "02_08": 1, "03_01": 1, "03_02": 1, "03_03": 1, "03_04": 1,
                                               "03_05": 1, "03_06": 1, "03_07": 1, "03_08": 1, "04_01": 1,
                                               "04_02": 1, "04_03": 1, "04_04": 1, "04_05": 1, "04_06": 1,
                                               "04_07": 1}})");
    Until("BuildButton");
    std::vector<std::string> expected;
    const auto& party = Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty();
    for (const auto& hero : party) {
        if (hero) {
            hero->Damage(static_cast<float>(hero->GetMaxHealth()) * 0.97f);
            expected.insert(expected.begin(), hero->Id);
        }
    }
    Missions::MissionManager::Instance().StartMission("04_08");
    Until("CombatScene/Hud");
    Find("CombatScene")
        .RequireComponent<Combat::CombatManagerSpawner>()
        .CombatManager->SpeedManager->SetAutoEnabled(true);
    for (float waited = 0; waited < 300 && !IsShown("LoseScreen/BackToBase"); waited += 0.5f) {
        for (const std::string_view skip : {"DialogueScreen/Skip", "RecoveryUI/GiveUp"}) {
            if (IsShown(skip)) {
                Tap(skip);
            }
        }
        Wait(0.5f);
    }
    Tap("LoseScreen/BackToBase");
    UntilBase();
    Until("HeroRecoveringPopup");
    Wait(1);

    std::vector<std::string> listed;
    const auto& popup = Find("HeroRecoveringPopup").RequireComponent<UI::HeroRecoveringPopup>();
    for (const auto& card : popup.HeroSpawnRoot->GetChildren()) {
        listed.push_back(card->RequireComponent<UI::HeroGalleryUIItem>().Hero->Id);
    }
    EXPECT_EQ(listed, expected) << "every one of the party fell";
    Shot("hospital_fallen");
    Tap("HeroRecoveringPopup/Hospital");
    Until("HospitalBuildingPopup");
    EXPECT_FALSE(IsShown("HeroRecoveringPopup"));
    EXPECT_EQ(Base::BuildingManager::GetHospitalBuilding()->GetTotalHeroesInTheHospital(),
              static_cast<int>(expected.size()));
}

} // namespace
} // namespace Qel

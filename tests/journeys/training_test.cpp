// The training yard: a hero is chosen, paid for after a shortage offer, trained, levelled up and evolved; another's
// training is cancelled for its refund.
#include "engine/render/display.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "foundation/bus.h"
#include "foundation/clock.h"
#include "foundation/json_convert.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/map/camera_control.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/tutorial_events.h"
#include "game/gamedata/building_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_data.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "services/backend/local_backend.h"
#include "support/guided_journey.h"

#include <array>
#include <chrono>
#include <fmt/ranges.h>
#include <map>
#include <set>

namespace Qel {
namespace {

using Currency::CurrencyType;

class TrainingJourney : public GuidedJourney {
protected:
    void OpenYard()
    {
        Until("BuildButton");
        Wait(2);
        Tap("meadow_3/HeroTraining");
        Tap("TrainingButton");
        Until("HeroTrainingUI");
        Wait(1);
    }

    static Hero::BaseHero& HeroOf(std::string_view id) { return *SaveData::Instance().ReadDataHero(std::string(id)); }
    static int Held(CurrencyType type) { return CurrencyManager::Instance().GetCurrency(type); }
    static std::shared_ptr<Base::HeroTrainingBuilding> Yard() { return Base::BuildingManager::GetTrainingBuilding(); }
    /// An estate with its yard built and every lesson behind it but the one that trains a hero, at its first step.
    void StartAtTheTrainingLesson()
    {
        std::vector<std::string> played;
        for (const auto& [id, chapter] : Onboarding::TutorialDataObject::Instance().Chapters) {
            if (id != "TrainHero") {
                played.push_back(id);
            }
        }
        StartFrom("established", fmt::format(R"({{"Ints": {{"HLC": 0}}, "Strings": {{"CompletedChapters": {}}}}})",
                                             WriteJson(played)));
        UntilStep("TrainHero_01");
    }
    /// An estate with its yard's plot empty and every lesson behind it but the yard's two, the first of them due.
    void StartBeforeTheYardsLessons()
    {
        std::vector<std::string> played;
        for (const auto& [id, chapter] : Onboarding::TutorialDataObject::Instance().Chapters) {
            if (id != "TrainYard" && id != "TrainHero") {
                played.push_back(id);
            }
        }
        StartFrom("after_tutorial",
                  fmt::format(R"({{"Buildings": {{"meadow_3": null}}, "Missions": {{"01_03": 3, "01_04": 3}},
                                  "Strings": {{"CompletedChapters": {}}}}})",
                              WriteJson(played)));
    }
    /// The yard's lesson followed up to the guide's choice of the yard's plot.
    void UpToTheYardsPlot()
    {
        StartBeforeTheYardsLessons();
        // The missions won raise the player's level first.
        Until("PlayerLevelUpPopup/Continue");
        Wait(2);
        Tap("PlayerLevelUpPopup/Continue");
        UntilStep("TrainYard_01");
        Tap("BuildButton");
        UntilStep("TrainYard_02");
        TapAt(Highlight());
        UntilStep("TrainYard_03");
    }
    /// Then on to her words on the yard, which she finishes as they come.
    void UpToTheYardsFinish()
    {
        UpToTheYardsPlot();
        TapAt(Highlight());
        UntilStep("TrainYard_04");
    }
    /// The training lesson followed up to the choice of the hero to train.
    void UpToTheTrainingsChoice()
    {
        StartAtTheTrainingLesson();
        Tap("TutorialOverlay/TapAnywhere");
        UntilStep("TrainHero_02");
        Tap("meadow_3/HeroTraining");
        UntilStep("TrainHero_03");
        Tap("TrainingButton");
        UntilStep("TrainHero_04");
        Tap("Place1/Empty");
        UntilStep("TrainHero_05");
    }
};

TEST_F(TrainingJourney, AHeroIsTrainedAfterAShortageLevelsUpAndEvolvesAndAnotherIsCancelledForItsRefund)
{
    // Maelis stands at the level at which only an evolved hero trains further.
    StartFrom("established", R"({"Heroes": {"maelis": {"Level": 7}}, "Ints": {"HLC": 0}})");
    OpenYard();
    EXPECT_EQ(TextOf("FinishAll/Price"), "0") << "with nobody training, finishing all costs nothing";
    EXPECT_TRUE(IsShown("FinishAll/Discount"));
    EXPECT_EQ(TextOf("FinishAll/Discount"), "-0%") << "and nothing is shared";
    Tap("Place1/Empty");
    Until("HeroGalleryUI");
    Wait(1);
    Shot("training_choice");

    // Too few supplies: the shortage offer sells what is missing for gems, and the choice stays open.
    const int level = HeroOf("pim").GetLevel();
    Tap("HeroList/pim/Train");
    Until("ContextualOfferPopup");
    Tap("ContextualOfferPopup/Buy");
    UntilGone("ContextualOfferPopup");
    EXPECT_TRUE(IsShown("HeroGalleryUI"));
    const int food = Held(CurrencyType::Food);
    const int supplies = Held(CurrencyType::TrainingSupplies);
    Tap("HeroList/pim/Train");
    Until("HeroTrainingUI");
    Wait(1);
    EXPECT_LT(Held(CurrencyType::Food), food);
    EXPECT_LT(Held(CurrencyType::TrainingSupplies), supplies);
    ASSERT_TRUE(Yard()->IsObjectInSlot("pim"));
    Shot("training_in_progress");

    // Finished at once for gems: the level-up shows, and the hero is a level higher.
    const int gems = Held(CurrencyType::Premium);
    const int price = std::stoi(TextOf("Place1/FinishNow/Price"));
    Tap("Place1/FinishNow");
    Until("HeroLeveledUpPopup");
    EXPECT_EQ(Held(CurrencyType::Premium), gems - price);
    EXPECT_EQ(HeroOf("pim").GetLevel(), level + 1);
    while (IsShown("HeroLeveledUpPopup")) {
        Tap(IsShown("SkipAnimation") ? "SkipAnimation" : "Continue");
        Wait(1);
    }

    // Maelis must evolve first; the card leads to the hero's page, where she does.
    Until("HeroTrainingUI");
    Tap("Place1/Empty");
    Until("HeroList/maelis/RankTooLow");
    Tap("HeroList/maelis/Blocker");
    Until("HeroPopup");
    EXPECT_FALSE(IsShown("HeroPopup/Sell")) << "the choice is no place to sell from";
    const int rank = HeroOf("maelis").GetRank();
    Tap("HeroPopup/Evolve");
    Wait(2);
    EXPECT_EQ(HeroOf("maelis").GetRank(), rank + 1);
    while (IsShown("HeroPopup")) {
        Back();
        Wait(1);
    }
    EXPECT_TRUE(CanTap("HeroList/maelis/Train")) << "evolved, she may train on";
}

TEST_F(TrainingJourney, TheYardsCardsGrowIntoTheRoomThatASquarerScreenLeaves)
{
    Launch.Size = {1024, 768};
    StartFrom("established");
    OpenYard();
    Shot("training_square");
    const Rect room = RectTransform::Of(Find("HeroTrainingUI/Room"))->GetScreenRect();
    const Rect cards = RectTransform::Of(Find("HeroTrainingUI/Places"))->GetScreenRect();
    // They fill the room across or down, short of its margin: at 16:9 they stand so already.
    const float spare = std::min(room.Width - cards.Width, room.Height - cards.Height);
    EXPECT_LT(spare, room.Height / 6) << "the cards stand small in a band of empty room";
    Tap("Place2/Empty");
    Until("HeroGalleryUI");
}

TEST_F(TrainingJourney, AHeroInTheInfirmarySaysSoOnTheChoiceAndLeadsThere)
{
    StartFrom("established", R"({"Heroes": {"oriel": {"CurrentHealth": 0}}})");
    OpenYard();
    Tap("Place1/Empty");
    Until("HeroList/oriel/InHospital");
    EXPECT_EQ(TextOf("HeroList/oriel/InHospital/Words"), "Getting better in the infirmary");
    EXPECT_FALSE(IsShown("HeroList/oriel/Train"));
    Tap("HeroList/oriel/Blocker");
    Until("HospitalBuildingPopup");
}

TEST_F(TrainingJourney, ACancelledTrainingGivesBackWhatItCost)
{
    StartFrom("established", R"({"Ints": {"HLC": 500}})");
    OpenYard();
    Tap("Place1/Empty");
    Until("HeroList/pim/Train");
    const int food = Held(CurrencyType::Food);
    const int supplies = Held(CurrencyType::TrainingSupplies);
    Tap("HeroList/pim/Train");
    Until("HeroTrainingUI");
    Wait(1);
    ASSERT_LT(Held(CurrencyType::Food), food);

    Tap("Place1/Cancel");
    Until("CancelTrainingPopup");
    Shot("training_cancel");
    Tap("CancelTraining");
    UntilGone("CancelTrainingPopup");
    EXPECT_EQ(Held(CurrencyType::Food), food);
    EXPECT_EQ(Held(CurrencyType::TrainingSupplies), supplies);
    EXPECT_FALSE(Yard()->IsObjectInSlot("pim"));
    EXPECT_FALSE(HeroOf("pim").IsInTraining);
    Wait(1);
    EXPECT_TRUE(IsShown("Place1/Empty"));
}

TEST_F(TrainingJourney, TheCardOffersTheClaimOnTheFrameThatTheClaimWorks)
{
    StartFrom("established", R"({"Ints": {"HLC": 500}})");
    OpenYard();
    Tap("Place1/Empty");
    Tap("HeroList/pim/Train");
    Until("HeroTrainingUI");
    const Hero::BaseHero& pim = HeroOf("pim");
    const int level = pim.GetLevel();
    const auto entry = Yard()->GetActionInformation(pim);
    ASSERT_TRUE(entry);
    // To the last seconds, which the frames then pass a few hundredths at a time.
    Skip(TimeSpan::FromSeconds(pim.GetUpgradeTimeRemaining(entry->StartTime, *Yard()) - 2));
    bool wasDone = false;
    for (int frame = 0; frame < 400 && !IsShown("Place1/Claim"); ++frame) {
        EXPECT_FALSE(wasDone) << "the rule said done a frame ago, and the card still does not";
        wasDone = Yard()->IsUpgradeDone(entry);
        Step();
    }
    ASSERT_TRUE(IsShown("Place1/Claim"));
    EXPECT_TRUE(Yard()->IsUpgradeDone(entry)) << "the card offers a claim that the yard would refuse";
    Tap("Place1/Claim");
    Until("HeroLeveledUpPopup");
    EXPECT_EQ(pim.GetLevel(), level + 1);
}

TEST_F(TrainingJourney, TheGuideTrainsTheFirstHeroForFree)
{
    UpToTheTrainingsChoice();
    Shot("training_tutorial_choice");
    const int food = Held(CurrencyType::Food);
    const int gems = Held(CurrencyType::Premium);
    Tap("HeroList/Train");
    UntilStep("TrainHero_06");
    ASSERT_EQ(Yard()->GetEntryCount(), 1);
    const std::string trained = Yard()->Slots.front()->Id;
    const int level = HeroOf(trained).GetLevel();
    EXPECT_EQ(Held(CurrencyType::Food), food) << "the guide's training is free";
    EXPECT_EQ(TextOf("Place1/FinishNow/Price"), "0");
    EXPECT_EQ(TextOf("FinishAll/Price"), "0") << "finishing all of one free training asks for a gem";
    Tap("Place1/FinishNow");
    UntilStep("TrainHero_07");
    EXPECT_EQ(Held(CurrencyType::Premium), gems);
    EXPECT_EQ(HeroOf(trained).GetLevel(), level + 1);
    Tap("TutorialOverlay/TapAnywhere");
    UntilStep("TrainHero_08");
    Tap("Continue");
    UntilStep("TrainHero_09");
    Tap("TutorialOverlay/TapAnywhere");
    WaitUntil([] { return Onboarding::TutorialManager::Instance().IsChapterCompleted("TrainHero"); }, "TrainHero");
}

TEST_F(TrainingJourney, ATrainingEndedByItsOwnTimeUnderTheGuidesFreeFinishLeadsOnToTheLevelUp)
{
    UpToTheTrainingsChoice();
    Tap("HeroList/Train");
    UntilStep("TrainHero_06");
    ASSERT_EQ(Yard()->GetEntryCount(), 1);
    const Base::HeroEntry entry = Yard()->Slots.front();
    const int level = HeroOf(entry->Id).GetLevel();
    // The player reads her words while the short first training runs out by itself.
    Wait(static_cast<float>(HeroOf(entry->Id).GetTrainingDuration(*Yard())) + 1);
    UntilStep("TrainHero_07");
    EXPECT_EQ(HeroOf(entry->Id).GetLevel(), level + 1);
    Tap("TutorialOverlay/TapAnywhere");
    UntilStep("TrainHero_08");
}

// The game is killed as the free finish ends, before the level that it brought is shown: the lesson has given its
// free training, so the next start finishes it rather than begin it afresh and offer a second one.
TEST_F(TrainingJourney, AGameKilledAsTheFreeFinishEndsOffersNoSecondFreeTraining)
{
    UpToTheTrainingsChoice();
    Tap("HeroList/Train");
    UntilStep("TrainHero_06");
    const std::string trained = Yard()->Slots.front()->Id;
    const int level = HeroOf(trained).GetLevel();
    // The save goes up as the free finish ends, as a phone's pause uploads it, and nothing after it reaches the
    // backend, as when the process is killed right then.
    DisposableGroup listening;
    Bus::Subscribe<Events::TutorialStepCompleted>(listening, [this](const Events::TutorialStepCompleted& done) {
        if (done.TutorialID == "TrainHero_06") {
            PersistentGameState::Instance().TriggerSync();
            Backend().SetFault("UpdateUserData", {.What = Services::BackendFault::Kind::Hang});
        }
    });
    Tap("Place1/FinishNow");
    listening.Dispose();
    Kill();
    Start();
    UntilBase();
    WaitUntil([] { return Completed("TrainHero"); }, "the training lesson finished");
    EXPECT_EQ(HeroOf(trained).GetLevel(), level + 1);
    EXPECT_FALSE(Onboarding::TutorialManager::Instance().HasComeTo("TrainHero_04"));
}

TEST_F(TrainingJourney, TheGuideBringsAYardOutOfViewIntoViewBeforeLightingIt)
{
    StartAtTheTrainingLesson();
    // The player has looked away across the map while the guide spoke.
    const Vec3 yard = Find("meadow_3/HeroTraining").GetPosition();
    const auto inView = [&yard] {
        const Vec2 point = Camera::Main()->WorldToScreenPoint(yard);
        const Vec2 screen = Display::Instance().GetSize();
        return point.x >= 0 && point.y >= 0 && point.x <= screen.x && point.y <= screen.y;
    };
    // Near, and at the far corner of the map from the yard.
    Base::CameraControl& camera = *Base::CameraControl::Find();
    camera.TutorialSetCameraPosition(camera.GetTargetPosition(), camera.MaxZoom);
    const float farX = yard.x < (camera.MinBoundX + camera.MaxBoundX) / 2 ? camera.MaxBoundX : camera.MinBoundX;
    const float farZ = yard.z < (camera.MinBoundY + camera.MaxBoundY) / 2 ? camera.MaxBoundY : camera.MinBoundY;
    camera.InstantFocusOnPos({farX, yard.y, farZ});
    Wait(1);
    ASSERT_FALSE(inView()) << "the yard should stand out of view before the guide lights it";
    TapOn();
    UntilStep("TrainHero_02");
    EXPECT_TRUE(inView()) << "the guide lights a yard that the camera leaves out of view";
    TapTheHighlight();
    UntilStep("TrainHero_03");
}

// Her words on the yard's site say that it is ready: as they come, it is, and no build is left to wait for under them.
TEST_F(TrainingJourney, TheYardIsReadyWhenTheGuideSaysSo)
{
    UpToTheYardsFinish();
    EXPECT_EQ(TextOf("TutorialOverlay/Bubble"), "Done already! The training yard is ready.");
    ASSERT_TRUE(Yard());
    EXPECT_TRUE(Yard()->Constructed.Get()) << "she calls the yard ready while its build still runs";
    EXPECT_TRUE(Base::BuildingManager::Instance().GetCurrentConstructions().empty()) << "a build is still under way";
    Wait(1);
    Shot("training_yard_ready");
    TapOn();
    UntilStep("TrainHero_01");
}

TEST_F(TrainingJourney, TheGuideBuildsTheYardAndThenTrainsInIt)
{
    UpToTheYardsFinish();
    Wait(1);
    Tap("TutorialOverlay/TapAnywhere");
    UntilStep("TrainHero_01");
    WaitUntil([] { return Yard() && Yard()->Constructed.Get(); }, "the finished yard");
    Tap("TutorialOverlay/TapAnywhere");
    UntilStep("TrainHero_02");
    Tap("meadow_3/HeroTraining");
    UntilStep("TrainHero_03");
}

// The yard is finished as her words on it come, one building short of a new level: the level's celebration takes the
// screen first, its Continue in reach, and her words wait for it and come once it has closed.
TEST_F(TrainingJourney, ALevelThatTheYardBringsTakesTheScreenBeforeTheGuidesWordsOnIt)
{
    UpToTheYardsPlot();
    using Qel::Player::PlayerLevelManager;
    const int level = PlayerLevelManager::Instance().GetLevel();
    PlayerLevelManager::Instance().AddExperience(
        PlayerLevelManager::Instance().GetExperienceRequiredToReachLevel(level + 1) - 1);
    TapAt(Highlight());
    Until("PlayerLevelUpPopup/Continue");
    Wait(2);
    EXPECT_EQ(PlayerLevelManager::Instance().GetLevel(), level + 1);
    EXPECT_TRUE(Onboarding::TutorialManager::Instance().HasComeTo("TrainYard_04"));
    EXPECT_FALSE(UI::TutorialOverlayUI::Find()->HoldsTheScreen()) << "the guide holds the screen over the level";
    Shot("training_level_over_the_guide");
    Tap("PlayerLevelUpPopup/Continue");
    UntilGone("PlayerLevelUpPopup");
    UntilStep("TrainYard_04");
    TapOn();
    UntilStep("TrainHero_01");
}

class TrainingLessonsLeftJourney : public TrainingJourney, public testing::WithParamInterface<LeftAtEveryStep> {
protected:
    /// Taps the yard's plot and leaves the game there, or as the site comes with `siteCome`, before her words on it.
    /// Wherever that leaves the lesson, it goes on to the next one: the yard stands built as she speaks of it, it is
    /// paid for and brings its experience once, and the next lesson trains in it.
    void LeaveBetweenThePlotAndHerWordsOnTheYard(bool siteCome)
    {
        UpToTheYardsPlot();
        using Qel::Player::PlayerLevelManager;
        const int materials = Held(CurrencyType::Materials);
        const int experience = PlayerLevelManager::Instance().GetExperience();
        TapAt(Highlight());
        const auto& building = Base::BuildingManager::Instance();
        for (int frame = 0; siteCome && building.GetCurrentConstructions().empty() && frame < MostFramesForTheSite;
             ++frame) {
            Step();
        }
        ASSERT_NE(building.GetCurrentConstructions().empty(), siteCome);
        ASSERT_FALSE(UI::TutorialOverlayUI::IsShowingStep("TrainYard_04")) << "left after her words on the yard";
        LeaveAndComeBack(GetParam());
        for (int acts = 0; !UI::TutorialOverlayUI::IsShowingStep("TrainHero_02"); ++acts) {
            ASSERT_LT(acts, MostActsToTheTraining) << "the yard's lessons never reach the training";
            WaitUntil(
                [] {
                    const auto* overlay = UI::TutorialOverlayUI::Find();
                    return overlay && overlay->HoldsTheScreen() &&
                           (overlay->GetCurrentStep()->IsTapAnywhereToContinue() || overlay->GetLitTarget());
                },
                "a step of the yard's lessons");
            const auto& step = *UI::TutorialOverlayUI::Find()->GetCurrentStep();
            if (!step.IsTapAnywhereToContinue()) {
                TapAt(Highlight());
                continue;
            }
            if (step.GetStepID() == "TrainYard_04" || step.GetStepID() == "TrainHero_01") {
                ASSERT_TRUE(Yard());
                EXPECT_TRUE(Yard()->Constructed.Get())
                    << step.GetStepID() << " calls the yard ready while it is a site";
            }
            TapOn();
        }
        EXPECT_EQ(materials - Held(CurrencyType::Materials), Yard()->Data->MatCost) << "the yard is paid for once";
        EXPECT_EQ(PlayerLevelManager::Instance().GetExperience() - experience, Yard()->Data->ExperienceAwarded)
            << "the yard's experience is given once";
        UntilStep("TrainHero_02");
        TapAt(Highlight());
        UntilStep("TrainHero_03");
    }

private:
    static constexpr int MostFramesForTheSite = 300;
    static constexpr int MostActsToTheTraining = 12;
};

// The game is closed, killed or paused at each step of the yard's two lessons, as it first shows, and opened again at
// once or hours later, when the yard's build and the first training have run out by themselves. Wherever it was left,
// the guide goes on from there: the yard is built and finished, one hero is trained for free, and the lesson shows
// the level that the training brought; nothing is paid and no second free training is given.
TEST_P(TrainingLessonsLeftJourney, TheGuideGoesOnFromEveryStep)
{
    StartBeforeTheYardsLessons();
    const int gems = Held(CurrencyType::Premium);
    std::map<std::string, int> levels;
    for (const auto& [id, hero] : SaveData::Instance().DataHero) {
        levels[id] = hero->GetLevel();
    }
    const std::set<std::string> seen =
        FollowLeavingAtEachStep(GetParam(), [] { return Completed("TrainHero"); }, "the yard's lessons");
    int trained = 0;
    for (const auto& [id, level] : levels) {
        trained += HeroOf(id).GetLevel() - level;
    }
    EXPECT_EQ(trained, 1) << "one hero is trained by the lesson";
    EXPECT_EQ(Yard()->GetEntryCount(), 0) << "the trained hero is claimed";
    EXPECT_GE(Held(CurrencyType::Premium), gems) << "nothing is paid";
    for (const char* step : {"TrainYard_01", "TrainYard_02", "TrainYard_03", "TrainHero_01", "TrainHero_02",
                             "TrainHero_03", "TrainHero_05", "TrainHero_07"}) {
        EXPECT_TRUE(seen.contains(step)) << step << " never came; seen " << fmt::format("{}", fmt::join(seen, ", "));
    }
}

TEST_P(TrainingLessonsLeftJourney, AYardLeftAtItsPlotsTapIsBuiltOnceAndTrainedIn)
{
    LeaveBetweenThePlotAndHerWordsOnTheYard(false);
}

TEST_P(TrainingLessonsLeftJourney, AYardLeftAsItsSiteComesIsBuiltOnceAndTrainedIn)
{
    LeaveBetweenThePlotAndHerWordsOnTheYard(true);
}

INSTANTIATE_TEST_SUITE_P(Leavings, TrainingLessonsLeftJourney, testing::ValuesIn(Testing::EveryLeaving),
                         Testing::NameOf);

} // namespace
} // namespace Qel

// The watch over the guide that every frame of a journey and of random play keeps: where her step holds the player
// with no way on for longer than she takes to settle, the frame fails and names the step. A way on that lies under a
// screen that the player can close, or a question over her, holds nobody.
#include "drive/player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/cut_out_tint.h"
#include "engine/ui/nodes.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "foundation/bus.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/core/save/save_data.h"
#include "game/events/hero_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/kit/panels.h"
#include "game/ui/kit/theme.h"
#include "game/ui/layers.h"
#include "game/ui/layout/canvas_positioning_extensions.h"
#include "game/ui/popups/generic_popup.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/lockable.h"
#include "support/guided_journey.h"
#include "support/tutorial_chapters.h"

#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <utility>

namespace Qel {
namespace {

using testing::HasSubstr;

/// Longer than the watch lets a step hold the player while what came with it settles.
constexpr float BeyondThePatience = 5;

class GuideWatchJourney : public GuidedJourney {
protected:
    /// A step over the base that lights the inventory's button and waits for the inventory; `size` is the cut-out's,
    /// the button's own where empty. Where it looks for its target among the screens, it finds none over the base.
    void StartAtTheInventorysStep(std::string_view size = "", std::string_view lookIn = "BottomBar")
    {
        const std::string chapters =
            fmt::format(R"({{"Watch": {{"tutorialSteps": [
            {{"stepID": "Item_08", "requiresHighlight": true, "highlightType": "{}", "arrowPosition": "Top",
             {}"showConditions": [{{"Type": "ReturnedToBase"}},
                                  {{"Type": "AnyPopupsOpen", "Value": "False", "Resetable": true}}],
             "completeConditions": [{{"Type": "UIShown", "Value": "Qel.UI.ItemGalleryPopup"}}]}}]}}}})",
                        lookIn, size.empty() ? "" : fmt::format(R"("highlightSize": {}, )", size));
        BeforeFirstScene = [chapters] { Testing::ProvideTutorialChapters(chapters); };
        StartFrom("after_tutorial");
        UntilTheBaseIsClear();
        UntilStep("Item_08");
    }

    /// From the established estate, a step that lights the building of this type and is done once its controls open.
    void StartAtABuildingsStep(std::string_view step, std::string_view type, std::string_view size,
                               std::string_view showConditions)
    {
        const std::string chapters = fmt::format(R"({{"Watch": {{"tutorialSteps": [
            {{"stepID": "{}", "requiresHighlight": true, "highlightType": "BuildingType", "highlightID": "{}",
             "highlightSize": {}, "cameraFocusHighlight": true, "arrowPosition": "Top", "showConditions": {},
             "completeConditions": [{{"Type": "BuildingFloatingUIOpened"}}]}}]}}}})",
                                                 step, type, size, showConditions);
        BeforeFirstScene = [chapters] { Testing::ProvideTutorialChapters(chapters); };
        StartFrom("established");
        UntilTheBaseIsClear();
    }

    /// As the base starts, with the level's celebration closed.
    void UntilTheBaseIsClear()
    {
        UntilBase();
        Wait(2);
        if (IsShown("PlayerLevelUpPopup")) {
            Tap("PlayerLevelUpPopup/Continue");
        }
    }

    void ExpectTheWatchToFail(std::string_view says, std::string_view step = "Item_08")
    {
        try {
            Wait(BeyondThePatience);
            ADD_FAILURE() << "the guide held the player, and the watch saw nothing";
        } catch (const Drive::DriveError& error) {
            EXPECT_THAT(error.what(), HasSubstr(step));
            EXPECT_THAT(error.what(), HasSubstr(says));
        }
    }

    /// Her light lets the tap at its middle through to the lit thing alone. Where it let a tap through to whatever
    /// lies in it, what stands over the lit thing under her would take the tap, and the watch fails.
    void ExpectTheCoverToTakeNoTapMeantForTheLit(std::string_view step, std::string_view says)
    {
        CutOutTint& light = *UI::TutorialOverlayUI::Find()->Tint;
        const Ref<SceneObject> reaches = std::exchange(light.ReachesOnly, {});
        ExpectTheWatchToFail(says, step);
        light.ReachesOnly = reaches;
        TapTheHighlight();
    }

    /// From the base as it starts.
    void OpenTheWatchtowersParty()
    {
        UntilTheBaseIsClear();
        Tap("TeamSelection");
        Tap("TeamSelectionButton");
    }

    static SceneObject& InventoryButton() { return *UI::TutorialOverlayUI::Find()->GetLitTarget(); }
};

TEST_F(GuideWatchJourney, AStepWhoseLitControlIsGoneForGoodFailsTheFrame)
{
    StartAtTheInventorysStep();
    // She stands aside for it to come back, and nothing would bring it.
    InventoryButton().SetActive(false);
    ExpectTheWatchToFail("out of sight with no screen over it");
}

TEST_F(GuideWatchJourney, AStepWhoseLitControlItsOwnScreenHidesForGoodFailsTheFrame)
{
    // The yard's first place, lit on the yard's screen, which stands on top: no screen over it is left to close that
    // could bring the place back, as none is for the finish of a training that has run out. What the screen hides is
    // not held there, so she looks for it in vain, and a step that names no screen of its own has none to wait for.
    BeforeFirstScene = [] {
        Testing::ProvideTutorialChapters(R"({"Watch": {"tutorialSteps": [
            {"stepID": "TrainHero_03", "showConditions": [{"Type": "UIShown", "Value": "Qel.UI.HeroTrainingUI"}],
             "completeConditions": [{"Type": "None"}]},
            {"stepID": "TrainHero_04", "requiresHighlight": true, "highlightType": "UI", "arrowPosition": "Top",
             "showConditions": [{"Type": "TutorialStepCompleted", "Value": "TrainHero_03"}],
             "completeConditions": [{"Type": "UIShown", "Value": "Qel.UI.HeroGalleryUI"}]}]}})");
    };
    StartFrom("established");
    UntilTheBaseIsClear();
    Tap("meadow_3/HeroTraining");
    Tap("TrainingButton");
    UntilStep("TrainHero_04");
    UI::TutorialOverlayUI::Find()->GetLitTarget()->SetActive(false);
    ExpectTheWatchToFail("looks in vain for what it lights", "TrainHero_04");
}

TEST_F(GuideWatchJourney, AStepWhoseLitControlIsGreyedOutFailsTheFrame)
{
    StartAtTheInventorysStep();
    InventoryButton().RequireComponent<PushButton>().SetInteractable(false);
    ExpectTheWatchToFail("greyed out");
}

// A lock on what she asks to be tapped tells the player that the tap will fail, where it goes through.
TEST_F(GuideWatchJourney, AStepWhoseLitControlLooksLockedFailsTheFrame)
{
    StartAtTheInventorysStep();
    InventoryButton().AddComponent<UI::SwitchOnLockUIItem>().SetLocked(true);
    ExpectTheWatchToFail("wears the locked look");
}

TEST_F(GuideWatchJourney, ATapOnTheLitControlThatDoesNotDoWhatSheAsksFailsTheFrame)
{
    StartAtTheInventorysStep();
    // The tap reaches the button through her light, and the button swallows it: the inventory never opens.
    InventoryButton().RequireComponent<PushButton>().OnClick.Clear();
    TapTheHighlight();
    ExpectTheWatchToFail("the tap does not do what she asks");
}

TEST_F(GuideWatchJourney, ABuildingLitAsTheBaseOpensTakesItsTapAtOnce)
{
    // Her step may show as the base's intro ends, a moment before the buildings take taps for their claims (random
    // play comes upon it after a restart): the player taps what she lights in that moment, and its controls open.
    BeforeFirstScene = [] {
        Testing::ProvideTutorialChapters(R"({"Watch": {"tutorialSteps": [
            {"stepID": "TownHall_01", "requiresHighlight": true, "highlightType": "BuildingType", "highlightID": "Council",
             "highlightSize": [300, 240], "cameraFocusHighlight": true, "arrowPosition": "Top",
             "showConditions": [{"Type": "ReturnedToBase"}],
             "completeConditions": [{"Type": "BuildingFloatingUIOpened"}]}]}})");
    };
    StartFrom("established");
    UntilStep("TownHall_01");
    Base::BuildingManager::Instance().CanClaimResources = false;
    TapTheHighlight();
    WaitUntil([] { return !UI::TutorialOverlayUI::IsShowingAnyStep(); }, "the hall's controls");
}

TEST_F(GuideWatchJourney, ACoverUnderHerOverTheLitControlTakesNoTapMeantForIt)
{
    // Her light spans the screen, so that its middle shows what lies under her there: a cover between her and the
    // bar, over the button.
    StartAtTheInventorysStep("[4000, 4000]");
    ScreenCanvas("Cover", UI::Layer::Tooltips).Child(Qel::Picture().Name("Blocker").Fill().BlocksPointer()).Spawn();
    ExpectTheCoverToTakeNoTapMeantForTheLit("Item_08", "it is covered by Cover/Blocker");
    Until("ItemGalleryPopup");
}

// The dark that the base fades in from after a fight (Kit::Cover) stands over every screen and bar, and under her:
// while it stands, a tap on her light reaches nothing under it, the lit control included, and once it has gone, the tap
// that she asks for is taken.
TEST_F(GuideWatchJourney, UnderACoverOverTheScreenHerLightTakesNoTapUntilTheCoverIsGone)
{
    StartAtTheInventorysStep();
    SceneObject& cover =
        ScreenCanvas("Cover", UI::Layer::Covers).Child(Kit::ScreenCover(Kit::Palette::Night.Shade)).Spawn();
    const Vec2 light = Highlight();
    for (int tap = 0; tap < 3; ++tap) {
        TapAt(light);
        Wait(0.5f);
    }
    EXPECT_FALSE(IsShown("ItemGalleryPopup")) << "a tap on her light under the cover opened the inventory";
    cover.Destroy();
    UntilStep("Item_08");
    TapTheHighlight();
    Until("ItemGalleryPopup");
}

TEST_F(GuideWatchJourney, AnotherBuildingsBubbleOverTheLitBuildingTakesNoTapMeantForIt)
{
    StartAtABuildingsStep(
        "Dungeon_01", "Dungeon", "[300, 240]",
        R"([{"Type": "ReturnedToBase"}, {"Type": "AnyPopupsOpen", "Value": "False", "Resetable": true}])");
    UntilStep("Dungeon_01");
    // A bubble's size, on the layer of the bubbles over the base, over the middle of the lit building: a tap reaches
    // the building round it, and the middle, where a player taps first, is the bubble's.
    constexpr float BubbleSize = 100;
    SceneObject& layer =
        ScreenCanvas("Cover", UI::Layer::Floating)
            .Child(Qel::Picture().Name("Bubble").Anchor(Align::Center).Size(BubbleSize, BubbleSize).BlocksPointer())
            .Spawn();
    RectTransform::Of(layer.GetChild(0))
        ->SetAnchoredPosition(
            Vec2{CanvasPositioningExtensions::ScreenToCanvasPosition(*layer.GetComponent<Canvas>(), Highlight())});
    Step();
    ExpectTheCoverToTakeNoTapMeantForTheLit("Dungeon_01", "Cover/Bubble over it takes the tap meant for it");
    Until("DungeonEnterButton");
}

TEST_F(GuideWatchJourney, ABuildingLitUnderAnUpgradeSheetWaitsForTheSheetToBeClosed)
{
    // The sheet is no popup, yet the map stands frozen under it, out of a finger's reach, and her tint would keep
    // the sheet's own close button from the player.
    StartAtABuildingsStep("Party_02", "TeamSelection", "[240, 300]", R"([{"Type": "ShowBuildingUpgradeUI"}])");
    Tap("Council");
    Tap("UpgradeButton");
    WaitUntil([] { return UI::TutorialOverlayUI::IsShowingStep("Party_02"); }, "the step");
    Wait(BeyondThePatience);
    Tap("SelectedBuildingUI/CloseButton");
    UntilStep("Party_02");
    TapTheHighlight();
    WaitUntil([] { return !UI::TutorialOverlayUI::IsShowingAnyStep(); }, "the watchtower's controls");
}

TEST_F(GuideWatchJourney, AStepThatLooksInVainWithNothingUnderWayToBringItFailsTheFrame)
{
    // She stands aside and says nothing while she looks, and no screen opens, no story is told and no fight goes on
    // that could bring what she looks for.
    StartAtTheInventorysStep("", "UI");
    ExpectTheWatchToFail("looks in vain");
}

TEST_F(GuideWatchJourney, AWayOnUnderAScreenToCloseOrAQuestionOverHerHoldsNobody)
{
    StartAtTheInventorysStep();
    // The question whether to quit stands over her, and takes the taps.
    Back();
    Until("GenericTwoButtonPopup/Button1");
    Wait(BeyondThePatience);
    Tap("GenericTwoButtonPopup/Button1");
    UntilGone("GenericTwoButtonPopup");
    // What she lights is gone while a screen stands over it: closing that brings it back.
    InventoryButton().SetActive(false);
    UI::InfoPopup::Create("reset.title", "reset.confirm");
    Until("InfoPopup");
    Wait(BeyondThePatience);
    InventoryButton().SetActive(true);
    Back();
    UntilGone("InfoPopup");
    Tap("InventoryButton");
    Until("ItemGalleryPopup");
}

TEST_F(GuideWatchJourney, AStepOverAScreenWithoutWhatItLightsWaitsAsideUntilTheScreenComesWithIt)
{
    // The party's fight, which the watchtower's own party screen lacks.
    BeforeFirstScene = [] {
        Testing::ProvideTutorialChapters(R"({"Watch": {"tutorialSteps": [
            {"stepID": "Core_17", "requiresHighlight": true, "highlightType": "UI", "arrowPosition": "Top",
             "showConditions": [{"Type": "TeamSelectOpened"}], "completeConditions": [{"Type": "MissionStarted"}]}]}})");
    };
    StartFrom("after_tutorial");
    OpenTheWatchtowersParty();
    Until("PartySelectionPopup");
    WaitUntil([] { return UI::TutorialOverlayUI::IsShowingStep("Core_17"); }, "the step");
    Wait(BeyondThePatience);
    // Left, the screen takes her target with it: she goes back to waiting for the party's screen to open again, and
    // the base leads on as without her.
    Back();
    UntilGone("PartySelectionPopup");
    Wait(BeyondThePatience);
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep());
    Tap("ExpeditionButton");
    Tap("ChaptersUI/Chapter_Chapter1");
    Tap("MissionBriefing/Start");
    UntilStep("Core_17");
    EXPECT_EQ(UI::TutorialOverlayUI::Find()->GetLitTarget()->GetName(), "StartFight");
    TapAt(Highlight());
    Until("CombatScene/Hud");
}

/// A step on the party's fight after one that leads nowhere: no earlier step opens a screen, so nothing can show the
/// way back to the party's screen.
void ProvideAFightStepWithNoWayToIt()
{
    Testing::ProvideTutorialChapters(R"({"Watch": {"tutorialSteps": [
        {"stepID": "Watch_01", "completeConditions": [{"Type": "None"}]},
        {"stepID": "Core_17", "requiresHighlight": true, "highlightType": "UI", "arrowPosition": "Top",
         "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Watch_01"}, {"Type": "TeamSelectOpened"}],
         "completeConditions": [{"Type": "MissionStarted"}]}]}})");
}

class GuideWatchOverThePartyJourney : public GuideWatchJourney {
protected:
    /// From the estate with these changes, the party's screen of the first mission, where the fight is greyed: the
    /// step finds nothing to light there. The player stays on it a while.
    void StayOnTheGreyedFight(std::string_view changes)
    {
        BeforeFirstScene = &ProvideAFightStepWithNoWayToIt;
        StartFrom("after_tutorial", changes);
        UntilTheBaseIsClear();
        Tap("ExpeditionButton");
        Tap("ChaptersUI/Chapter_Chapter1");
        Tap("MissionBriefing/Start");
        Until("PartySelectionPopup");
        WaitUntil([] { return UI::TutorialOverlayUI::IsShowingStep("Core_17"); }, "the step");
        // While the player stays on it, she is where the lesson is.
        Wait(BeyondThePatience);
        ASSERT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep()) << "she lights a greyed fight";
    }

    /// As StayOnTheGreyedFight, and then back to the base.
    void LeaveTheGreyedFight(std::string_view changes)
    {
        StayOnTheGreyedFight(changes);
        if (HasFatalFailure()) {
            return;
        }
        while (UI::PopupRoot::Instance().IsAnyShowing()) {
            Back();
            Wait(1);
        }
    }
};

// A party emptied before the lesson says nothing of a time to wait: once the player has left its screen, the lesson
// waits for a screen that she may never open again, and nothing leads there.
TEST_F(GuideWatchOverThePartyJourney, ALessonLeftWaitingForAScreenThatGaveNoReasonFailsTheFrameOnceThatScreenHasGone)
{
    LeaveTheGreyedFight(R"({"Party": []})");
    ExpectTheWatchToFail("waits for a screen that nothing points the way to", "Core_17");
}

// A fight greyed while a hero of the party heals, which the party's cards show with the time left, is a wait that
// ends by itself: the player in the base is held by nobody. Once the hero is well and sent home, the lesson waits on
// for no reason, and with no way back to the party's screen the frame fails.
TEST_F(GuideWatchOverThePartyJourney, AWaitThatThePartysScreenExplainsHoldsNobodyUntilItHasPassed)
{
    using namespace std::chrono_literals;
    LeaveTheGreyedFight(R"({"Heroes": {"pim": {"CurrentHealth": 0}}})");
    Wait(BeyondThePatience);
    Skip(TimeSpan(1h));
    Wait(2);
    // A tap on the infirmary sends home whoever is well, and opens its controls, which the back key closes.
    Tap("meadow_2_1/Hospital");
    ASSERT_FALSE(SaveData::Instance().ReadDataHero("pim")->IsHospitalized());
    Back();
    ExpectTheWatchToFail("waits for a screen that nothing points the way to", "Core_17");
}

// Healed in the infirmary or trained in the yard while the player was away, a hero of the party waits in bed or on
// the yard for the tap on Ready, which no time brings: once the player has left the greyed fight, the lesson must not
// wait on for it with nothing leading back.
TEST_F(GuideWatchOverThePartyJourney, AHeroHealedButNotSentHomeIsNoWaitThatPassesByItself)
{
    using namespace std::chrono_literals;
    LeaveTheGreyedFight(R"({"Heroes": {"pim": {"CurrentHealth": 0}}})");
    Skip(TimeSpan(1h));
    Wait(2);
    const auto pim = SaveData::Instance().ReadDataHero("pim");
    ASSERT_TRUE(pim->IsInHospital && !pim->IsDamaged()) << "pim is to wait in bed, healed";
    ExpectTheWatchToFail("waits for a screen that nothing points the way to", "Core_17");
}

// The player stays on the party's screen while a hero of the party heals in bed: once his card reads Ready, the step
// is back on that screen, with no new opening of it to hear, and she lights the Ready and then the fight.
TEST_F(GuideWatchOverThePartyJourney, TheStepComesBackOnceAHeroHealsWhileThePlayerStaysOnTheParty)
{
    using namespace std::chrono_literals;
    StayOnTheGreyedFight(R"({"Heroes": {"pim": {"CurrentHealth": 0}}})");
    Skip(TimeSpan(1h));
    const auto lights = [](std::string_view name) {
        const SceneObject* lit = UI::TutorialOverlayUI::Find()->GetLitTarget();
        return UI::TutorialOverlayUI::IsShowingStep("Core_17") && lit && lit->GetName() == name;
    };
    WaitUntil([&] { return lights("Busy"); }, "her light on pim's Ready");
    Wait(1);
    TapAt(Highlight());
    WaitUntil([&] { return lights("StartFight"); }, "her light on the fight");
    Wait(1);
    TapAt(Highlight());
    Until("CombatScene/Hud");
}

/// A step on the briefing's start after one that leads nowhere, over the briefing of a mission not reached yet, whose
/// start is greyed: it says why ("Win the fight before this one first"), and nothing but a win brings that mission.
class GuideWatchOverTheBriefingJourney : public GuideWatchJourney {
protected:
    void OpenTheBriefingOf(std::string_view missionId)
    {
        Missions::MissionManager& missions = Missions::MissionManager::Instance();
        UI::MissionBriefing::ShowMissionBriefing(
            {[](UI::MissionBriefing& briefing, std::shared_ptr<Missions::Mission> mission,
                std::shared_ptr<Missions::Chapter> chapter) {
                 briefing.Initialize(std::move(mission), std::move(chapter),
                                     Base::BuildingManager::Instance().GetTeamSelectionBuilding(), {});
             },
             missions.GetMissionById(missionId), missions.GetChapterByMissionID(missionId)});
    }

    /// The base, with the briefing's step of the first outing to come over the next briefing.
    void StartBeforeTheBriefingsStep()
    {
        BeforeFirstScene = [] {
            Testing::ProvideTutorialChapters(R"({"Watch": {"tutorialSteps": [
                {"stepID": "Watch_01", "completeConditions": [{"Type": "None"}]},
                {"stepID": "Core_14", "requiresHighlight": true, "highlightType": "UI", "arrowPosition": "Top",
                 "showConditions": [{"Type": "TutorialStepCompleted", "Value": "Watch_01"},
                                    {"Type": "UIShown", "Value": "Qel.UI.MissionBriefing"}],
                 "completeConditions": [{"Type": "TeamSelectOpened"}]}]}})");
        };
        StartFrom("after_tutorial");
        UntilTheBaseIsClear();
    }

    void StayOnTheGreyedStart()
    {
        StartBeforeTheBriefingsStep();
        OpenTheBriefingOf("01_05");
        Until("MissionBriefing");
        WaitUntil([] { return UI::TutorialOverlayUI::IsShowingStep("Core_14"); }, "the step");
        Wait(BeyondThePatience);
        ASSERT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep()) << "she lights a greyed start";
    }
};

// Once the player has left it, the lesson waits for a briefing that nothing leads back to, and the frame fails.
TEST_F(GuideWatchOverTheBriefingJourney, AGreyedStartIsNoWaitThatPassesByItself)
{
    StayOnTheGreyedStart();
    Back();
    UntilGone("MissionBriefing");
    ExpectTheWatchToFail("waits for a screen that nothing points the way to", "Core_14");
}

// The briefing, still open, is shown again for a mission that can start, as a marker's tap on the map does it: she
// lights its start.
TEST_F(GuideWatchOverTheBriefingJourney, TheStepComesBackOnceTheBriefingShowsAMissionThatCanStart)
{
    StayOnTheGreyedStart();
    OpenTheBriefingOf("01_03");
    WaitUntil([] { return UI::TutorialOverlayUI::IsShowingStep("Core_14"); }, "the step on the briefing of 01_03");
    Wait(1);
    EXPECT_EQ(UI::TutorialOverlayUI::Find()->GetLitTarget()->GetName(), "Start");
    TapAt(Highlight());
    Until("PartySelectionPopup");
}

// The briefing whose start she lights is shown again for a mission not reached yet, as a marker's tap on the map
// under it does: she does not go on lighting the start, greyed now, but looks for it again, and lights it once the
// briefing shows a mission that can start.
TEST_F(GuideWatchOverTheBriefingJourney, AStartGreyedUnderHerLightIsLookedForAgain)
{
    StartBeforeTheBriefingsStep();
    const auto lightsTheStart = [this](std::string_view mission) {
        OpenTheBriefingOf(mission);
        WaitUntil([] { return UI::TutorialOverlayUI::IsShowingStep("Core_14"); }, mission);
        Wait(1);
        ASSERT_EQ(UI::TutorialOverlayUI::Find()->GetLitTarget()->GetName(), "Start") << mission;
    };
    lightsTheStart("01_03");
    OpenTheBriefingOf("01_05");
    Wait(BeyondThePatience);
    ASSERT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep()) << "she lights a greyed start";
    lightsTheStart("01_03");
    TapAt(Highlight());
    Until("PartySelectionPopup");
}

/// How a hero of the party is kept from the fight until a tap on Ready brings him back.
enum class BackFrom { Infirmary, Yard };

class GuideLeadsToTheClaimJourney : public GuideWatchJourney, public testing::WithParamInterface<BackFrom> {};

// The party's fight is greyed while a hero waits for the tap on Ready on his card: she lights that Ready, and once he
// is back, the fight.
TEST_P(GuideLeadsToTheClaimJourney, ThePartysFightStepLightsTheReadyOfAHeroBackAndThenTheFight)
{
    using namespace std::chrono_literals;
    BeforeFirstScene = [] {
        Testing::ProvideTutorialChapters(R"({"Watch": {"tutorialSteps": [
            {"stepID": "Core_17", "requiresHighlight": true, "highlightType": "UI", "arrowPosition": "Top",
             "showConditions": [{"Type": "TeamSelectOpened"}], "completeConditions": [{"Type": "MissionStarted"}]}]}})");
    };
    const bool healed = GetParam() == BackFrom::Infirmary;
    StartFrom("after_tutorial", healed ? R"({"Heroes": {"pim": {"CurrentHealth": 0}}})" : "{}");
    UntilTheBaseIsClear();
    if (!healed) {
        Bus::Publish(Events::HeroAssignedToTraining{"pim", {}});
        ASSERT_TRUE(SaveData::Instance().ReadDataHero("pim")->IsInTraining);
    }
    Skip(TimeSpan(2h));
    Wait(2);
    const auto yard = Base::BuildingManager::GetTrainingBuilding();
    const auto pim = SaveData::Instance().ReadDataHero("pim");
    ASSERT_TRUE(healed ? pim->IsInHospital && !pim->IsDamaged()
                       : pim->IsInTraining && yard->IsUpgradeDone(yard->GetActionInformation(*pim)))
        << "pim is to wait for the tap on Ready";
    Tap("ExpeditionButton");
    Tap("ChaptersUI/Chapter_Chapter1");
    Tap("MissionBriefing/Start");
    UntilStep("Core_17");
    Wait(1);
    const SceneObject* lit = UI::TutorialOverlayUI::Find()->GetLitTarget();
    ASSERT_TRUE(lit) << "she lights nothing over the greyed fight";
    EXPECT_EQ(lit->GetName(), "Busy") << "she lights " << lit->GetPath();
    TapAt(Highlight());
    if (!healed) {
        Tap("HeroLeveledUpPopup/Continue");
    }
    EXPECT_FALSE(pim->IsHospitalized() || pim->IsInTraining) << "pim is not back";
    WaitUntil(
        [] {
            const SceneObject* now = UI::TutorialOverlayUI::Find()->GetLitTarget();
            return UI::TutorialOverlayUI::IsShowingStep("Core_17") && now && now->GetName() == "StartFight";
        },
        "her light on the fight");
    Wait(1);
    TapAt(Highlight());
    Until("CombatScene/Hud");
}

INSTANTIATE_TEST_SUITE_P(Watch, GuideLeadsToTheClaimJourney, testing::Values(BackFrom::Infirmary, BackFrom::Yard),
                         [](const testing::TestParamInfo<BackFrom>& info) {
                             return std::string(info.param == BackFrom::Infirmary ? "Infirmary" : "Yard");
                         });

TEST_F(GuideWatchJourney, AHeroLitFarDownTheListIsBroughtIntoViewForTheTapThatSheAsksFor)
{
    BeforeFirstScene = [] {
        Testing::ProvideTutorialChapters(R"({"Watch": {"tutorialSteps": [
            {"stepID": "AddHero_03", "requiresHighlight": true, "highlightType": "UI", "highlightID": "maelis",
             "arrowPosition": "Top", "showConditions": [{"Type": "TeamSelectOpened"}],
             "completeConditions": [{"Type": "HeroAddedToParty"}]}]}})");
    };
    // Five strong heroes more than the estate's seven fill the list past the narrower screen's edge, and the weakest,
    // whom she lights, sorts last.
    Launch.Size = {1024, 768};
    StartFrom("established", R"({"Heroes": {"garrick": {"Level": 20}, "kitt": {"Level": 20}, "aldous": {"Level": 20},
                                             "nyx": {"Level": 20}, "isaude": {"Level": 20}},
                                 "Party": ["brannoch"]})");
    OpenTheWatchtowersParty();
    UntilStep("AddHero_03");
    Wait(1);
    TapAt(Highlight());
    WaitUntil([] { return !UI::TutorialOverlayUI::IsShowingAnyStep(); }, "the hero to join");
    EXPECT_TRUE(Base::BuildingManager::Instance().GetTeamSelectionBuilding()->Contains("maelis"));
}

} // namespace
} // namespace Qel

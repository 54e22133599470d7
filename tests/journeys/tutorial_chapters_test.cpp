#include "drive/inspection.h"
#include "drive/paths.h"
#include "engine/render/display.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/world/camera.h"
#include "engine/world/hit_area.h"
#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/base/building_slot_type.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/district_manager.h"
#include "game/base/ui/building_ui.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/view/combat_scene_view.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/events/tutorial_events.h"
#include "game/gamedata/building_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/goals/goals_popup.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/chapter_visualization.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/tutorial/dialogue_ui.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_data.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/tooltips.h"
#include "services/local/local_services.h"
#include "support/guided_journey.h"

#include "foundation/format.h"

namespace Qel {
namespace {

using Base::BuildingManager;
using Base::BuildingType;
using Onboarding::TutorialManager;

/// A new player's first chapters, played from a fresh save by taps alone.
class TutorialChaptersJourney : public GuidedJourney {
protected:
    static UI::MissionBriefing* Briefing()
    {
        return UI::PopupRoot::Instance().TryGetPopupOfType<UI::MissionBriefing>();
    }
    /// The first fight of a save at its first battle, up to the guide's step on another target.
    void UntilTheFirstFightsOtherTarget(std::string_view changes = "{}")
    {
        StartFrom("first_fight", changes);
        Missions::MissionManager::Instance().StartMission("01_01");
        Until("CombatScene/Hud");
        UntilStepInFight("Combat_01");
        Tap("ActionBar/Basic/Button");
        UntilStepInFight("Combat_02");
    }
    bool IsNudged(const char* part, float rest);
    /// A tap at this point nudges her arrow and her words, which then come to rest again.
    void ExpectATapNudgesHer(Vec2 point, std::string_view where);
    /// The long press that the guide's look at an ailment asks for, and the way back from the fighter's moves.
    void HoldTheLitFighter()
    {
        PressAt(Highlight());
        Wait(1.2f);
        Release();
        Until("CombatantInfoUI/Abilities");
        Back();
        UntilGone("CombatantInfoUI");
    }
    /// Held by a finger that rests on it, the briefing's reward tile says what it is, although the guide's overlay
    /// takes the taps everywhere but on what she lights. Returns once the finger is up.
    void ExpectAHeldRewardToSayWhatItIs(int tile)
    {
        ASSERT_TRUE(Briefing());
        ASSERT_TRUE(UI::TutorialOverlayUI::Find()->HoldsTheScreen()) << "the guide takes the taps";
        const auto tiles = Find("MissionBriefing/Rewards").GetComponentsInChildren<UI::RewardItemUISmall>();
        ASSERT_GT(static_cast<int>(tiles.size()), tile);
        PressAt(RectTransform::Of(tiles[static_cast<std::size_t>(tile)]->GetObject())->GetScreenRect().Center());
        Wait(0.5f);
        EXPECT_TRUE(Briefing()->Tooltip->Canvas->IsActive()) << "a held tile under the guide says what it is";
        // Drawn over her words and her tint, where it may meet them.
        const std::vector<UiElement> elements = Ui::GetElements();
        const auto depth = [&elements](const SceneObject& object) {
            return std::ranges::find(elements, &object,
                                     [](const UiElement& element) { return &element.Box->GetObject(); }) -
                   elements.begin();
        };
        EXPECT_GT(depth(Briefing()->Tooltip->Canvas->GetObject()), depth(Find("TutorialOverlay/Bubble")))
            << "the tooltip stands in front of the guide";
        Release();
        Wait(0.2f);
        if (Briefing()) {
            EXPECT_FALSE(Briefing()->Tooltip->Canvas->IsActive()) << "its tooltip goes with the finger";
        }
    }
    /// The held tile's note speaks of the sets split by the word between them, further along the row: under her tint
    /// the row's arrow still pages to it, and that is no tap on what she lights.
    void ExpectTheRowToPageToTheWordBetweenTheSets()
    {
        const Rect row = ScreenRectOf("MissionBriefing/Rewards");
        const auto inSight = [this, &row] {
            const Rect word = ScreenRectOf("MissionBriefing/Rewards/OrdinarySetsApart");
            return word.Intersection(row) == word;
        };
        ASSERT_FALSE(inSight()) << "the word between the sets lies further along";
        for (int page = 0; page < 4 && !inSight(); ++page) {
            Tap("MissionBriefing/Rewards/MoreAfter");
            Wait(1);
        }
        EXPECT_TRUE(inSight()) << "the arrow pages the row under her tint";
        EXPECT_TRUE(UI::TutorialOverlayUI::IsShowingStep("Core_14")) << "paging is no tap on what she lights";
        Shot("tutorial_core_briefing_paged");
    }
    Combat::CombatManager& Fight() const
    {
        return *Find("CombatScene").RequireComponent<Combat::CombatManagerSpawner>().CombatManager;
    }
    /// A fight that the tutorial no longer leads, played with basic attacks to its win.
    void PlayOn()
    {
        for (float waited = 0; !IsShown("WinScreen/Claim"); waited += 0.25f) {
            ASSERT_LT(waited, 180) << "the fight does not end";
            ASSERT_FALSE(IsShown("LoseScreen")) << "the fight is lost";
            if (CanTap("DialogueScreen/Skip")) {
                Tap("DialogueScreen/Skip");
            } else if (CanTap("ActionBar/Basic/Button")) {
                Tap("ActionBar/Basic/Button");
            } else if (CanTap("WinScreen/Next")) {
                Tap("WinScreen/Next");
            }
            Wait(0.25f);
        }
    }
    /// Closes whatever the return from a fight opened, with a look at the council's step on the way: it must wait
    /// for the base, where the council can be reached.
    void HomeFromTheMap()
    {
        for (float waited = 0; UI::PopupRoot::Instance().IsAnyShowing(); waited += 0.5f) {
            ASSERT_LT(waited, 30) << "no way home from the map";
            ASSERT_FALSE(UI::TutorialOverlayUI::IsShowingStep("TownHall_01")) << "the council is out of reach";
            for (const char* way : {"DialogueScreen/Skip", "MissionBriefing/CloseButton", "NavigationBackButton",
                                    "PlayerLevelUpPopup/Continue"}) {
                if (CanTap(way)) {
                    Tap(way);
                    break;
                }
            }
            Wait(0.5f);
        }
    }
    /// The first fight, led move by move: each kind of move, another target, and a look at a fighter. `ails`: the
    /// special move that the lesson asks for leaves an ailment to look at, as the archer's pinning shot does; the
    /// bear's roar strengthens him instead, and the guide goes on to the ultimate.
    void FightTheFirstFight(bool ails)
    {
        UntilStepInFight("Combat_01");
        EXPECT_FALSE(CanTap("ActionBar/Special/Button"));
        Tap("ActionBar/Basic/Button");
        UntilStepInFight("Combat_02");
        Shot("tutorial_combat_other_target");
        EXPECT_FALSE(CanTap("ActionBar/Basic/Button")) << "a target first";
        TapAt(Highlight());
        UntilStepInFight("Combat_03");
        EXPECT_FALSE(CanTap("ActionBar/Basic/Button"));
        Tap("ActionBar/Special/Button");
        if (ails) {
            UntilStepInFight("CombatInfo_01");
            // Three lines of words at 16:9, with fighters and their bars across the screen.
            ExpectTheGuideClearOf({"Hero1", "Enemy1", "Enemy2", "WavePanel", "ActionBar"});
            Shot("tutorial_combat_info");
            PressAt(Highlight());
            Wait(1.2f);
            Release();
            Until("CombatantInfoUI/Abilities");
            EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep());
            Back();
            UntilGone("CombatantInfoUI");
        }
        UntilStepInFight("Combat_04");
        Shot("tutorial_combat_ultimate");
        EXPECT_FALSE(CanTap("ActionBar/Basic/Button"));
        Tap("ActionBar/Ultimate/Button");
        UntilStepInFight("Combat_05");
        Tap("ActionBar/Basic/Button");
        WaitUntil([] { return Completed("FirstCombat"); }, "the first fight's chapter");
        // The rest of the fight is the player's own.
        PlayOn();
    }
    std::string WatchtowerCard()
    {
        for (int card = 1; IsShown(Format("BuildingCard#{0}", card)); ++card) {
            if (TextOf(Format("BuildingCard#{0}", card)).find("Watchtower") != std::string::npos) {
                return Format("BuildingCard#{0}/Build", card);
            }
        }
        ADD_FAILURE() << "no watchtower in the build list";
        return "BuildingCard#1/Build";
    }
    static std::string FreeSmallSlot()
    {
        const auto slot =
            Base::DistrictManager::Instance().GetEmptyBuildingSlotForTutorial(Base::BuildingSlotType::Small);
        return slot ? std::string(slot->SaveId) : std::string();
    }
    /// The share of the thing's rectangle under this part of the guide. A box holds some room round what it shows, so
    /// a sliver of its edge is let be.
    float HiddenShare(std::string_view part, const Rect& thing) const
    {
        const Rect under = RectTransform::Of(Find(part))->GetScreenRect().Intersection(thing);
        return under.Width * under.Height / (thing.Width * thing.Height);
    }
    static constexpr float Sliver = 0.1f;
    /// Fails where the guide's picture or her words stand over one of these, named or fighters.
    void ExpectTheGuideClearOf(std::initializer_list<std::string_view> names)
    {
        // Her place is judged again once what came in with the step has come to rest.
        Wait(1);
        const Camera* camera = Camera::Main();
        for (const std::string_view name : names) {
            const SceneObject& thing = Find(name);
            const auto* area = thing.GetComponent<HitArea>();
            const Rect bounds =
                area && camera ? area->GetScreenBounds(camera->GetView()) : RectTransform::Of(thing)->GetScreenRect();
            for (const char* part : {"TutorialOverlay/Guide", "TutorialOverlay/Bubble"}) {
                EXPECT_LT(HiddenShare(part, bounds), Sliver) << part << " over " << name;
            }
        }
    }
    static std::shared_ptr<Base::BaseBuilding> Watchtower()
    {
        return BuildingManager::GetFirstBuildingOfType(BuildingType::TeamSelection);
    }
    /// A new player, through the welcome to the step that points at the build button.
    void StartUntilTheBuildButton()
    {
        Start();
        UntilBase();
        UntilStep("Core_01");
        TapOn();
        UntilStep("Core_02");
        TapOn();
        UntilStep("Core_05");
    }
    /// Up to the point where the watchtower stands as a site whose skip is free.
    void PlaceTheWatchtower()
    {
        UntilStep("Core_01");
        Shot("tutorial_core_welcome");
        TapOn();
        UntilStep("Core_02");
        TapOn();
        UntilStep("Core_05");
        EXPECT_FALSE(CanTap("SettingsButton"));
        Tap("BuildButton");
        UntilStep("Core_06");
        ExpectTheCardsReadableBeside();
        Shot("tutorial_core_watchtower_card");
        const std::string card = WatchtowerCard();
        EXPECT_FALSE(CanTap(card == "BuildingCard#1/Build" ? "BuildingCard#2/Build" : "BuildingCard#1/Build"));
        Tap(card);
        UntilStep("Core_07");
        Wait(0.5f);
        Shot("tutorial_core_free_plot");
        const std::string slot = FreeSmallSlot();
        ASSERT_FALSE(slot.empty());
        Tap(slot);
        UntilStep("Core_08");
        Shot("tutorial_core_free_skip");
        ASSERT_TRUE(Watchtower());
        EXPECT_FALSE(Watchtower()->Constructed.Get());
        EXPECT_FALSE(CanTap("CancelButton"));
    }
    /// From the base's expedition button into the first fight.
    void SetOut()
    {
        UntilStep("Core_09");
        Tap("ExpeditionButton");
        UntilStep("Core_14");
        // The briefing fills a 16:9 screen but for its sides.
        ExpectTheGuideClearOf({"MissionBriefing/Stars", "MissionBriefing/Rewards", "MissionBriefing/Enemies",
                               "MissionBriefing/AutoWin", "MissionBriefing/Start", "MissionBriefing/Ribbon/Title"});
        Shot("tutorial_core_briefing");
        ExpectAHeldRewardToSayWhatItIs(0);
        EXPECT_TRUE(UI::TutorialOverlayUI::IsShowingStep("Core_14")) << "a look is no tap on what she lights";
        ExpectTheRowToPageToTheWordBetweenTheSets();
        Tap("MissionBriefing/Start");
        UntilStep("Core_16");
        Shot("tutorial_core_party");
        Tap("HeroList/roadronin");
        UntilStep("Core_17");
        Tap("StartFight");
        Until("CombatScene/Hud");
        WaitUntil([] { return Completed("Expedition"); }, "the expedition's chapter");
    }
};

// The guide's free finish uploads at once; what the finished tower earns goes up in that same upload, so that a game
// killed a moment later, long before the half-minute upload, keeps the tower with its experience.
TEST_F(TutorialChaptersJourney, AFinishedSiteKeepsItsExperienceThroughAKillAMomentLater)
{
    Start();
    UntilBase();
    PlaceTheWatchtower();
    const int before = PlayerLevelManager::Instance().GetExperience();
    Tap("SkipPremiumButton");
    WaitUntil([] { return Watchtower()->Constructed.Get(); }, "the finished watchtower");
    const int paid = PlayerLevelManager::Instance().GetExperience();
    EXPECT_EQ(paid - before, Watchtower()->Data->ExperienceAwarded) << "paid with the finish";
    Wait(2);
    Kill();
    Start();
    UntilBase();
    ASSERT_TRUE(Watchtower() && Watchtower()->Constructed.Get());
    EXPECT_EQ(PlayerLevelManager::Instance().GetExperience(), paid) << "the finished site's experience was lost";
}

TEST_F(TutorialChaptersJourney, ANewPlayerIsLedFromTheWatchtowerThroughTheFirstFightToTheCouncil)
{
    Start();
    UntilBase();
    PlaceTheWatchtower();
    const int gems = CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Premium);
    Tap("SkipPremiumButton");
    WaitUntil([] { return Completed("Core"); }, "the watchtower chapter");
    EXPECT_TRUE(Watchtower()->Constructed.Get());
    EXPECT_EQ(CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Premium), gems);

    SetOut();
    FightTheFirstFight(true);
    Shot("tutorial_first_win");
    Tap("WinScreen/Claim");

    // The map opens on the next mission, where a hero waits to be rescued, once the story of the homecoming is told:
    // the briefing and the guide's word on it wait for its end.
    Until("MissionsPopup/Map");
    Until("DialogueScreen/Skip");
    EXPECT_FALSE(IsShown("MissionBriefing"));
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingStep("Rescue_03"));
    SkipDialogues();
    UntilStep("Rescue_03");
    Shot("tutorial_rescue_hero");
    // She speaks of the hero on the first tile; held, it tells of him, and the finger's lifting goes on as any tap.
    ExpectAHeldRewardToSayWhatItIs(0);
    WaitUntil([] { return !UI::TutorialOverlayUI::IsShowingStep("Rescue_03"); }, "the step after a held tile");
    ASSERT_TRUE(Briefing());
    EXPECT_EQ(Briefing()->GetMission()->GetId(), "01_02");
    UntilStep("Rescue_05");
    Shot("tutorial_rescue_choose_party");
    Tap("MissionBriefing/Start");
    UntilStep("Rescue_04");
    Tap("StartFight");
    Until("CombatScene/Hud");
    WaitUntil([] { return Completed("Rescue"); }, "the rescue's chapter");
    PlayOn();
    Tap("WinScreen/Claim");

    // "01_02" opens the chapter gallery, and on it the map of the third mission, which takes the rescued hero along.
    Until("ChaptersUI");
    EXPECT_TRUE(Hero::HeroManager::Instance().HasHero("pim")) << "the rescued hero joins";
    // The rescue's rewards reach the second level, whose celebration comes first, then the story of the homecoming,
    // and only then the next briefing, with her word on it.
    Until("PlayerLevelUpPopup");
    Wait(0.5f);
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingStep("AddHero_01"));
    Shot("tutorial_add_hero_level_up");
    CloseTheLevelUp();
    UntilStep("AddHero_01");
    ASSERT_TRUE(Briefing());
    EXPECT_EQ(Briefing()->GetMission()->GetId(), "01_03");
    Tap("MissionBriefing/Start");
    UntilStep("AddHero_02");
    TapOn();
    UntilStep("AddHero_03");
    Shot("tutorial_add_hero");
    Tap("HeroList/pim");
    WaitUntil([] { return Completed("AddHero"); }, "the second hero's chapter");
    HomeFromTheMap();
    UntilStep("TownHall_01");
    Shot("tutorial_town_hall_council");
    Tap("Council");
    UntilStep("TownHall_02");
    // The upgrade that she leads to is free, so the control that she lights wears no lock, though the materials would
    // not pay for it; and the player reads her words long enough for the watch over her to see what she lights.
    EXPECT_FALSE(IsShown("BuildingSelectedFloatingUI/UpgradeButton/Lock")) << "a lock on the hall's free upgrade";
    Wait(4);
    Tap("BuildingSelectedFloatingUI/UpgradeButton");
    UntilStep("TownHall_03");
    Shot("tutorial_town_hall_free_upgrade");
    // She lights what the next level unlocks as it shows on the sheet: neither the reach of the arrow at the row's end,
    // past the sheet, nor the buttons under it, which her next step is about.
    const Rect lit = ScreenRectOf("TutorialOverlay/Highlight/Cutout");
    EXPECT_EQ(lit.Intersection(ScreenRectOf("SelectedBuildingUI/Sheet")), lit) << "the light spills off the sheet";
    for (const char* button : {"SelectedBuildingUI/Upgrade", "SelectedBuildingUI/UpgradePremium"}) {
        EXPECT_FALSE(lit.Overlaps(ScreenRectOf(button))) << "the light lies over " << button;
    }
    EXPECT_THAT(TextOf("TutorialOverlay/Words"), testing::HasSubstr(TextOf("SelectedBuildingUI/Title")))
        << "the guide calls the building by the name over its page";
    TapOn();
    UntilStep("TownHall_04");
    Wait(1);
    Shot("tutorial_town_hall_finish_now");
    EXPECT_FALSE(ScreenRectOf("TutorialOverlay/Arrow").Overlaps(ScreenRectOf("UpgradePremium/NoWaiting")))
        << "the arrow hides the caption under the button";
    EXPECT_FALSE(CanTap("SelectedBuildingUI/Upgrade"));
    const int gemsWon = CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Premium);
    EXPECT_GT(gemsWon, gems) << "the first win pays some gems";
    Tap("UpgradePremium");
    WaitUntil([] { return Completed("TownHall"); }, "the council chapter");
    EXPECT_EQ(BuildingManager::Instance().GetUnlockedCouncilLevel(), 1);
    // The upgrade takes no gems (the level it brings may give some).
    EXPECT_GE(CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Premium), gemsWon);

    Restart();
    UntilBase();
    Wait(1);
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep());
}

/// How the first fight cuts a step of its lesson short: the special move fells the foe that it would have ailed, so
/// that no fighter bears an ailment to look at; the basic attack fells one of the two foes, so that there is no other
/// to choose; the ultimate's blow wins the fight before the last step; or the party's one hero, the bear, has an
/// ultimate that the level still locks and a special move that strengthens him rather than ails a foe.
enum class CutShort { AilingFoeFelled, OneFoeLeft, WonBeforeTheLastStep, UltimateLocked };

class FirstFightCutShortJourney : public TutorialChaptersJourney, public testing::WithParamInterface<CutShort> {
protected:
    void LeaveTheTargetABreath() const { Fight().TargetCharacter->Combatant->SetHealth(1); }
};

// The guide passes what the fight can no longer give and goes on with the rest of the lesson, and the guide's next
// chapter follows the fight as it does after a whole lesson.
TEST_P(FirstFightCutShortJourney, TheGuidePassesWhatTheFightCanNoLongerGiveAndGoesOn)
{
    // The archer alone, as a new player fights it: her special move strikes before it ails. The bear's ultimate waits
    // for a later level, and his special move is a roar that strengthens him.
    StartFrom("first_fight",
              GetParam() == CutShort::UltimateLocked ? R"({"Party": ["breacher"]})" : R"({"Party": ["roadronin"]})");
    Missions::MissionManager::Instance().StartMission("01_01");
    Until("CombatScene/Hud");
    UntilStepInFight("Combat_01");
    if (GetParam() == CutShort::OneFoeLeft) {
        LeaveTheTargetABreath();
    }
    Tap("ActionBar/Basic/Button");
    if (GetParam() != CutShort::OneFoeLeft) {
        UntilStepInFight("Combat_02");
        TapAt(Highlight());
    }
    UntilStepInFight("Combat_03");
    if (GetParam() == CutShort::AilingFoeFelled) {
        LeaveTheTargetABreath();
    }
    const Ref<Combat::CombatCharacter> struck = Fight().TargetCharacter;
    Tap("ActionBar/Special/Button");
    if (GetParam() == CutShort::AilingFoeFelled || GetParam() == CutShort::UltimateLocked) {
        // Nothing ails anyone: the felled foe took no ailment, and the bear's roar strengthens him.
        UntilStepInFight(GetParam() == CutShort::UltimateLocked ? "Combat_05" : "Combat_04");
        EXPECT_TRUE(GetParam() == CutShort::UltimateLocked || !struck->IsAlive());
        for (const Ref<Combat::CombatCharacter>& fighter : Fight().GetCharacters()) {
            EXPECT_TRUE(!fighter->IsInUse() || !fighter->HasBadStatusEffect()) << "an ailment to look at";
        }
    } else {
        UntilStepInFight("CombatInfo_01");
        HoldTheLitFighter();
    }
    if (GetParam() != CutShort::UltimateLocked) {
        UntilStepInFight("Combat_04");
        Tap("ActionBar/Ultimate/Button");
    }
    if (GetParam() == CutShort::WonBeforeTheLastStep) {
        Fight().ShowWin();
    } else {
        UntilStepInFight("Combat_05");
        Tap("ActionBar/Basic/Button");
        WaitUntil([] { return Completed("FirstCombat"); }, "the first fight's chapter");
    }
    PlayOn();
    Tap("WinScreen/Claim");
    Until("MissionsPopup/Map");
    EXPECT_TRUE(Completed("FirstCombat"));
    // The win reaches the second level: its celebration first, then the story, then the briefing with her step.
    CloseTheLevelUp();
    UntilStepInFight("Rescue_03");
}

std::string NameOf(const testing::TestParamInfo<CutShort>& cut)
{
    constexpr std::array names{"AilingFoeFelled", "OneFoeLeft", "WonBeforeTheLastStep", "UltimateLocked"};
    return names[static_cast<std::size_t>(cut.param)];
}

INSTANTIATE_TEST_SUITE_P(Lessons, FirstFightCutShortJourney,
                         testing::Values(CutShort::AilingFoeFelled, CutShort::OneFoeLeft,
                                         CutShort::WonBeforeTheLastStep, CutShort::UltimateLocked),
                         NameOf);

// In the party of three the special move that the lesson asks for is the bear's roar, which strengthens him. Her words
// on what has taken hold of a fighter wait for an ailment: the roar alone lets the lesson go on to the ultimate, and
// an ailment that takes hold of a foe while the bear is strengthened lights that foe, not him.
class FirstFightsRoarJourney : public TutorialChaptersJourney, public testing::WithParamInterface<bool> {};

TEST_P(FirstFightsRoarJourney, TheLookAtAnAilmentLightsOnlyAFighterThatOneHasTakenHoldOf)
{
    const bool poisoned = GetParam();
    UntilTheFirstFightsOtherTarget();
    TapAt(Highlight());
    UntilStepInFight("Combat_03");
    const Ref<Combat::CombatCharacter> bear = Fight().ActiveCharacter;
    ASSERT_EQ(bear->Combatant->GetId(), "breacher");
    Tap("ActionBar/Special/Button");
    WaitUntil([&bear] { return !bear->ActiveStatuses.empty(); }, "the bear's roar");
    ASSERT_FALSE(bear->HasBadStatusEffect());
    if (!poisoned) {
        bool spoke = false;
        WaitUntil(
            [&spoke] {
                spoke = spoke || UI::TutorialOverlayUI::IsShowingStep("CombatInfo_01");
                return UI::TutorialOverlayUI::IsShowingStep("Combat_04");
            },
            "the ultimate's step");
        EXPECT_FALSE(spoke) << "her words on an ailment over the roar";
        return;
    }
    const auto fighters = Fight().GetCharacters();
    const auto foe = std::ranges::find_if(
        fighters, [](const Ref<Combat::CombatCharacter>& f) { return f->IsInUse() && !f->IsPlayer && f->IsAlive(); });
    ASSERT_NE(foe, fighters.end());
    (*foe)->AddStatus("status.poison", false, 1, "test");
    UntilStepInFight("CombatInfo_01");
    Wait(0.5f);
    EXPECT_EQ(UI::TutorialOverlayUI::Find()->GetLitTarget(), &(*foe)->GetObject()) << "the poisoned foe lit";
    HoldTheLitFighter();
    UntilStepInFight("Combat_04");
}

INSTANTIATE_TEST_SUITE_P(Lessons, FirstFightsRoarJourney, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& poisoned) {
                             return poisoned.param ? "ThenAFoePoisoned" : "Alone";
                         });

/// Whether her arrow or her words, of this width at rest, spring out within a second and a half: what a tap that her
/// step swallows does to them.
bool TutorialChaptersJourney::IsNudged(const char* part, float rest)
{
    for (int frame = 0; frame < 45; ++frame) {
        if (ScreenRectOf(part).Width > rest * 1.02f) {
            return true;
        }
        Step();
    }
    return false;
}

void TutorialChaptersJourney::ExpectATapNudgesHer(Vec2 point, std::string_view where)
{
    const float arrow = ScreenRectOf("TutorialOverlay/Arrow").Width;
    const float words = ScreenRectOf("TutorialOverlay/Bubble").Width;
    TapAt(point);
    EXPECT_TRUE(IsNudged("TutorialOverlay/Arrow", arrow)) << "her arrow after a tap " << where;
    EXPECT_TRUE(IsNudged("TutorialOverlay/Bubble", words)) << "her words after a tap " << where;
    Wait(1);
    EXPECT_NEAR(ScreenRectOf("TutorialOverlay/Arrow").Width, arrow, 0.5f) << "her arrow at rest again";
}

// A tap that her step swallows says so: on her tint, such as on the base beside the Build that she lights, her arrow
// and her words spring out and back, and her step stands. A press held there, as to read a tooltip, is no tap.
TEST_F(TutorialChaptersJourney, ATapOnHerTintNudgesHerArrowAndHerWords)
{
    StartUntilTheBuildButton();
    Wait(1);
    ExpectATapNudgesHer(Display::Instance().GetSize() / 2.0f, "on the base under her tint");
    EXPECT_TRUE(UI::TutorialOverlayUI::IsShowingStep("Core_05"));
    const float rest = ScreenRectOf("TutorialOverlay/Arrow").Width;
    PressAt(Display::Instance().GetSize() / 2.0f);
    Wait(1);
    Release();
    EXPECT_FALSE(IsNudged("TutorialOverlay/Arrow", rest)) << "her arrow after a press held on her tint";
    TapTheArrowsTip();
    UntilStep("Core_06");
}

// So does a tap on what she lights that does nothing: the fighter whom she asks to be held, tapped and let go at once.
// The hold that she asks for still goes on.
TEST_F(TutorialChaptersJourney, APlainTapOnTheFighterSheAsksToBeHeldNudgesHer)
{
    // The archer alone, whose special move ails its foe.
    UntilTheFirstFightsOtherTarget(R"({"Party": ["roadronin"]})");
    TapAt(Highlight());
    UntilStepInFight("Combat_03");
    Tap("ActionBar/Special/Button");
    UntilStepInFight("CombatInfo_01");
    Wait(1);
    ExpectATapNudgesHer(Highlight(), "on the fighter whom she asks to be held");
    EXPECT_TRUE(UI::TutorialOverlayUI::IsShowingStep("CombatInfo_01"));
    HoldTheLitFighter();
    UntilStepInFight("Combat_04");
}

TEST_F(TutorialChaptersJourney, TheWatchtowersCardStandsWholeInTheGrownBuildListOfASquarerScreen)
{
    Launch.Size = {1024, 768};
    StartUntilTheBuildButton();
    Tap("BuildButton");
    UntilStep("Core_06");
    ExpectTheCardsReadableBeside();
    Shot("tutorial_core_watchtower_card_square");
    // The guide holds the list still, so the card that she points at must lie wholly in sight.
    const std::string card = WatchtowerCard();
    const Rect shown = RectTransform::Of(Find(card.substr(0, card.find('/'))))->GetScreenRect();
    const Rect list = RectTransform::Of(Find("BuildList"))->GetScreenRect();
    EXPECT_GE(shown.X, list.X);
    EXPECT_LE(shown.Max().x, list.Max().x);
    Tap(card);
    UntilStep("Core_07");
}

// Another card than the watchtower's, taken in the moment before the guide covers the list, closes the list: what she
// would light is nowhere to be found. She stands aside while the player places that building or gives it up, rather
// than hold every tap with nothing lit, and lights the watchtower's card once the list is back.
TEST_F(TutorialChaptersJourney, ACardTakenBeforeTheGuideCoversTheListLeavesTheWayOpen)
{
    StartUntilTheBuildButton();
    Tap("BuildButton");
    UntilStep("Core_06");
    const std::string watchtower = WatchtowerCard();
    const std::string other = watchtower == "BuildingCard#1/Build" ? "BuildingCard#2" : "BuildingCard#1";
    Find(other).RequireComponent<UI::BuildingSelectionItemUI>().BuildClicked();
    Until("PlaceBuildingUI/StopBuilding");
    // Longer than a journey lets her hold the screen with nothing lit.
    Wait(5);
    Tap("PlaceBuildingUI/StopBuilding");
    UntilGone("PlaceBuildingUI/StopBuilding");
    Tap("BuildButton");
    UntilStep("Core_06");
    Until("BuildingCard");
    Wait(1);
    Tap(WatchtowerCard());
    UntilStep("Core_07");
}

TEST_F(TutorialChaptersJourney, TheFirstSitesButtonsStandRoundItRatherThanOverTheCouncilBeside)
{
    Start();
    UntilBase();
    PlaceTheWatchtower();
    Wait(1);
    // The camera stays where the welcome left it, farther off than a tap on a building brings it.
    std::vector<std::string> buttons;
    std::vector<Vec2> centres;
    for (const std::string button : {"SkipPremiumButton", "CancelButton", "AdSkipButton", "AdUnavailableButton"}) {
        if (IsShown("BuildingSelectedFloatingUI/" + button)) {
            buttons.push_back(button);
            centres.push_back(ScreenRectOf("BuildingSelectedFloatingUI/" + button).Center());
        }
    }
    ASSERT_FALSE(buttons.empty());
    // What of the base lies under each button, with the buttons and the guide taken away.
    Find("BuildingSelectedFloatingUI").SetActive(false);
    const auto under = PointerRouter::Instance().FindControlsAndWordsAt(centres, &Find("TutorialOverlay"));
    const SceneObject& council = Find("Council");
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        EXPECT_FALSE(under[index].Object && under[index].Object->IsWithin(council))
            << buttons[index] << " over the council";
    }
}

TEST_F(TutorialChaptersJourney, APartyLeftForTheBaseIsLedBackToStepByStepWithEachStepCountedOnce)
{
    Start();
    UntilBase();
    // Each step's end is announced once, as it is counted once: a later step or a fight's wave that listens for it
    // hears it once.
    DisposableGroup listening;
    std::vector<std::string> announced;
    Bus::Subscribe<Events::TutorialStepCompleted>(
        listening, [&announced](const Events::TutorialStepCompleted& done) { announced.push_back(done.TutorialID); });
    PlaceTheWatchtower();
    Tap("SkipPremiumButton");
    WaitUntil([] { return Completed("Core"); }, "the watchtower chapter");
    UntilStep("Core_09");
    Tap("ExpeditionButton");
    UntilStep("Core_14");
    Tap("MissionBriefing/Start");
    UntilStep("Core_16");
    Tap("HeroList/roadronin");
    UntilStep("Core_17");
    // Back from the party to the base: she leads back through the base's button and the briefing.
    for (int back = 0; back < 4 && UI::PopupRoot::Instance().IsAnyShowing(); ++back) {
        UI::PopupRoot::Instance().GoBack();
        Wait(1);
    }
    ASSERT_FALSE(UI::PopupRoot::Instance().IsAnyShowing());
    UntilStep("Core_09");
    Tap("ExpeditionButton");
    UntilStep("Core_14");
    Tap("MissionBriefing/Start");
    UntilStep("Core_17");
    Tap("StartFight");
    WaitUntil([] { return Completed("Expedition"); }, "the expedition's chapter");

    std::vector<int> counted;
    for (const Json& report : Services::LocalServices::Instance().Events.Find("Tutorial")) {
        counted.push_back(report["step"].AsInt());
    }
    for (const Onboarding::TutorialStepData& step :
         Onboarding::TutorialDataObject::Instance().Chapters["Expedition"].TutorialSteps) {
        EXPECT_EQ(std::ranges::count(counted, step.AnalyticsID), 1) << step.StepID << " in " << WriteJson(counted);
        EXPECT_EQ(std::ranges::count(announced, step.StepID), 1) << step.StepID << " in " << WriteJson(announced);
    }
}

TEST_F(TutorialChaptersJourney, ARestartInTheMiddleOfAChapterPicksItUpWithNothingLost)
{
    // Before the site stands, the chapter starts over.
    StartUntilTheBuildButton();
    Tap("BuildButton");
    UntilStep("Core_06");
    Restart();
    UntilBase();
    PlaceTheWatchtower();

    // With the site standing, the chapter is as good as done: the restart finishes the watchtower.
    Restart();
    UntilBase();
    WaitUntil([] { return Completed("Core"); }, "the watchtower chapter");
    EXPECT_TRUE(Watchtower()->Constructed.Get());

    // Before the party sets out, the expedition starts over from the base.
    UntilStep("Core_09");
    Tap("ExpeditionButton");
    UntilStep("Core_14");
    Restart();
    UntilBase();
    SetOut();

    // A fight left halfway brings the party home, where the council's chapter starts; in its middle, it starts over.
    UntilStepInFight("Combat_01");
    const auto toTheCouncilsUpgrade = [this] {
        Restart();
        UntilBase();
        UntilStep("TownHall_01");
        Tap("Council");
        UntilStep("TownHall_02");
        Tap("BuildingSelectedFloatingUI/UpgradeButton");
        UntilStep("TownHall_03");
    };
    toTheCouncilsUpgrade();
    toTheCouncilsUpgrade();
    TapOn();
    UntilStep("TownHall_04");
    Tap("UpgradePremium");
    WaitUntil([] { return Completed("TownHall"); }, "the council chapter");
}

// The game closed on the briefing after the rescue, where the guide asks for the rescued hero to come along, and
// opened again: in the base she points at the map, which opens on the chapter where the story stands and on the
// briefing that her lesson waits for, rather than on the gallery.
TEST_F(TutorialChaptersJourney, AGameClosedOnTheBriefingAfterTheRescueIsLedBackToItFromTheBase)
{
    StartFrom("first_fight", R"({"Missions": {"01_01": 3, "01_02": 3},
                                 "Strings": {"UnlockedFeatures": [0, 1, 2, 4],
                                             "CompletedChapters": ["Core", "Expedition", "TownHall", "FirstCombat",
                                                                   "Retry", "Rescue"],
                                             "StartedTutorialsList": ["AddHero_01"]}})");
    UntilBase();
    // The level that the two wins brought is celebrated first.
    Tap("PlayerLevelUpPopup/Continue");
    UntilStep("AddHero_04");
    EXPECT_EQ(UI::TutorialOverlayUI::Find()->GetLitTarget(), &Find("ExpeditionButton"));
    Shot("tutorial_add_hero_map_again");
    TapTheHighlight();
    UntilStep("AddHero_01");
    EXPECT_FALSE(IsShown("ChaptersUI")) << "the map opens on the chapter, not the gallery";
    ASSERT_TRUE(Briefing());
    EXPECT_EQ(Briefing()->GetMission()->GetId(), "01_03");
    Shot("tutorial_add_hero_briefing_again");
    TapTheHighlight();
    UntilStep("AddHero_02");
}

// The game closed on the council's sheet, where the guide lights its free finish, after a rescue that went home before
// its next briefing: at the next start she takes the council's lesson up again, though the rescued hero's lesson, which
// waits for the map, could begin at once as well, and comes once the council's is done.
TEST_F(TutorialChaptersJourney, TheCouncilsLessonLeftAtItsFinishGoesOnBeforeTheRescuedHerosBegins)
{
    StartFrom("first_fight", R"({"Buildings": {"meadow_0": "council_lvl_1"},
                                 "Missions": {"01_01": 3, "01_02": 3},
                                 "Ints": {"player_level": 0},
                                 "Strings": {"UnlockedFeatures": [0, 1, 2, 4],
                                             "CompletedChapters": ["Core", "Expedition", "FirstCombat", "Retry",
                                                                   "Rescue"],
                                             "StartedTutorialsList": ["TownHall_04", "AddHero_04"],
                                             "ShownTutorialChapters": ["TownHall"]}})");
    UntilBase();
    WaitUntil([] { return UI::TutorialOverlayUI::IsShowingAnyStep(); }, "a step of the guide");
    ASSERT_TRUE(UI::TutorialOverlayUI::IsShowingStep("TownHall_01"))
        << "shown first: " << UI::TutorialOverlayUI::Find()->GetCurrentStep()->GetStepID();
    Tap("Council");
    UntilStep("TownHall_02");
    Tap("BuildingSelectedFloatingUI/UpgradeButton");
    UntilStep("TownHall_03");
    TapOn();
    UntilStep("TownHall_04");
    Tap("UpgradePremium");
    WaitUntil([] { return Completed("TownHall"); }, "the council chapter");
    UntilStep("AddHero_04");
}

// The first win leads back to the map, whose briefing of the rescue waits under the celebration of the level that the
// win brought, while the guide's step on the rescue's marker stands; from the celebration the player opens the shop
// by a purse's button and goes home, before the marker or its briefing was tapped, and the story of the homecoming,
// which waited for the celebration and not for the shop, is told over the base and skipped. The guide does not look in
// vain for the marker that has gone with its map: she points at the map's button in the base, and on from there to
// the rescue's briefing.
TEST_F(TutorialChaptersJourney, TheRescuesMarkerLeftWithItsMapIsLedBackToFromTheBase)
{
    // Short of the second level by less than the first win brings.
    StartFrom("first_fight", R"({"Ints": {"player_level": 40}})");
    Missions::MissionManager::Instance().StartMission("01_01");
    Until("CombatScene/Hud");
    FightTheFirstFight(false);
    Tap("WinScreen/Claim");
    Until("PlayerLevelUpPopup/Continue");
    UntilStep("Rescue_02");
    Tap("Counters/Food/Add");
    Until("ShopUI");
    Wait(1);
    EXPECT_FALSE(UI::DialogueUI::IsAnyDialogueShowing()) << "the story of the homecoming is told over the shop";
    WaitUntil([this] { return CanTap("HomeButton"); }, "the shop's way home");
    Tap("HomeButton");
    UntilBase();
    ASSERT_FALSE(UI::PopupRoot::Instance().IsAnyShowing()) << "home from the shop closes the map too";
    Until("DialogueScreen/Skip");
    SkipDialogues();
    UntilStep("Rescue_01");
    EXPECT_EQ(UI::TutorialOverlayUI::Find()->GetLitTarget(), &Find("ExpeditionButton"));
    TapTheHighlight();
    UntilStep("Rescue_03");
    ASSERT_TRUE(Briefing());
    EXPECT_EQ(Briefing()->GetMission()->GetId(), "01_02");
}

TEST_F(TutorialChaptersJourney, TheThirdHeroIsMadeRoomForInTheWatchtowerAndJoinsTheParty)
{
    // The tavern has just sent a third hero, and the watchtower still sends out two.
    StartWithout("after_tutorial", R"({"Buildings": {"meadow_1_0": "watchtower"}, "Party": ["breacher", "roadronin"]})",
                 {"WatchtowerUpgrade", "WatchtowerManageParty"});
    const auto party = [] { return BuildingManager::Instance().GetTeamSelectionBuilding(); };
    const int gems = CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Premium);

    UntilStep("Party_01");
    Shot("tutorial_party_roster");
    EXPECT_FALSE(IsShown("ShopButton/Notification/Badge")) << "the shop's dot waits for the party";
    Tap("HeroButton");
    Until("HeroGalleryUI");
    Tap("NavigationBackButton");
    UntilStep("Party_02");
    Shot("tutorial_party_watchtower");
    TapAt(Highlight());
    UntilStep("Party_03");
    Shot("tutorial_party_upgrade");
    EXPECT_FALSE(CanTap("TeamSelectionButton"));
    Tap("BuildingSelectedFloatingUI/UpgradeButton");
    UntilStep("Party_04");
    Shot("tutorial_party_next_level");
    TapOn();
    UntilStep("Party_05");
    Shot("tutorial_party_materials");
    Tap("SelectedBuildingUI/Upgrade");
    UntilStep("Party_06");
    Shot("tutorial_party_free_skip");
    EXPECT_FALSE(party()->Constructed.Get()) << "the site waits for the player";

    // With the site standing, a restart finishes the watchtower and the chapter.
    Restart();
    UntilBase();
    WaitUntil([] { return Completed("WatchtowerUpgrade"); }, "the watchtower's upgrade");
    EXPECT_TRUE(party()->Constructed.Get());
    EXPECT_EQ(party()->GetData()->Id, "watchtower_1");
    EXPECT_EQ(party()->TeamSize(), 3);
    EXPECT_EQ(CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Premium), gems);

    // In the middle of the party's chapter, it starts over from the watchtower.
    UntilStep("Party_07");
    TapAt(Highlight());
    UntilStep("Party_08");
    Tap("TeamSelectionButton");
    UntilStep("Party_09");
    Restart();
    UntilBase();
    UntilStep("Party_07");
    Shot("tutorial_party_watchtower_again");
    TapAt(Highlight());
    UntilStep("Party_08");
    Shot("tutorial_party_team_button");
    Tap("TeamSelectionButton");
    UntilStep("Party_09");
    Shot("tutorial_party_new_place");
    // She asks for a hero to fill the new place and points at the one who is not in the party yet, though others
    // come first in the list: that one tap fills it.
    EXPECT_TRUE(Find("HeroList/pim").RequireComponent<RectTransform>().GetScreenRect().Contains(Highlight()));
    TapAt(Highlight());
    UntilStep("Party_11");
    Shot("tutorial_party_full");
    EXPECT_TRUE(party()->Contains("pim"));
    EXPECT_EQ(party()->GetHeroesAmountInParty(), 3);
    TapOn();
    WaitUntil([] { return Completed("WatchtowerManageParty"); }, "the party's chapter");
    Tap("NavigationBackButton");
    UntilGone("PartySelectionPopup");
    Until("ShopButton/Notification/Badge");
}

TEST_F(TutorialChaptersJourney, APartyFilledByHandBeforeItsChapterIsShownFullAndTheChapterEnds)
{
    // The player has put the third hero in the new place on their own.
    StartWithout("after_tutorial", "{}", {"WatchtowerManageParty"});
    ASSERT_EQ(BuildingManager::Instance().GetTeamSelectionBuilding()->GetHeroesAmountInParty(), 3);
    UntilStep("Party_07");
    TapAt(Highlight());
    UntilStep("Party_08");
    Tap("TeamSelectionButton");
    // Otherwise the guide would wait for a hero to be added to a party that has no place left, over a dark screen.
    UntilStep("Party_11");
    TapOn();
    WaitUntil([] { return Completed("WatchtowerManageParty"); }, "the party's chapter");
    Tap("NavigationBackButton");
    UntilGone("PartySelectionPopup");
}

TEST_F(TutorialChaptersJourney, AWatchtowerUpgradedBeforeTheThirdHeroComesLeavesThePartysPlaceUntilTheRecruit)
{
    // Before the tavern stands, both heroes fill the watchtower's two places.
    StartWithout("after_tutorial",
                 R"({"Buildings": {"meadow_1_0": "watchtower", "meadow_2_0": null}, "Party": ["roadronin", "pim"]})",
                 {"BuildTavern", "Tavern", "Recruit", "WatchtowerUpgrade", "WatchtowerManageParty"});
    Wait(1);
    ASSERT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep());

    // The player upgrades the watchtower on their own, and pays for its finish.
    Tap("TeamSelection");
    Tap("BuildingSelectedFloatingUI/UpgradeButton");
    Tap("SelectedBuildingUI/Upgrade");
    Tap("SkipPremiumButton");
    WaitUntil([] { return Completed("WatchtowerUpgrade"); }, "the skip of the watchtower's upgrade");
    if (IsShown("PlayerLevelUpPopup")) {
        Tap("PlayerLevelUpPopup/Continue");
    }
    Wait(2);
    // With no hero left to put in the new place, the guide would point at nothing and hold the screen.
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep()) << "the party's place waits for the third hero";

    // Once the tavern's recruit has come, the new place is shown.
    auto chapters = ParseJson<std::vector<std::string>>(
        SaveData::Instance().ReadDataAsString(TutorialManager::CompletedChaptersSaveKey));
    chapters.insert(chapters.end(), {"BuildTavern", "Tavern", "Recruit"});
    SaveData::Instance().WriteData(TutorialManager::CompletedChaptersSaveKey, WriteJson(chapters));
    Restart();
    UntilBase();
    UntilStep("Party_07");
}

TEST_F(TutorialChaptersJourney, AWatchtowerUpgradedInAnEarlierSessionSkipsItsChapterAtTheStart)
{
    // The watchtower went up a level before the game was last closed; its upgrade was never guided.
    StartWithout("after_tutorial", R"({"Party": ["breacher", "roadronin"]})",
                 {"WatchtowerUpgrade", "WatchtowerManageParty"});
    ASSERT_EQ(Watchtower()->Data->Id, "watchtower_1");
    ASSERT_TRUE(Watchtower()->Constructed.Get());
    // Otherwise the guide would ask for an upgrade to the level that stands, and wait for it for ever.
    EXPECT_TRUE(Completed("WatchtowerUpgrade"));
    UntilStep("Party_07");
}

TEST_F(TutorialChaptersJourney, TheFirstFightIsLedToItsEndByAPartyOfThreeAndSurvivesARestart)
{
    StartFrom("first_fight");
    const auto fight = [this] {
        Missions::MissionManager::Instance().StartMission("01_01");
        Until("CombatScene/Hud");
    };
    fight();
    UntilStepInFight("Combat_01");
    Shot("tutorial_combat_basic");

    // Left in the middle, the chapter waits in the base for the next fight, and starts over there; the guide leads
    // back to it from the map's button.
    Restart();
    UntilBase();
    UntilStep("Retry_01");
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingChapter("FirstCombat"));
    Tap("ExpeditionButton");
    UntilStep("Retry_03");
    Tap("MissionBriefing/Start");
    UntilStep("Retry_04");
    Tap("StartFight");
    Until("CombatScene/Hud");
    // Only the archer's ultimate is charged by its level; the others' are not offered. The special move's step comes at
    // the bear's turn.
    FightTheFirstFight(false);
    Tap("WinScreen/Claim");
    Until("MissionsPopup/Map");
    EXPECT_TRUE(Missions::MissionManager::Instance().GetMissionById("01_01")->IsCompleted());
}

/// A first fight left in the middle by closing the game: the guide leads back into it from the base's map button.
class FirstFightLeftJourney : public TutorialChaptersJourney {
protected:
    void LeaveTheFirstFight()
    {
        StartFrom("first_fight");
        Missions::MissionManager::Instance().StartMission("01_01");
        Until("CombatScene/Hud");
        UntilStepInFight("Combat_01");
        Restart();
        UntilBase();
        UntilStep("Retry_01");
    }
};

// The way back into the first fight, strayed from onto the briefing of a mission not reached yet: the guide does not
// light its start, which cannot be pressed, and leads on from the first mission's briefing.
TEST_F(FirstFightLeftJourney, TheWayBackIntoTheFirstFightWaitsOverABriefingThatCannotStart)
{
    LeaveTheFirstFight();
    Tap("ExpeditionButton");
    // A second tap, on the next marker, in the moment that the map opens, before the guide comes to light the first.
    Find("MissionsPopup/Marker2").RequireComponent<UI::MissionWidget>().HandleClick();
    Until("MissionBriefing/LockedText");
    Wait(4);
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingStep("Retry_03") && UI::TutorialOverlayUI::Find()->HoldsTheScreen());
    Back();
    UntilGone("MissionBriefing");
    Tap("Marker1");
    UntilStep("Retry_03");
    TapAt(Highlight());
    UntilStep("Retry_04");
}

// The party emptied on the watchtower's own screen before the way back into the first fight: the guide does not light
// a Fight that cannot be pressed, and the player fills the party and goes into the fight.
TEST_F(FirstFightLeftJourney, TheWayBackIntoTheFirstFightLeavesAnEmptiedPartyToBeFilled)
{
    LeaveTheFirstFight();
    BuildingManager::Instance().GetTeamSelectionBuilding()->ClearParty();
    Tap("ExpeditionButton");
    UntilStep("Retry_03");
    TapAt(Highlight());
    Until("PartySelectionPopup/StartFight");
    Wait(4);
    EXPECT_FALSE(UI::TutorialOverlayUI::Find()->HoldsTheScreen());
    Tap("HeroList/roadronin");
    Tap("StartFight");
    Until("CombatScene/Hud");
}

// A fighter's moves, held open just as the guide's next step comes (the hold began before it), stand over the foe
// that she lights. She stands aside while they are up, which the back key closes as elsewhere, and then lights the
// foe again for the tap that she asks for.
TEST_F(TutorialChaptersJourney, AFightersMovesOverTheLitFoeLetTheGuideWaitUntilTheyClose)
{
    UntilTheFirstFightsOtherTarget();
    auto& spawner = Find("CombatScene").RequireComponent<Combat::CombatManagerSpawner>();
    Find("CombatScene/View").RequireComponent<Combat::CombatSceneView>().OpenCombatantInfo(*spawner.Characters.front());
    Until("CombatantInfoUI/Abilities");
    // Longer than the guide may hold the screen with nothing of hers to tap.
    Wait(4);
    ASSERT_TRUE(UI::TutorialOverlayUI::IsShowingStep("Combat_02"));
    EXPECT_FALSE(UI::TutorialOverlayUI::Find()->HoldsTheScreen());
    Back();
    UntilGone("CombatantInfoUI");
    UntilStep("Combat_02");
    EXPECT_TRUE(UI::TutorialOverlayUI::Find()->HoldsTheScreen());
    TapAt(Highlight());
    UntilStepInFight("Combat_03");
}

// The guide's first fight is played by hand, though auto-battle was left on before it.
TEST_F(TutorialChaptersJourney, TheFirstFightIsPlayedByHandThoughAutoBattleWasLeftOn)
{
    StartFrom("first_fight", R"({"Ints": {"CombatAuto": 1}})");
    Missions::MissionManager::Instance().StartMission("01_01");
    Until("CombatScene/Hud");
    UntilStepInFight("Combat_01");
    EXPECT_EQ(SaveData::Instance().DataInt.GetOr("CombatAuto"), 0);
}

TEST_F(TutorialChaptersJourney, TheBackKeyInAGuidedFightAsksWithStayingAsTheAnswerToTakeAndTheGuideGoesOn)
{
    StartFrom("first_fight");
    Missions::MissionManager::Instance().StartMission("01_01");
    Until("CombatScene/Hud");
    UntilStepInFight("Combat_01");
    // There is no running from the first fight: the back key asks whether to quit the game, and so lose the fight.
    Back();
    Until("GenericTwoButtonPopup/Button2");
    Shot("tutorial_combat_quit_question");
    const auto art = [this](std::string_view button) {
        return Find(button).RequireComponent<Image>().GetSprite().GetAddress();
    };
    EXPECT_EQ(art("GenericTwoButtonPopup/Button1"), "ui/button_normal");
    EXPECT_EQ(art("GenericTwoButtonPopup/Button2"), "ui/button_danger");
    Tap("GenericTwoButtonPopup/Button1");
    UntilGone("GenericTwoButtonPopup");
    Tap("ActionBar/Basic/Button");
    UntilStepInFight("Combat_02");
}

// A finger that reads the word under a button lands on the word, in its middle, rather than on the picture.
TEST_F(TutorialChaptersJourney, TheNameUnderTheBarsButtonThatTheGuidePointsAtTakesTheTap)
{
    StartUntilTheBuildButton();
    TapAt(RectTransform::Of(Find("BuildButton/Label"))->GetScreenRect().Center());
    UntilStep("Core_06");
}

TEST_F(TutorialChaptersJourney, TheNameUnderAMoveTakesTheTapAsItsButtonDoes)
{
    StartFrom("first_fight");
    Missions::MissionManager::Instance().StartMission("01_01");
    Until("CombatScene/Hud");
    UntilStepInFight("Combat_01");
    TapAt(RectTransform::Of(Find("ActionBar/Basic/Title"))->GetScreenRect().Center());
    UntilStepInFight("Combat_02");
}

TEST_F(TutorialChaptersJourney, TheDungeonIsShownFromItsGateToTheStartOfARun)
{
    // A player who builds the dungeon: every chapter is behind them but its own.
    StartWithout("established", R"({"Buildings": {"orchard_0": null}, "Ints": {"Materials": 5000}})", {"Dungeon"});
    Tap("BuildButton");
    Until("BuildingCard");
    Wait(1);
    int card = 0;
    for (SceneObject* each : Drive::FindAll("BuildingCard")) {
        card += each->IsActiveInHierarchy() ? 1 : 0;
        if (each->IsActiveInHierarchy() &&
            each->RequireComponent<UI::BuildingSelectionItemUI>().BuildingId() == "dungeon_0") {
            break;
        }
    }
    Tap(fmt::format("BuildingCard#{}/Build", card));
    Until("PlaceBuildingUI");
    Tap("orchard_0");
    Until("orchard_0/Construction");
    Skip(TimeSpan::FromMinutes(3));
    // The site's controls stand open under the top bar; moving the map closes them and brings the site's mark into
    // view.
    Drag("Map", {0, -300});
    Tap("FloatingUI/BuildingActionCompletedUI");

    UntilStep("Dungeon_01");
    Shot("tutorial_dungeon_gate");
    TapAt(Highlight());
    UntilStep("Dungeon_02");
    TapAt(Highlight());
    UntilStep("Dungeon_03");
    Shot("tutorial_dungeon_first_floor");
    TapAt(Highlight());
    UntilStep("Dungeon_04");
    TapAt(Highlight());
    UntilStep("Dungeon_05");
    TapOn();
    WaitUntil([] { return Completed("Dungeon"); }, "the dungeon chapter");
    Tap("DungeonStartPopup/Begin");
    Until("PartySelectionPopup/StartFight");
    EXPECT_TRUE(Base::BuildingManager::GetDungeonBuilding()->WasCloned());
}

TEST_F(TutorialChaptersJourney, AStepThatAWinSetsOffWaitsUntilTheScreensOfTheWayBackAreClosed)
{
    // The goals wait for the third mission's win, in a base clear of popups.
    StartWithout("after_tutorial", R"({"Ints": {"CombatAuto": 1}})", {"Goals"});
    Wait(1);
    ASSERT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep());

    Missions::MissionManager::Instance().StartMission("01_03");
    Until("CombatScene/Hud");
    PlayOn();
    Tap("WinScreen/Claim");
    Until("ChaptersUI");
    Wait(2);
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingStep("Goals_01")) << "the goals' button is under the map";
    HomeFromTheMap();
    UntilStep("Goals_01");
}

TEST_F(TutorialChaptersJourney, TheGoalsAreOpenedAGoalClaimedAndTheLifetimeTabShown)
{
    // A player who has won the third mission and never claimed a goal: the goals are all that is left to explain.
    StartWithout("established", "{}", {"Goals"});

    UntilStep("Goals_01");
    Shot("tutorial_goals_button");
    TapAt(Highlight());
    UntilStep("Goals_02");
    const auto* goals = UI::PopupRoot::Instance().TryGetPopupOfType<UI::GoalsPopup>();
    ASSERT_TRUE(goals && goals->GetSelectedGoal());
    const auto goal = goals->GetSelectedGoal()->AssignedGoal;
    EXPECT_TRUE(goal->IsDaily() && goal->IsCompleted()) << "the guide has a daily ready to claim";
    Shot("tutorial_goals_claim");
    TapAt(Highlight());
    EXPECT_TRUE(goal->IsClaimed);
    UntilStep("Goals_03");
    // She speaks of the lifetime goals, and lights their tab alone.
    EXPECT_TRUE(ScreenRectOf("GoalsPopup/Lifetime").Contains(Highlight()));
    TapAt(Highlight());
    WaitUntil([] { return Completed("Goals"); }, "the goals chapter");
    EXPECT_GT(GoalsManager::Instance().GetDailiesTimeLeft(), 0) << "the day of the dailies starts";
}

/// One point short of a player level: the goal's reward lifts the player, and the celebration hides the goals,
/// where the guide's next step points.
class GuidedClaimOfALevelJourney : public TutorialChaptersJourney {
protected:
    void ClaimTheGuidedGoal()
    {
        StartWithout("established", R"({"Ints": {"player_level": 2549}})", {"Goals"});
        UntilStep("Goals_01");
        TapAt(Highlight());
        UntilStep("Goals_02");
        TapAt(Highlight());
        Until("PlayerLevelUpPopup");
    }
};

TEST_F(GuidedClaimOfALevelJourney, ALevelReachedByTheGuidedClaimIsCelebratedAndTheGuideGoesOnAfterIt)
{
    ClaimTheGuidedGoal();
    Tap("PlayerLevelUpPopup/Continue");
    UntilGone("PlayerLevelUpPopup");
    UntilStep("Goals_03");
    Tap("GoalsPopup/Lifetime");
    WaitUntil([] { return Completed("Goals"); }, "the goals chapter");
}

// Over the celebration, the player goes to the shop by a balance's plus and home from it, which closes the goals too:
// the lifetime tab's step waits for the goals to open again, rather than look for the tab over a bare base, and the
// guide points at the goals' button again.
TEST_F(GuidedClaimOfALevelJourney, TheLifetimeTabsStepWaitsForTheGoalsOnceAWayHomeHasClosedThem)
{
    ClaimTheGuidedGoal();
    Tap("Food/Add");
    Until("HomeButton");
    Tap("HomeButton");
    UntilGone("GoalsPopup");
    // She goes back a step over the base, to the goals' button.
    UntilStep("Goals_01");
    TapAt(Highlight());
    UntilStep("Goals_03");
    TapAt(Highlight());
    WaitUntil([] { return Completed("Goals"); }, "the goals chapter");
}

/// At each shape of screen, the goals' lesson with the level that its claim reaches: she stands clear of the goal's
/// details at each step, the lifetime tab's too, which comes back once the celebration has closed. The whole game's
/// placement journey judges that step before the celebration comes over it.
class GoalsGuideAtEveryShapeJourney : public TutorialChaptersJourney, public testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override { Launch.Size = GetParam(); }
};

TEST_P(GoalsGuideAtEveryShapeJourney, TheGuideStandsClearOfTheGoalsAndTheirDetailsAtEachStep)
{
    StartWithout("established", R"({"Ints": {"player_level": 2549}})", {"Goals"});
    const auto judge = [this](std::string_view step) {
        UntilStep(step);
        ExpectTheGuideStandsClear();
        ExpectTheCardsReadableBeside();
        Shot(Format("guide_goals_{0}_{1}x{2}", step, Launch.Size.x, Launch.Size.y));
        TapAt(Highlight());
    };
    judge("Goals_01");
    judge("Goals_02");
    CloseTheLevelUp("");
    judge("Goals_03");
    WaitUntil([] { return Completed("Goals"); }, "the goals chapter");
}

INSTANTIATE_TEST_SUITE_P(Screens, GoalsGuideAtEveryShapeJourney,
                         testing::Values(Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2520, 1080}),
                         [](const testing::TestParamInfo<Vec2>& size) {
                             return Format("{0}x{1}", size.param.x, size.param.y);
                         });

/// The guide over the base at each kind of screen, where every tap goes to the tip of her arrow: what it points at must
/// be what the step waits for, and not the building beside it.
class GuidesArrowJourney : public TutorialChaptersJourney, public testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override { Launch.Size = GetParam(); }
};

TEST_P(GuidesArrowJourney, PointsAtTheFreePlotAndTheControlsThatPlaceTheWatchtower)
{
    StartUntilTheBuildButton();
    TapTheArrowsTip();
    UntilStep("Core_06");
    TapTheArrowsTip();
    UntilStep("Core_07");
    ExpectTheGuideStandsClear();
    // The lumber yard stands on the plot beside the lit one, in the light: the arrow stands clear of it all through
    // its bob, there and back.
    const Rect lumberYard =
        Find("meadow_1_1/MaterialProduction").RequireComponent<HitArea>().GetScreenBounds(Camera::Main()->GetView());
    const float bob = 2 * Find("TutorialOverlay/Arrow").RequireComponent<UI::TutorialArrow>().animationDuration;
    constexpr int Looks = 14;
    for (int look = 0; look <= Looks; ++look) {
        EXPECT_FALSE(ScreenRectOf("TutorialOverlay/Arrow").Overlaps(lumberYard))
            << "the arrow over the lumber yard, " << look << " fourteenths into its bob";
        Wait(bob / Looks);
    }
    const std::string lit = FreeSmallSlot();
    TapTheArrowsTip();
    UntilStep("Core_08");
    ASSERT_TRUE(Watchtower());
    EXPECT_EQ(Base::DistrictManager::Instance().GetBuildingSlotBySaveID(lit)->GetBuildingAtSlot(), Watchtower());
    TapTheArrowsTip();
    WaitUntil([] { return Completed("Core"); }, "the watchtower chapter");
}

TEST_P(GuidesArrowJourney, PointsAtTheWatchtowerItselfWithTheLumberYardBesideIt)
{
    StartWithout("after_tutorial", R"({"Buildings": {"meadow_1_0": "watchtower"}, "Party": ["breacher", "roadronin"]})",
                 {"WatchtowerUpgrade"});
    UntilStep("Party_01");
    TapTheArrowsTip();
    Until("HeroGalleryUI");
    Tap("NavigationBackButton");
    UntilStep("Party_02");
    TapTheArrowsTip();
    UntilStep("Party_03");
    TapTheArrowsTip();
    UntilStep("Party_04");
}

INSTANTIATE_TEST_SUITE_P(Screens, GuidesArrowJourney,
                         testing::Values(Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2520, 1080}),
                         [](const testing::TestParamInfo<Vec2>& size) {
                             return Format("{0}x{1}", size.param.x, size.param.y);
                         });

TEST_F(TutorialChaptersJourney, ATapOnTheGuidesWordsOrOnHerGoesOnAsATapBesideThemDoes)
{
    Start();
    UntilBase();
    UntilStep("Core_01");
    TapAt(ScreenRectOf("TutorialOverlay/Bubble").Center());
    UntilStep("Core_02");
    TapAt(ScreenRectOf("TutorialOverlay/Guide").Center());
    UntilStep("Core_05");
}

// A window made wider or squarer than twice as wide as high shows her at another size a moment after it changes: she
// stands then where a game begun at that size puts her, not where she stood before at the size she had.
TEST_F(TutorialChaptersJourney, AWindowOfAnotherShapeStandsTheGuideWhereAGameBegunAtItsSizeDoes)
{
    const auto where = [this] {
        Wait(2.0f);
        return std::pair{ScreenRectOf("TutorialOverlay/Guide"), ScreenRectOf("TutorialOverlay/Bubble")};
    };
    const auto untilTheWelcome = [this](Vec2 size) {
        Launch.Size = size;
        Start();
        UntilBase();
        UntilStep("Core_01");
    };
    const Vec2 wide{2520, 1080};
    const Vec2 narrow{1280, 720};
    untilTheWelcome(wide);
    const auto begunWide = where();
    Quit();
    untilTheWelcome(narrow);
    const auto begunNarrow = where();
    for (const auto& [size, begun] : {std::pair{wide, begunWide}, std::pair{narrow, begunNarrow}}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Display::Instance().SetSize(size);
        const auto [guide, words] = where();
        for (const auto& [part, shown, there] :
             {std::tuple{"her figure", guide, begun.first}, std::tuple{"her words", words, begun.second}}) {
            EXPECT_NEAR(shown.X, there.X, 1) << part;
            EXPECT_NEAR(shown.Y, there.Y, 1) << part;
            EXPECT_NEAR(shown.Width, there.Width, 1) << part;
        }
    }
}

// A window that changes its shape while she lights a control moves the control, and her light goes with it, the
// tint's hole as much as what lets a tap through: the whole of the lit control takes a tap, as at the size the game
// began at. The goals' claim and the build list's price stand where their screens have laid themselves out again a
// while after the change.
class LightAfterAResizeJourney : public TutorialChaptersJourney, public testing::WithParamInterface<Vec2> {
protected:
    static constexpr int ResizeFrames = 8;

    /// The window is dragged from 1280x720 to the size given, a frame at a time; fails unless her light then holds
    /// the whole of what she lights.
    Rect ResizeAndFindTheLit()
    {
        const Vec2 from{1280, 720};
        for (int frame = 1; frame <= ResizeFrames; ++frame) {
            Display::Instance().SetSize(
                glm::round(from + (GetParam() - from) * (static_cast<float>(frame) / ResizeFrames)));
            Step();
        }
        Wait(2.0f);
        const SceneObject* lit = UI::TutorialOverlayUI::Find()->GetLitTarget();
        if (!lit) {
            ADD_FAILURE() << "she lights nothing";
            return {};
        }
        const Rect control = PointerRouter::GetPointerBounds(*lit);
        const Rect light = ScreenRectOf("TutorialOverlay/Highlight/Cutout");
        EXPECT_TRUE(light.Contains(control.Min()) && light.Contains(control.Max()))
            << "her light at " << light.X << ", " << light.Y << " " << light.Width << " x " << light.Height << " round "
            << lit->GetName() << " at " << control.X << ", " << control.Y << " " << control.Width << " x "
            << control.Height;
        // Of its two edges, the one farther from where the light had stood, a little within the control.
        const float low = control.Y + 3;
        const float high = control.Max().y - 3;
        return {control.Center().x, std::abs(low - light.Center().y) > std::abs(high - light.Center().y) ? low : high,
                0, 0};
    }
};

TEST_P(LightAfterAResizeJourney, AWindowOfAnotherShapeMovesHerLightWithTheGoalsClaim)
{
    Launch.Size = {1280, 720};
    StartWithout("established", "{}", {"Goals"});
    UntilStep("Goals_01");
    TapAt(Highlight());
    UntilStep("Goals_02");
    const auto* goals = UI::PopupRoot::Instance().TryGetPopupOfType<UI::GoalsPopup>();
    ASSERT_TRUE(goals && goals->GetSelectedGoal());
    const auto goal = goals->GetSelectedGoal()->AssignedGoal;
    TapAt(ResizeAndFindTheLit().Min());
    Wait(0.5f);
    EXPECT_TRUE(goal->IsClaimed) << "a tap on the claim was swallowed";
}

TEST_P(LightAfterAResizeJourney, AWindowOfAnotherShapeMovesHerLightWithTheBuildListsPrice)
{
    Launch.Size = {1280, 720};
    StartUntilTheBuildButton();
    TapAt(Highlight());
    UntilStep("Core_06");
    TapAt(ResizeAndFindTheLit().Min());
    UntilStep("Core_07");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LightAfterAResizeJourney, testing::Values(Vec2{1024, 768}, Vec2{2520, 1080}),
                         [](const testing::TestParamInfo<Vec2>& size) {
                             return Format("{0}x{1}", size.param.x, size.param.y);
                         });

/// A lesson of the guide that raises a building: she tops the materials up to its price, the player pays it, and she
/// finishes the site for free.
struct BuildingLesson {
    const char* Chapter;
    BuildingType Builds;
    const char* Level;
};

void PrintTo(const BuildingLesson& lesson, std::ostream* out)
{
    *out << lesson.Chapter;
}

std::string LessonAndLeaving(const testing::TestParamInfo<std::tuple<BuildingLesson, LeftAtEveryStep>>& info)
{
    return std::get<0>(info.param).Chapter +
           Testing::NameOf(testing::TestParamInfo<LeftAtEveryStep>(std::get<1>(info.param), info.index));
}

class BuildingLessonLeftJourney : public TutorialChaptersJourney,
                                  public testing::WithParamInterface<std::tuple<BuildingLesson, LeftAtEveryStep>> {
protected:
    /// A player about to meet the lesson with no materials, so that all its price is the guide's top-up.
    void StartBefore(const BuildingLesson& lesson)
    {
        const std::string_view chapter = lesson.Chapter;
        if (chapter == "Core") {
            Start();
            UntilBase();
        } else if (chapter == "TrainYard") {
            StartWithout("after_tutorial",
                         R"({"Buildings": {"meadow_3": null}, "Missions": {"01_03": 3, "01_04": 3},
                             "Ints": {"Materials": 0}})",
                         {"TrainYard", "TrainHero"});
        } else {
            StartWithout("established", R"({"Buildings": {"meadow_2_0": null}, "Ints": {"Materials": 0}})",
                         {"BuildTavern", "Recruit", "Tavern"});
        }
    }
    /// What the lesson's steps top the materials up to.
    static int TopUpOf(std::string_view chapter)
    {
        int topUp = 0;
        for (const auto& step : Onboarding::TutorialDataObject::Instance().TutorialChapters()[chapter].TutorialSteps) {
            for (const auto* actions : {&step.OnStepStarted, &step.OnStepCompleted}) {
                for (const auto& action : *actions) {
                    if (action.Action == "CheckMaterialsAmount") {
                        topUp = std::max(topUp, action.Argument.AsInt());
                    }
                }
            }
        }
        return topUp;
    }
};

// The game is closed, killed or paused at each step of a lesson that builds as the step first shows, and opened again
// at once or hours later. However the backend was left, the guide's top-up of the materials is given once, with the
// price that it is for: the player ends the lesson with the top-up less the price, and the free finish costs no gems
// and brings the building's experience once.
TEST_P(BuildingLessonLeftJourney, TheGuidesTopUpIsGivenOnceWithThePriceItIsFor)
{
    const BuildingLesson lesson = std::get<0>(GetParam());
    StartBefore(lesson);
    const auto money = []() -> CurrencyManager& { return CurrencyManager::Instance(); };
    const int materials = money().GetCurrency(Currency::CurrencyType::Materials);
    const int gems = money().GetCurrency(Currency::CurrencyType::Premium);
    const int experience = Qel::Player::PlayerLevelManager::Instance().GetExperience();
    const auto built = [&lesson] {
        const auto building = BuildingManager::GetFirstBuildingOfType(lesson.Builds);
        return building && building->Constructed.Get() && building->Data->Id == lesson.Level;
    };
    const std::string chapter = lesson.Chapter;
    FollowLeavingAtEachStep(std::get<1>(GetParam()), [&] { return Completed(chapter) && built(); }, chapter);
    // A site that the guide's collect finishes brings its experience with the finish.
    Wait(1);
    const auto& building = *BuildingManager::GetFirstBuildingOfType(lesson.Builds)->Data;
    ASSERT_GT(TopUpOf(chapter), materials);
    EXPECT_EQ(money().GetCurrency(Currency::CurrencyType::Materials), TopUpOf(chapter) - building.MatCost)
        << "the top-up given again once its price was paid";
    EXPECT_EQ(money().GetCurrency(Currency::CurrencyType::Premium), gems) << "the guide's finish is free";
    EXPECT_EQ(Qel::Player::PlayerLevelManager::Instance().GetExperience() - experience, building.ExperienceAwarded)
        << "the building's experience is given once";
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, BuildingLessonLeftJourney,
    testing::Combine(testing::Values(BuildingLesson{"Core", BuildingType::TeamSelection, "watchtower"},
                                     BuildingLesson{"TrainYard", BuildingType::HeroTraining, "training_yard_0"},
                                     BuildingLesson{"BuildTavern", BuildingType::HeroShop, "tavern_0"}),
                     testing::ValuesIn(Testing::EveryLeaving)),
    LessonAndLeaving);

} // namespace
} // namespace Qel

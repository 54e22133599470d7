// Fights as a player plays them: by hand, on auto, lost and revived, and run from.
#include "drive/inspection.h"
#include "drive/paths.h"
#include "engine/audio/audio_mixer.h"
#include "engine/platform/surface.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/presenter.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/bus.h"
#include "foundation/frame_time.h"
#include "game/base/after_combat/base_after_combat_checker.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/combat/rules/base_enemy.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_move.h"
#include "game/combat/ui/status_bar_ui.h"
#include "game/combat/ui/taunt_ui.h"
#include "game/combat/view/combat_background.h"
#include "game/combat/view/combat_camera.h"
#include "game/combat/view/combat_character_graphic.h"
#include "game/combat/view/combat_layout.h"
#include "game/combat/view/combat_scene_view.h"
#include "game/core/audio/audio_settings.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/localization/localization_manager.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/events/combat_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/tutorial/tutorial_step_actions.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/lockable.h"
#include "services/local/local_services.h"
#include "support/journey.h"
#include "support/lightness.h"

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace Qel {
namespace {

using Combat::CombatCharacter;
using Combat::MoveSlot;

class Fight : public Journey, public Owner {
protected:
    /// Counts the messages of a type from now on.
    template <class Message>
    const int& Count()
    {
        auto count = std::make_shared<int>(0);
        Counts.push_back(count);
        Bus::Subscribe<Message>(*this, [count] { ++*count; });
        return *count;
    }

    /// The way into a fight until the missions have their screens.
    void StartFight(std::string_view missionId)
    {
        Missions::MissionManager::Instance().StartMission(missionId);
        Until("CombatScene/Hud");
        Spawner = Find("CombatScene").RequireComponent<Combat::CombatManagerSpawner>();
    }

    Combat::CombatManager& Manager() const { return *Spawner->CombatManager; }

    bool InFight() const
    {
        return SceneTracker::Instance().ActiveScene == SceneTracker::Scene::CombatScene && Spawner &&
               Spawner->CombatManager && !Manager().CombatEnded;
    }

    /// The name of a living fighter's slot on that side.
    std::string LivingSlot(bool player) const
    {
        for (const Ref<CombatCharacter>& slot : Spawner->Characters) {
            if (slot->IsPlayer == player && slot->IsAlive()) {
                return slot->GetObject().GetName();
            }
        }
        return {};
    }

    /// Takes one turn by hand when it is the player's: a healer mends a friend, anyone else strikes an enemy.
    bool TakeTurnByHand()
    {
        if (!InFight() || !Manager().PlayerTurn || !IsShown("ActionBar/Basic/Button")) {
            return false;
        }
        CombatCharacter& hero = *Manager().ActiveCharacter;
        const auto special = hero.GetMove(MoveSlot::Special);
        const bool mends =
            special && special->CanUse() && special->GetRequiredTarget() == Combat::TargetSelectionMode::Ally;
        if (mends) {
            Tap("ActionBar/Special/Button");
            if (AllyMoves == 0) {
                Wait(0.3f);
                Shot("combat_ally_target");
            }
            Tap(LivingSlot(true));
            ++AllyMoves;
        } else {
            Tap("ActionBar/Basic/Button");
            if (Manager().PlayerTurn && Manager().CurrentTargetSelectionMode != Combat::TargetSelectionMode::None) {
                Tap(LivingSlot(false));
            }
        }
        ++TurnsByHand;
        return true;
    }

    bool AnyStatusShown() const
    {
        for (const Ref<CombatCharacter>& slot : Spawner->Characters) {
            const auto* view = slot->GetObject().GetComponent<Combat::FighterSlotView>();
            if (view && !view->StatusBar->GetUsed().empty()) {
                return true;
            }
        }
        return false;
    }

    /// Leaves the result screen as a player does, and waits for the base.
    void UntilBase()
    {
        const auto resultShown = [this] { return IsShown("WinScreen/Next") || IsShown("LoseScreen/BackToBase"); };
        for (float waited = 0; waited < 10 && !resultShown() && InCombatScene(); waited += 0.5f) {
            Wait(0.5f);
        }
        if (IsShown("WinScreen/Next")) {
            // The results first, then the rewards and their claim.
            Tap("WinScreen/Next");
            Until("WinScreen/Claim");
            Tap("WinScreen/Claim");
        } else if (IsShown("LoseScreen/BackToBase")) {
            Tap("LoseScreen/BackToBase");
        }
        Journey::UntilBase();
    }

    static bool InCombatScene() { return SceneTracker::Instance().ActiveScene == SceneTracker::Scene::CombatScene; }

    /// Waits, skipping what talks, until the fight is decided or `seconds` have passed.
    void PlayOut(float seconds)
    {
        for (float waited = 0; waited < seconds && InFight(); waited += 0.5f) {
            if (IsShown("DialogueScreen/Skip")) {
                Tap("DialogueScreen/Skip");
            }
            Wait(0.5f);
            if (Spawner && Spawner->CombatManager) {
                Result = Manager().Result;
            }
        }
    }

    static Services::LocalServices& Local() { return Services::LocalServices::Instance(); }

    Ref<Combat::CombatManagerSpawner> Spawner;
    int Result = -1;
    std::vector<std::shared_ptr<int>> Counts;
    int TurnsByHand = 0;
    int AllyMoves = 0;
};

TEST_F(Fight, TwoWavesByHandWithATauntStatusesAndAHeal)
{
    StartFrom("after_tutorial",
              R"({"Heroes": {"maelis": {"Level": 4}}, "Party": ["maelis", "breacher", "roadronin"]})");
    const int& taunts = Count<Events::OnTauntsEnded>();
    const int& numbers = Count<Events::ShowFloatingCombatText>();
    StartFight("01_03");
    Until("Taunts/Layer/TauntPivot/Bubble");
    Wait(1.5f);
    Shot("combat_taunt");
    TapAt({960, 540});
    Step(2);
    EXPECT_EQ(taunts, 1) << "a tap ends the exchange";

    bool sawStatus = false;
    bool sawSecondWave = false;
    bool Pictured = false;
    for (int second = 0; second < 600 && InFight(); ++second) {
        if (IsShown("DialogueScreen/Skip")) {
            Shot("combat_dialogue");
            Tap("DialogueScreen/Skip");
        } else if (!TakeTurnByHand()) {
            Wait(0.5f);
        }
        sawStatus = sawStatus || AnyStatusShown();
        if (Spawner && Spawner->CombatManager) {
            Result = Manager().Result;
        }
        sawSecondWave = sawSecondWave || (InFight() && Manager().CurrentWave == 1);
        if (TurnsByHand == 3 && !Pictured) {
            Pictured = true;
            Shot("combat_by_hand");
        }
    }
    if (InFight()) {
        ADD_FAILURE() << "turns " << TurnsByHand << " player " << Manager().PlayerTurn << " mode "
                      << int(Manager().CurrentTargetSelectionMode) << " active "
                      << (Manager().ActiveCharacter ? Manager().ActiveCharacter->GetObject().GetName() : "-")
                      << " stopped " << Manager().IsCombatStopped() << " wait " << Manager().WaitingForNextWave
                      << " assists " << Manager().ActiveAssists << " trying " << int(Manager().TryingToUseMove);
    }
    ASSERT_FALSE(InFight()) << "the fight ends";
    EXPECT_GT(TurnsByHand, 3);
    EXPECT_GT(AllyMoves, 0) << "the healer mended a friend";
    EXPECT_TRUE(sawStatus);
    EXPECT_TRUE(sawSecondWave);
    EXPECT_GT(numbers, 5);
    EXPECT_GT(Result, 0) << "won";
    UntilBase();
}

TEST_F(Fight, OnAutoAndSpedUpWithABossHeldByTheInfoPanel)
{
    StartFrom("established");
    StartFight("01_08");
    Tap("SpeedControls/EnableAuto");
    Tap("SpeedControls/EnableSpeedUp");
    Step(2);
    EXPECT_FLOAT_EQ(Time::GetScale(), Manager().SpeedManager->SpeedUpTimescale());
    EXPECT_TRUE(Manager().SpeedManager->AutoEnabled());

    // What the fight's camera draws, without the panel's own picture of the fighter.
    const auto fightersDrawn = [] {
        DrawList list(Display::Instance().GetSize());
        Camera::Main()->Paint(list);
        return std::ranges::count_if(list.GetBatches(), [](const DrawList::Batch& batch) {
            return batch.Sprite && batch.Sprite.GetAddress().starts_with("fighters/");
        });
    };
    EXPECT_GT(fightersDrawn(), 0);
    Hold("Enemy1");
    Until("CombatantInfoUI");
    Step(2);
    EXPECT_FLOAT_EQ(Time::GetScale(), 0) << "the panel holds the fight";
    EXPECT_EQ(fightersDrawn(), 0) << "and hides the fighters, one mid-attack too";
    const int waveBefore = Manager().CurrentWave;
    Wait(3);
    EXPECT_EQ(Manager().CurrentWave, waveBefore);
    Shot("combat_info_panel");
    Back();
    UntilGone("CombatantInfoUI");
    Step(2);
    EXPECT_FLOAT_EQ(Time::GetScale(), Manager().SpeedManager->SpeedUpTimescale()) << "and lets it go on";
    EXPECT_GT(fightersDrawn(), 0);

    Until("BossIntroUI", 120);
    Wait(0.6f);
    Shot("combat_boss_intro");
    EXPECT_FALSE(IsShown("CombatScene/Hud")) << "the intro has the screen to itself";
    PlayOut(300);
    EXPECT_FALSE(InFight());
    EXPECT_GT(Result, 0) << "won on auto";
    Until("WinScreen");
    EXPECT_FALSE(IsShown("CombatScene/Hud")) << "and so has the win screen";

    // A fight already won is not run from: the question goes as it comes, and nothing of the fight changes.
    const auto healths = [] {
        std::vector<float> found;
        for (const auto& hero : BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty()) {
            found.push_back(hero->GetCurrentHealth());
        }
        return found;
    };
    const std::vector<float> before = healths();
    Find("CombatScene/View").RequireComponent<Combat::CombatSceneView>().EscapeCombat();
    Wait(1);
    EXPECT_FALSE(IsShown("CombatRunAwayPopup"));
    EXPECT_FALSE(Missions::MissionManager::Instance().CurrentMission->RanAway);
    EXPECT_EQ(healths(), before);
    UntilBase();
    EXPECT_FLOAT_EQ(Time::GetScale(), 1);
}

/// A fight with every frame drawn as the window draws it, and what each frame that the window showed held.
class FightOnScreen : public Fight {
protected:
    struct ShownFrame {
        std::string_view Scene;
        /// Since the scene came in, on the window's clock.
        std::chrono::steady_clock::duration Since;
        int SpritesLeftOut = 0;
        /// The first that the window showed, which has nothing before it to hold.
        bool IsFirst = false;
    };

    void RunFrame(float seconds) override
    {
        Fight::RunFrame(seconds);
        const Scenes& scenes = Scenes::Instance();
        const std::string_view scene = scenes.IsLoaded("CombatScene") ? "the fight"
                                       : scenes.IsLoaded("BaseScene") ? "the base"
                                                                      : "neither";
        // Behind the wall clock, so that a frame drawn while the art is held, whose clock runs ahead, waits for none.
        const auto now = std::chrono::steady_clock::now() - std::chrono::hours(1) + Ahead;
        if (std::exchange(Scene, scene) != scene) {
            SceneCame = now;
        }
        Renderer& renderer = GetSurface().GetRenderer();
        if (Frames.Show(renderer, now)) {
            Shown.push_back({scene, now - SceneCame, renderer.GetSpritesLeftOut(), !std::exchange(HasShown, true)});
        }
        if (IsArtHeld) {
            Ahead += std::chrono::milliseconds(100);
        }
    }

    /// Steps these frames with no picture made meanwhile, as on a machine too busy to make any for seconds: the
    /// window's clock runs on by a tenth of a second each frame.
    void StepWithTheArtLate(int frames, const std::function<void()>& eachFrame = [] {})
    {
        GetSurface().GetRenderer().SetArtHeld(IsArtHeld = true);
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            eachFrame();
        }
        GetSurface().GetRenderer().SetArtHeld(IsArtHeld = false);
    }

    /// Fails where a frame that lacks a picture, left out or drawn in part, was shown after the window had shown a
    /// frame: the player saw a hole in the art, or black, where a picture was still being made.
    void ExpectNoHoleShows(std::string_view what)
    {
        // Told once for each run of such frames.
        bool wasWhole = true;
        for (const ShownFrame& frame : Shown) {
            const bool isWhole = frame.IsFirst || frame.SpritesLeftOut == 0;
            EXPECT_TRUE(isWhole || !wasWhole)
                << what << ": a frame of " << frame.Scene << " lacked " << frame.SpritesLeftOut << " pictures "
                << std::chrono::duration_cast<std::chrono::milliseconds>(frame.Since).count() << " ms after it came";
            wasWhole = isWhole;
        }
    }

    std::vector<ShownFrame> Shown;

    /// How a cover over a scene coming in began to fade: whether the frame drawn just before was whole, and how many
    /// frames it stood at its full.
    struct CoverFaded {
        bool OverAWholeFrame = false;
        int FramesUnder = 0;
    };
    /// Steps until the cover whose alpha `cover` reads, where it stands, begins to fade; none if it never does.
    std::optional<CoverFaded> UntilTheCoverFades(const std::function<std::optional<float>()>& cover)
    {
        bool lastDrawnWhole = false;
        int framesUnder = 0;
        for (int frame = 0; frame < 600; ++frame) {
            Step();
            if (const std::optional<float> alpha = cover(); alpha && *alpha < 1) {
                return CoverFaded{lastDrawnWhole, framesUnder};
            } else if (alpha) {
                ++framesUnder;
            }
            lastDrawnWhole = !Display::Instance().IsArtOnItsWay();
        }
        return std::nullopt;
    }

    void TearDown() override
    {
        GetSurface().GetRenderer().SetArtHeld(false);
        Fight::TearDown();
    }

    /// Fails unless the cover of the holder that `find` gives, where it stands, begins to fade only once the frame
    /// drawn just before was whole, however long the window takes to draw what it hides.
    template <class Holder>
    void ExpectTheCoverFadesOverAWholeFrame(const std::function<Holder*()>& find)
    {
        const std::optional<CoverFaded> faded = UntilTheCoverFades([&find]() -> std::optional<float> {
            Holder* holder = find();
            if (!holder || !holder->Fade) {
                return std::nullopt;
            }
            // However slow the pictures are here, the cover waits for them.
            holder->LongestCoverHold = 60;
            return holder->Fade->GetAlpha();
        });
        ASSERT_TRUE(faded) << "the cover never faded";
        EXPECT_TRUE(faded->OverAWholeFrame) << "the cover began to fade over pictures still being made, after "
                                            << faded->FramesUnder << " frames under it";
    }

private:
    Presenter Frames;
    bool HasShown = false;
    bool IsArtHeld = false;
    std::chrono::steady_clock::duration Ahead{};
    std::string_view Scene;
    std::chrono::steady_clock::time_point SceneCame;
};

TEST_F(FightOnScreen, TheFightAndTheBaseAfterItComeOnScreenWithTheirPicturesAndNotEmptyOrHalfDrawn)
{
    StartFrom("established");
    Wait(1);
    Shown.clear();
    StartFight("01_08");
    Wait(1);
    Find("CombatScene/View").RequireComponent<Combat::CombatSceneView>().EscapeCombat();
    Tap("CombatRunAwayPopup/RunAway");
    UntilBase();
    Wait(1);
    // A scene comes in with all of its pictures still to make, and its screens load over the frames that follow:
    // until they are there, the window keeps the last frame that had them, of the scene before or of this one.
    std::vector<std::string_view> scenes;
    for (const ShownFrame& frame : Shown) {
        if (scenes.empty() || scenes.back() != frame.Scene) {
            scenes.push_back(frame.Scene);
        }
    }
    ExpectNoHoleShows("the fight and the base after it");
    EXPECT_EQ(scenes, (std::vector<std::string_view>{"the fight", "the base"}));
}

// The rescue's camera comes in close over its backdrop, whose layers are made anew for each view: the window keeps the
// frame before until they are, rather than show the sky through a layer's part that was made for another view.
TEST_F(FightOnScreen, NoHoleInTheArtShowsAsTheRescueComesOnScreen)
{
    StartFrom("established");
    Wait(1);
    Shown.clear();
    // By its briefing and its party, whose screens draw some of what the fight then draws.
    Onboarding::RunStepActions({{.Action = "OpenMissionBriefingPopup", .Argument = "01_02"}});
    Tap("MissionBriefing/Start");
    Tap("PartySelectionPopup/StartFight");
    Until("CombatScene/Hud");
    Wait(6);
    ExpectNoHoleShows("the rescue");
}

// The fight comes in under a cover, which fades only once the window has drawn all that it hides, however long its
// pictures take to make: the first frame of the fight that shows through it is whole, and no band of a backdrop still
// being made shows as it fades.
TEST_F(FightOnScreen, TheCoverOverTheFightFadesOnlyOnceTheFightUnderItIsDrawnWhole)
{
    StartFrom("established");
    Wait(1);
    Missions::MissionManager::Instance().StartMission("01_02");
    ExpectTheCoverFadesOverAWholeFrame<UI::TauntUI>([this]() -> UI::TauntUI* {
        const SceneObject* fight = Scenes::Instance().IsLoaded("CombatScene") ? &Find("CombatScene") : nullptr;
        return fight ? fight->GetComponentInChildren<UI::TauntUI>() : nullptr;
    });
    Until("CombatScene/Hud");
    Wait(3);
    ExpectNoHoleShows("the rescue's opening");
}

// Back at the base after a win, the dark that it comes up under fades only once the window has drawn all that it
// hides, however long its pictures take to make: until then the window shows the dark, or a frame held from before,
// and the map's buttons under it, and the level-up over them, must be neither tapped nor played unseen.
TEST_F(FightOnScreen, TheCoverOverTheReturnFadesOnlyOnceTheBaseUnderItIsDrawnWhole)
{
    StartFrom("established", R"({"Missions": {"01_04": -1}})");
    Wait(1);
    StartFight("01_04");
    Step(2);
    Manager().ShowWin();
    SkipToTheClaim();
    Tap("WinScreen/Claim");
    ExpectTheCoverFadesOverAWholeFrame<Base::BaseAfterCombatChecker>([this]() -> Base::BaseAfterCombatChecker* {
        const Scenes& scenes = Scenes::Instance();
        const SceneObject* base =
            scenes.IsLoaded("BaseScene") && !scenes.IsLoaded("CombatScene") ? &Find("BaseScene") : nullptr;
        auto* checker = base ? base->GetComponentInChildren<Base::BaseAfterCombatChecker>() : nullptr;
        const bool covering = checker && checker->AfterCombatRoot && checker->AfterCombatRoot->IsActiveInHierarchy();
        return covering ? checker : nullptr;
    });
}

// Over the arena, the base's art is let go of for the arena's: once the arena closes, the window keeps it until the
// base has its pictures again, rather than show the base black; the camera's way to the arena, at the map's edge, shows
// no band where the ground has no part made yet; and the arena's button comes in with its icon. So it is also where
// the pictures come seconds late, as on a busy machine.
TEST_F(FightOnScreen, NoHoleInTheArtShowsAsTheCameraGoesToTheArenaAndTheArenaCloses)
{
    StartFrom("established");
    Wait(1);
    Shown.clear();
    Tap("quarry");
    // On its way, the camera keeps to the map, at its edge too.
    StepWithTheArtLate(30, [this] { ExpectTheBaseShowsOnlyItsPainting(); });
    Tap("quarry/Arena");
    StepWithTheArtLate(30, [this] { ExpectTheBaseShowsOnlyItsPainting(); });
    Tap("DungeonEnterButton");
    Until("PvPPopup/Opponents");
    Wait(2);
    Back();
    StepWithTheArtLate(30);
    UntilGone("PvPPopup");
    Wait(3);
    ExpectNoHoleShows("the arena");
}

// The camera on its way to the Undercroft, and the map dragged about, come onto ground whose parts are not made yet:
// where the pictures come seconds late, the window keeps the frame before until they are there.
TEST_F(FightOnScreen, NoHoleInTheArtShowsAsTheBasesCameraMovesWithItsPicturesLate)
{
    StartFrom("established");
    Wait(1);
    Shown.clear();
    Tap("orchard_0");
    StepWithTheArtLate(30, [this] { ExpectTheBaseShowsOnlyItsPainting(); });
    Wait(3);
    EXPECT_TRUE(IsShown("DungeonEnterButton"));
    for (const Vec2 drag : {Vec2(-600, 0), Vec2(600, 300), Vec2(0, -500)}) {
        StepWithTheArtLate(1, [&] {
            Drag("BaseScene/Map", drag);
            Step(30);
        });
        Wait(2);
    }
    ExpectNoHoleShows("the Undercroft");
}

TEST_F(Fight, AnAilmentsIconsGoWithTheFighterAsItRunsAtItsFoeAndBack)
{
    StartFrom("established");
    StartFight("01_08");
    Manager().SpeedManager->SetAutoEnabled(true);
    // Every fighter poisoned for good once it stands on the stage, so that whoever runs at a foe bears its icon.
    std::set<const CombatCharacter*> poisoned;
    int framesAway = 0;
    for (int frame = 0; frame < 60 * 30 && InFight() && framesAway < 30; ++frame) {
        if (frame % 15 == 0 && IsShown("DialogueScreen/Skip")) {
            Tap("DialogueScreen/Skip");
        }
        for (const Ref<CombatCharacter>& slot : Spawner->Characters) {
            if (slot->IsInUse() && slot->IsAlive() && poisoned.insert(slot.Get()).second) {
                slot->AddStatus("status.poison", true, 1, "test");
            }
        }
        Step(1);
        for (const Ref<CombatCharacter>& slot : Spawner->Characters) {
            const auto* view = slot->GetObject().GetComponent<Combat::FighterSlotView>();
            if (!view || !view->CharacterView || view->StatusBar->GetUsed().empty()) {
                continue;
            }
            const Vec3 look = view->CharacterView->GetFollowTarget().GetPosition();
            const Vec3 place = view->CharacterView->GetObject().GetPosition();
            if (glm::distance(Vec2(look), Vec2(place)) < 1) {
                continue;
            }
            // Over the look where it is, as over its place at rest.
            const Vec3 icons = view->StatusBar->GetObject().GetPosition() - look;
            EXPECT_NEAR(icons.x, 0, 0.05f) << slot->GetObject().GetName() << " away from its place";
            EXPECT_NEAR(icons.y, view->StatusBarPlace.y, 0.05f)
                << slot->GetObject().GetName() << " away from its place";
            if (++framesAway == 1) {
                Shot("combat_ailment_runs_with_its_fighter");
            }
        }
    }
    EXPECT_GT(framesAway, 0) << "a fighter with an ailment ran at a foe";
}

// The word of a dodge floats up over the hero who dodged, not over the enemy who missed.
TEST_F(Fight, AHeroWhoDodgesIsToldSoOverItsOwnHead)
{
    StartFrom("established");
    StartFight("01_08");
    Manager().SpeedManager->SetAutoEnabled(true);
    const std::string dodged =
        LocalizationManager::Instance().GetText(GameSettingsHolder::Instance().LocalizationKeys.DodgedFloatingTextKey);
    std::optional<Vec3> toldAt;
    Bus::Subscribe<Events::ShowFloatingCombatText>(*this, [&](const Events::ShowFloatingCombatText& text) {
        if (text.Text == dodged && !toldAt) {
            toldAt = text.Position;
        }
    });
    bool evading = false;
    for (float waited = 0; waited < 120 && InFight() && !toldAt; waited += 0.1f) {
        if (IsShown("DialogueScreen/Skip")) {
            Tap("DialogueScreen/Skip");
        }
        // Once the heroes stand on the stage, each of them evades the next blow.
        if (!evading && Manager().ActiveCharacter) {
            evading = true;
            for (const Ref<CombatCharacter>& slot : Spawner->Characters) {
                if (slot->IsPlayer && slot->IsAlive()) {
                    slot->AddStatus("status.evade", false, 1, "test");
                }
            }
        }
        Wait(0.1f);
    }
    ASSERT_TRUE(toldAt) << "a hero dodged; in fight " << InFight() << " evading " << evading << " result "
                        << Manager().Result;
    const CombatCharacter* dodger = nullptr;
    for (const Ref<CombatCharacter>& slot : Spawner->Characters) {
        if (slot->IsInUse() && glm::distance(slot->GetStatusSpawnPosition(), *toldAt) < 0.01f) {
            dodger = slot.Get();
        }
    }
    ASSERT_TRUE(dodger) << "told over a fighter";
    EXPECT_TRUE(dodger->IsPlayer) << "over the hero who dodged";
    Wait(0.3f);
    Shot("combat_hero_dodges");
}

TEST_F(Fight, LostRevivedByAnAdvertAndLostForGood)
{
    StartFrom("established", R"({"Missions": {"02_03": 1, "02_04": 1, "02_05": 1, "02_06": 1, "02_07": 1,
                                               "02_08": 1, "03_01": 1, "03_02": 1, "03_03": 1, "03_04": 1,
                                               "03_05": 1, "03_06": 1, "03_07": 1, "03_08": 1, "04_01": 1,
                                               "04_02": 1, "04_03": 1, "04_04": 1, "04_05": 1, "04_06": 1,
                                               "04_07": 1}})");
    // The party limps in, a blow from falling.
    for (const auto& hero : BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty()) {
        hero->Damage(static_cast<float>(hero->GetMaxHealth()) * 0.97f);
    }
    StartFight("04_08");
    Manager().SpeedManager->SetAutoEnabled(true);
    for (float waited = 0; waited < 300 && InFight() && !IsShown("RecoveryUI"); waited += 0.5f) {
        if (IsShown("DialogueScreen/Skip")) {
            Tap("DialogueScreen/Skip");
        }
        Wait(0.5f);
        Result = Manager().Result;
    }
    ASSERT_TRUE(IsShown("RecoveryUI")) << "result " << Result << " ad " << Ads::FyberManager::IsRewardedAdAvailable();
    // The whole party as hero cards that look fallen, with nothing on them to be done.
    const auto cards = Find("RecoveryUI/Party").GetComponentsInChildren<UI::HeroGalleryUIItem>();
    EXPECT_EQ(cards.size(), BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty().size());
    for (const UI::HeroGalleryUIItem* card : cards) {
        EXPECT_TRUE(card->RecoveryBlocker->IsActiveInHierarchy()) << card->GetId();
        for (const auto& mark : {card->RankUpMarker, card->LevelUpMarker, card->NewItemsMarker}) {
            EXPECT_FALSE(mark->GetObject().IsActiveInHierarchy()) << card->GetId();
        }
    }
    Wait(1);
    Shot("combat_recovery");
    Tap("RecoveryUI/Heal");
    Wait(Local().Adverts.GetSecondsLeft() + 1);
    UntilGone("RecoveryUI");
    Step(2);
    int standing = 0;
    for (const Ref<CombatCharacter>& slot : Spawner->Characters) {
        if (slot->IsPlayer && slot->IsAlive()) {
            ++standing;
            EXPECT_NEAR(slot->GetHealthShare(), 0.5f, 0.01f) << "back at half health";
        }
    }
    EXPECT_EQ(standing, 5);
    EXPECT_TRUE(Manager().RecoveryUsed);
    AudioMixer::Instance().ClearHistory();
    PlayOut(300);
    EXPECT_FALSE(IsShown("RecoveryUI")) << "offered once a fight";
    EXPECT_EQ(Result, 0) << "lost";
    Until("LoseScreen/BackToBase");
    Wait(0.5f);
    EXPECT_FALSE(IsShown("CombatScene/Hud"));
    const SfxType defeat = GameSettingsHolder::Instance().CombatSettings.DefeatSfx;
    EXPECT_THAT(AudioMixer::Instance().GetHistory(),
                testing::Contains(Settings::AudioSettings::Instance().SfxClips[defeat].Get()));
    UntilBase();
}

TEST_F(Fight, TheEnemiesStayUnseenUntilTheArrivalDialogueEnds)
{
    StartFrom("established", R"({"Missions": {"02_01": 0}})");
    StartFight("02_01");
    Until("DialogueScreen/Skip");
    // Which enemies are drawn: their looks have all arrived by the time anyone speaks.
    const auto drawn = [this] {
        int seen = 0;
        for (const Ref<CombatCharacter>& slot : Spawner->Characters) {
            const auto* view = slot->GetObject().GetComponent<Combat::FighterSlotView>();
            if (!slot->IsPlayer && slot->IsAlive()) {
                EXPECT_TRUE(view && view->CharacterView) << slot->GetObject().GetName();
                seen += view && view->CharacterView && view->CharacterView->Renderer->IsEnabled() ? 1 : 0;
            }
        }
        return seen;
    };
    EXPECT_EQ(drawn(), 0) << "hidden while the party speaks";
    Tap("DialogueScreen/Skip");
    UntilGone("DialogueScreen/Skip");
    Wait(1);
    EXPECT_EQ(drawn(), Manager().AliveEnemyCharacters) << "and shown once it is over";

    // Two summons into one free slot before either look has arrived: only the last one stands there.
    CombatCharacter* free = nullptr;
    for (const Ref<CombatCharacter>& slot : Spawner->Characters) {
        if (!slot->IsPlayer && !slot->IsInUse()) {
            free = slot;
        }
    }
    ASSERT_TRUE(free) << "the first wave leaves a slot free";
    Manager().SpawnByOtherCharacter(std::make_shared<Combat::BaseEnemy>("sporeling", 5), *free);
    Manager().SpawnByOtherCharacter(std::make_shared<Combat::BaseEnemy>("sporeling", 5), *free);
    Wait(1);
    EXPECT_EQ(free->GetObject().GetComponentsInChildren<Combat::CombatCharacterGraphic>(true).size(), 1u);
}

TEST_F(Fight, HoldsNoMoreOfItsBackdropThanTheScreenShowsInTheWideShotAndTheCloseOneAtEveryShape)
{
    // The backdrops of a story fight, the dungeon's, the arena's and an event's.
    const std::pair<std::string_view, std::string_view> kinds[] = {
        {"story", "backdrops/ruins"},
        {"dungeon", Combat::CombatBackgroundProvider::DungeonBackground},
        {"arena", Combat::CombatBackgroundProvider::ArenaBackground},
        {"event", "backdrops/spire"}};
    AtEveryScreenShape("established", [&] {
        StartFight("01_08");
        Until("Enemy1");
        const Vec2 screen = Display::Instance().GetSize();
        // The five layers of the backdrop, each larger than the screen so that it can drift, are drawn in every frame
        // and cannot be let go: held whole in the close shot at 1280 by 720 they come to twenty screens. What the
        // screen shows of them, at the detail at which it draws them, comes to no more than ten screens; the fighters,
        // the bars and the buttons take less than another.
        const auto budget = static_cast<std::size_t>(11 * screen.x * screen.y * 4);
        Combat::CombatCamera& camera = *Combat::CombatCamera::Find();
        for (const auto& [kind, backdrop] : kinds) {
            const auto held = [&, kind](std::string_view shot) {
                Picture();
                EXPECT_LE(GetSurface().GetRenderer().GetSpriteBytes(), budget)
                    << kind << ", " << shot << " shot at " << screen.x;
            };
            Find("Background")
                .RequireComponent<Combat::CombatBackgroundProvider>()
                .ChangeBackground(std::string(backdrop));
            Step(3);
            Shot(fmt::format("fight_{}_{}", kind, screen.x));
            held("wide");
            // Each frame of the way in to the close shot of the boss and back out, as the window draws them.
            camera.Target(Find("Enemy1"));
            for (int frame = 0; frame < 20; ++frame) {
                Step(1);
                held("close");
            }
            Shot(fmt::format("fight_{}_{}_close", kind, screen.x));
            camera.Center();
            for (int frame = 0; frame < 20; ++frame) {
                Step(1);
                held("back out");
            }
        }
    });
}

TEST_F(Fight, AStoryToldInAFightInvitesTheTapThatMovesItOnInWordsThatReadOverEveryGround)
{
    constexpr int MissionsInAChapter = 8;
    // The first fight of each chapter opens with a story, on the chapter's own ground; the chapters before it won.
    std::string won;
    for (const std::string_view chapter : {"01", "02", "03", "04"}) {
        const std::string mission = fmt::format("{}_01", chapter);
        AtEveryScreenShape("established", fmt::format(R"({{"Missions": {{{}"{}": 0}}}})", won, mission), [&] {
            StartFight(mission);
            // It invites the tap once the line stands whole, and starts from its faintest.
            Until("DialogueScreen/TapHint");
            const Vec2 size = Display::Instance().GetSize();
            const Bitmap picture = Shot(Format("fight_story_hint_{0}_{1}x{2}", mission, size.x, size.y));
            EXPECT_EQ(TextOf("DialogueScreen/TapHint"), "Tap to continue");
            EXPECT_GT(Testing::ContrastOfLightWords(picture, ScreenRectOf("DialogueScreen/TapToContinue")), 3)
                << mission << " at " << size.x << "x" << size.y;
        });
        for (int number = 1; number <= MissionsInAChapter; ++number) {
            won += fmt::format(R"("{}_{:02}": 3, )", chapter, number);
        }
    }
}

TEST_F(Fight, TheTurnQueueComesOnceItHasSomeoneInIt)
{
    StartFrom("first_fight");
    StartFight("01_01");
    Until("DialogueScreen/Skip");
    Wait(1);
    EXPECT_FALSE(IsShown("TurnQueue")) << "an empty capsule over the opening words";
    Tap("DialogueScreen/Skip");
    Until("TurnQueue/QueueItem");
    EXPECT_TRUE(IsShown("TurnQueue"));
}

TEST_F(Fight, TheEscapeAndTheSwitchesWaitForAThirdMissionWon)
{
    StartFrom("first_fight", R"({"Missions": {"01_01": 1, "01_02": 1}})");
    StartFight("01_03");
    EXPECT_FALSE(IsShown("EscapeButton"));
    EXPECT_FALSE(IsShown("SpeedControls/EnableAuto"));
    EXPECT_FALSE(IsShown("SpeedControls/EnableSpeedUp"));
}

TEST_F(Fight, TheEscapeAndTheSwitchesComeWithTheThirdMissionWon)
{
    StartFrom("first_fight", R"({"Missions": {"01_01": 1, "01_02": 1, "01_03": 1}})");
    StartFight("01_04");
    EXPECT_TRUE(IsShown("EscapeButton"));
    EXPECT_TRUE(IsShown("SpeedControls/EnableAuto"));
    EXPECT_TRUE(IsShown("SpeedControls/EnableSpeedUp"));
}

TEST_F(Fight, RunningAwayLosesTheFightAndWoundsTheParty)
{
    StartFrom("established");
    StartFight("02_03");
    TapInTheFight("EscapeButton");
    Until("CombatRunAwayPopup");
    Shot("combat_run_away");
    Tap("CombatRunAwayPopup/RunAway");
    EXPECT_TRUE(Manager().CombatEnded);
    EXPECT_NE(Result, 1);
    EXPECT_TRUE(Missions::MissionManager::Instance().CurrentMission->RanAway);
    const auto building = BuildingManager::Instance().GetTeamSelectionBuilding();
    ASSERT_TRUE(building);
    for (const auto& hero : building->GetParty()) {
        if (hero) {
            EXPECT_EQ(hero->GetCurrentHealth(), 0) << hero->GetId();
        }
    }
    UntilBase();
}

class FightDecidedUnderTheQuestion : public Fight, public testing::WithParamInterface<bool> {};

// The question to leave says the fight counts as lost and wounds the party. A fight won or lost under it makes that
// untrue, so it goes, and the fight's own result is what the player is left with.
TEST_P(FightDecidedUnderTheQuestion, TheQuestionToLeaveGoesAndTheResultStands)
{
    const bool won = GetParam();
    StartFrom("established");
    StartFight("02_03");
    TapInTheFight("EscapeButton");
    Until("CombatRunAwayPopup");
    if (won) {
        Manager().ShowWin();
    } else {
        Manager().DefeatHandling(nullptr);
    }
    Step(2);
    EXPECT_FALSE(IsShown("CombatRunAwayPopup")) << "the question to leave stands over a decided fight";
    Until(won ? "WinScreen" : "LoseScreen");
    EXPECT_FALSE(Missions::MissionManager::Instance().CurrentMission->RanAway);
    UntilBase();
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FightDecidedUnderTheQuestion, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Won" : "Lost"; });

struct Opening {
    const char* Estate;
    const char* Changes;
    const char* Mission;
    bool Taunt;
};

class FightOpening : public Fight, public testing::WithParamInterface<Opening> {};

// The fight opens under a dark, which takes every tap, and the back key too, until it has gone, and a taunt then hides
// its controls too, and a tap anywhere skips it; with no taunt, the first turn begins as the dark starts to fade.
// Either way, the player acts on no fight that they cannot see.
TEST_P(FightOpening, ATapInTheDarkOrOnTheTauntReachesNothingOfTheFight)
{
    const auto& [estate, changes, mission, taunt] = GetParam();
    StartFrom(estate, changes);
    Missions::MissionManager::Instance().StartMission(mission);
    Ref<UI::TauntUI> taunts;
    for (int frame = 0; frame < 600 && !taunts; ++frame) {
        Step();
        if (Scenes::Instance().IsLoaded("CombatScene")) {
            taunts = Find("CombatScene").GetComponentInChildren<UI::TauntUI>();
        }
    }
    ASSERT_TRUE(taunts);
    const SceneObject& dark = taunts->Fade->GetObject();
    const auto hidden = [&dark, &taunts] { return dark.IsActiveInHierarchy() || taunts->IsPlaying(); };
    std::vector<std::string> reached;
    PointerRouter::Instance().Pressed.Subscribe(*this, [&](const SceneObject* pressed) {
        if (pressed && !pressed->IsWithin(dark) && !pressed->IsWithin(taunts->GetObject())) {
            reached.push_back(pressed->GetPath());
        }
    });
    // Where a tap would run from the fight, choose a move or press on the fighters, seen or not; and the back key,
    // which runs from it too, while the dark stands.
    constexpr std::string_view BackKey = "the back key";
    constexpr std::array controls{"EscapeButton", "ActionBar/Basic/Button", "CombatScene/Hud", BackKey.data()};
    int taps = 0;
    int backPresses = 0;
    bool tauntSeen = false;
    for (int frame = 0; frame < 600 && (hidden() || (taunt && !tauntSeen)); ++frame, Step()) {
        tauntSeen = tauntSeen || taunts->IsPlaying();
        if (controls.at(frame % controls.size()) == BackKey) {
            if (dark.IsActiveInHierarchy()) {
                Back();
                ++backPresses;
            }
            continue;
        }
        const std::vector<SceneObject*> found = Drive::FindAll(controls.at(frame % controls.size()));
        if (!hidden() || found.empty() || !found.front()->IsActiveInHierarchy()) {
            continue;
        }
        EXPECT_FALSE(Drive::Reach(*found.front()).Point) << found.front()->GetPath() << " in reach";
        TapAt(RectTransform::Of(*found.front())->GetScreenRect().Center());
        ++taps;
    }
    EXPECT_EQ(tauntSeen, taunt);
    EXPECT_GT(taps, 0) << "the dark gave no time to tap";
    EXPECT_GT(backPresses, 0) << "the dark gave no time to press the back key";
    EXPECT_FALSE(hidden()) << "the fight never showed";
    EXPECT_THAT(reached, testing::IsEmpty()) << "taps reached what the dark or the taunt hides";
    Step(2);
    EXPECT_FALSE(IsShown("CombatRunAwayPopup")) << "a tap or a key on what was hidden ran from the fight";
    EXPECT_FALSE(IsShown("GenericTwoButtonPopup")) << "the back key in the dark asked to quit the fight";
}

INSTANTIATE_TEST_SUITE_P(
    Fights, FightOpening,
    testing::Values(Opening{"established", "{}", "01_08", false},
                    Opening{"after_tutorial", R"({"Party": ["maelis", "breacher", "roadronin"]})", "01_03", true}),
    [](const testing::TestParamInfo<Opening>& info) { return info.param.Taunt ? "OnATaunt" : "WithNoTaunt"; });

TEST_F(Fight, TheBackKeyStepsThroughTheWinScreenOneButtonAPress)
{
    StartFrom("established");
    StartFight("02_03");
    Manager().SpeedManager->SetAutoEnabled(true);
    PlayOut(300);
    ASSERT_GT(Result, 0) << "won";
    Until("WinScreen/Skip");
    Back();
    Until("WinScreen/Next");
    Wait(1);
    EXPECT_FALSE(IsShown("WinScreen/RewardsTab")) << "the skip's press did not press the button it brought";
    Back();
    Until("WinScreen/RewardsTab");
    EXPECT_TRUE(IsShown("WinScreen/Skip")) << "nor did the next one skip what it brought";
    Back();
    Until("WinScreen/Claim");
    Back();
    Journey::UntilBase();
}

TEST_F(Fight, AFightLostByItsConditionShowsWhoFellAndOffersNoFoodBack)
{
    StartFrom("established", R"({"Missions": {"harvest_01": 3, "harvest_02": 3}})");
    Until("BuildButton");
    // The judge the mission must keep alive comes in a blow from falling.
    const auto mission = Missions::MissionManager::Instance().GetMissionById("harvest_03");
    const auto party = TimedEventsManager::Instance().GetEventParty(mission);
    party->AddToSlot(1, "sefa");
    const auto judge = party->GetParty()[0];
    ASSERT_EQ(judge->Id, "aldous");
    judge->SetHealth(1);
    StartFight("harvest_03");
    Manager().SpeedManager->SetAutoEnabled(true);
    PlayOut(300);
    Until("LoseScreen/BackToBase");
    Wait(0.5f);
    Shot("combat_lost_by_condition");
    EXPECT_TRUE(IsShown("LoseScreen/LoseCondition"));
    EXPECT_FALSE(IsShown("LoseScreen/AdRecover")) << "a broken condition gives no food back";
    EXPECT_EQ(Find("LoseScreen/LoseCondition/Fighters").GetChildren().size(), 1U);
    // The back key leaves as the way back does.
    Back();
    Journey::UntilBase();
}

} // namespace
} // namespace Qel

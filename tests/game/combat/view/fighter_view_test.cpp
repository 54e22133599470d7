/*
 * Drives single fighter views through their poses, moves, death and status tints, and checks what
 * is drawn and which callbacks come. Most tests stand a hero on the left and an enemy on the
 * right, start a move with one callback for the hit and one for the end, then let game time run.
 * The hit callback's return value says whether the blow killed. Callbacks write to locals of the
 * test, so each test waits long enough for the move to finish before those locals go.
 */
#include "engine/assets/catalogue.h"
#include "engine/assets/settings.h"
#include "engine/world/flat_camera.h"
#include "engine/world/sprite_renderer.h"
#include "game/combat/view/combat_background.h"
#include "game/combat/view/combat_camera.h"
#include "game/combat/view/combat_character_ghost.h"
#include "game/combat/view/combat_particle_spawner.h"
#include "game/combat/view/combat_stage.h"
#include "game/combat/view/combat_templates.h"
#include "game/core/audio/sfx_type.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"

#include <functional>

namespace Qel::Combat {
namespace {

using FighterView = CombatStage;

const Settings::CombatSettings& CombatTuning()
{
    return GameSettingsHolder::Instance().CombatSettings;
}

TEST_F(FighterView, StandsInItsPoseAndFacesItsSide)
{
    const auto hero = Stand(Hero("sefa"), {-4, -3, 0});
    const auto enemy = Stand(Enemy("hexer"), {4, -3, 0});
    Wait(0.5f);
    EXPECT_EQ(hero->GetState(), CharacterState::Idle);
    EXPECT_TRUE(hero->Renderer->GetSprite());
    EXPECT_FALSE(hero->Renderer->FlipX);
    EXPECT_TRUE(enemy->Renderer->FlipX);
    EXPECT_FLOAT_EQ(hero->Renderer->GetAlpha(), 1) << "the appear clip shows it";
    EXPECT_GT(hero->GetDamageSpawnPosition().y, -3);
    // Both heights are measured from different origins: the spawn position is in the world, with
    // the feet at -3, while the bar's height is counted from the feet. Adding 3 brings the first
    // to the second's terms.
    EXPECT_GT(hero->GetHealthBarHeight(), hero->GetDamageSpawnPosition().y + 3);
}

// The views' settings live as long as the game that read them: a game started anew in the same process, on other
// settings, draws its fighters by those.
TEST_F(FighterView, IsDrawnByTheSettingsOfTheGameThatRuns)
{
    EXPECT_EQ(Stand(Hero("sefa"), {-4, -3, 0})->DeathSFX, SfxType::HeroDeath);

    Json views;
    Settings::ReadFile("fighter_views", [&](const Json& read) { views = read; });
    views.Set("DeathSounds", Json::Object({{"Hero", "MonsterDeath"}, {"Enemy", "MonsterDeath"}}));
    Settings::Keep("fighter_views", std::move(views));
    // The first hero's settings were read under the old catalogue. A new one stands for a new
    // game, and it starts without the templates that the stage's constructor added, so they are
    // added again before a fighter is stood.
    ProvideSingleton<Catalogue>(std::make_unique<Catalogue>());
    AddCombatTemplates(Catalogue::Instance());
    // The same hero id now gives the monster's sound, which shows that the kept settings were read
    // afresh and not carried over from the first view.
    EXPECT_EQ(Stand(Hero("sefa"), {4, -3, 0})->DeathSFX, SfxType::MonsterDeath);
}

// A melee attacker stops short of its target by the reach. For a ranged move the two sides differ:
// the hero at -5 steps one unit towards the target, to -4, while the enemy at 0 moves left by the
// tuned ranged distance.
TEST_F(FighterView, RunsToItsAttackPointOrStepsForARangedMove)
{
    const auto hero = Stand(Hero("sefa"), {-5, 0, 0});
    const auto enemy = Stand(Enemy("hexer"), {0, 0, 0});
    AttackInformation melee;
    AttackInformation ranged;
    ranged.RangedAttack = true;
    const float reach = CombatTuning().CharacterMeleeAttackDistance;
    EXPECT_NEAR(hero->GetAttackPoint(melee, {0, 0, 0}).x, -reach, 1e-4f) << "short of the target by the reach";
    EXPECT_EQ(hero->GetAttackPoint(ranged, {0, 0, 0}), Vec3(-4, 0, 0)) << "a hero steps one unit";
    EXPECT_EQ(enemy->GetAttackPoint(ranged, {-5, 0, 0}), Vec3(-CombatTuning().CharacterRangedAttackDistance, 0, 0));
    EXPECT_TRUE(hero->IsMoveRanged(MoveSlot::None)) << "a slot without attack data";
}

// The hit callback records where the drawn figure stands at the moment of the blow, since by the
// end of the move it is back home. The target is at 0, so the figure should then be at minus the
// melee reach.
TEST_F(FighterView, AMoveLandsOnceReturnsAndEndsOnce)
{
    const auto hero = Stand(Hero("sefa"), {-5, -3, 0});
    const auto enemy = Stand(Enemy("hexer"), {0, -3, 0});
    int hits = 0;
    int done = 0;
    float reached = 0;
    hero->StartMove(MoveSlot::Basic, enemy.Get(),
                    [&](const AttackSoundInfo&, ParticleType, bool, bool) {
                        ++hits;
                        reached = hero->Renderer->GetObject().GetPosition().x;
                        return false;
                    },
                    {*this, [&] { ++done; }});
    Step();
    EXPECT_EQ(hero->GetState(), CharacterState::Attack);
    Wait(2);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(reached, -CombatTuning().CharacterMeleeAttackDistance, 0.05f);
    // The run moves the renderer's object within its slot, so a local position of zero means that
    // the fighter is home again, wherever the slot stands.
    EXPECT_EQ(hero->Renderer->GetObject().GetLocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(hero->GetState(), CharacterState::Idle);
}

// Starting a second move 0.1 seconds into the first abandons the first for good: its end callback
// is not called, neither at the switch nor later. A caller that replaces a move must therefore not
// wait on the old one.
TEST_F(FighterView, ANewMoveDropsTheOneUnderWay)
{
    const auto hero = Stand(Hero("sefa"), {-5, -3, 0});
    const auto enemy = Stand(Enemy("hexer"), {0, -3, 0});
    int firstDone = 0;
    int secondDone = 0;
    const auto land = [](const AttackSoundInfo&, ParticleType, bool, bool) { return false; };
    hero->StartMove(MoveSlot::Basic, enemy.Get(), land, {*this, [&] { ++firstDone; }});
    Wait(0.1f);
    hero->StartMove(MoveSlot::Basic, enemy.Get(), land, {*this, [&] { ++secondDone; }});
    Wait(2);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);

    int missing = 0;
    hero->StartMove(MoveSlot::None, enemy.Get(),
                    [&](const AttackSoundInfo&, ParticleType, bool, bool) {
                        ++missing;
                        return false;
                    },
                    {*this, [&] { ++missing; }});
    Wait(1);
    EXPECT_EQ(missing, 0) << "a slot without attack data calls neither";
}

// Unlike a move replaced by another, one that is cut short by its fighter being hidden, cleaned up
// or destroyed still owes its end callback, or whoever waits on the move would wait forever. The
// callback comes later than the cut itself, so it can't run halfway through the call that caused
// it.
TEST_F(FighterView, AMoveCutShortByItsFightersFallOrReplacementStillEndsOnce)
{
    const auto enemy = Stand(Enemy("hexer"), {0, -3, 0});
    const auto land = [](const AttackSoundInfo&, ParticleType, bool, bool) { return false; };
    const auto cutShort = [&](float after, const std::function<void(CombatCharacterGraphic&)>& cut) {
        const auto hero = Stand(Hero("sefa"), {-5, -3, 0});
        int done = 0;
        hero->StartMove(MoveSlot::Basic, enemy.Get(), land, {*this, [&] { ++done; }});
        Wait(after);
        cut(*hero);
        EXPECT_EQ(done, 0) << "not in the middle of what cut it short";
        // The wait stays inside the helper because the callback writes to `done`, which lives only
        // until the helper returns.
        Wait(2);
        return done;
    };
    EXPECT_EQ(cutShort(0.6f, [](CombatCharacterGraphic& view) { view.GetObject().SetActive(false); }), 1);
    EXPECT_EQ(cutShort(0.1f, [](CombatCharacterGraphic& view) { view.CleanUp(); }), 1);
    // Each cut gets a hero of its own, as a destroyed or hidden one could not serve the next case.
    // The cuts at 0.6 and 0.1 seconds catch the move at different stages.
    EXPECT_EQ(cutShort(0.6f, [](CombatCharacterGraphic& view) { view.GetObject().Destroy(); }), 1);
}

TEST_F(FighterView, AKillingBlowHoldsTheAttackerLonger)
{
    const auto hero = Stand(Hero("sefa"), {-5, -3, 0});
    const auto enemy = Stand(Enemy("hexer"), {0, -3, 0});
    // Timing starts at the hit, not at the start of the move, so the run to the target drops out
    // of the comparison. What is left to differ between the two calls is the hold after the blow.
    const auto timeToReturn = [&](bool kills) {
        double hitAt = 0;
        double doneAt = 0;
        hero->StartMove(MoveSlot::Basic, enemy.Get(),
                        [&, kills](const AttackSoundInfo&, ParticleType, bool, bool) {
                            hitAt = Time::Elapsed();
                            return kills;
                        },
                        {*this, [&] { doneAt = Time::Elapsed(); }});
        Wait(3);
        return doneAt - hitAt;
    };
    const double ordinary = timeToReturn(false);
    const double killing = timeToReturn(true);
    // If an ordinary blow took 0.5 seconds from hit to end, a killing one should take 0.5 plus
    // `DeathWaitDuration`. The tolerance leaves room for ends that fall on whole frames.
    EXPECT_NEAR(killing - ordinary, CombatCharacterGraphic::DeathWaitDuration, 0.07);
}

TEST_F(FighterView, AnUltimateDarkensTheBackdropAndBringsItBack)
{
    const auto hero = Stand(Hero("sefa"), {-5, -3, 0});
    const auto enemy = Stand(Enemy("hexer"), {0, -3, 0});
    SceneObject& backdrop = Catalogue::Instance().Find(CombatBackgroundProvider::DefaultBackground).Build().Spawn();
    // The backdrop has to be set up before the move, so that the tint has renderers to darken. The
    // assertion below guards the calls to `front()`, which an empty list would make undefined.
    backdrop.RequireComponent<CombatBackground>().Setup(Camera->Camera->GetObject());
    ASSERT_FALSE(Tint->Renderers.empty());
    int done = 0;
    Color darkest = Color::White();
    hero->StartMove(MoveSlot::Ultimate, enemy.Get(),
                    [&](const AttackSoundInfo&, ParticleType, bool, bool) {
                        // The colour is sampled at the blow, when the fade to dark should be
                        // complete. After the move the same renderer must be white again.
                        darkest = Tint->Renderers.front()->Tint;
                        return false;
                    },
                    {*this, [&] { ++done; }});
    Wait(3);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(darkest.R, Tint->FadeTargetColor.R, 1e-3f);
    EXPECT_NEAR(darkest.B, Tint->FadeTargetColor.B, 1e-3f);
    EXPECT_EQ(Tint->Renderers.front()->Tint, Color::White());
}

TEST_F(FighterView, ATrailFollowsTheRunAndIsClearedAfterIt)
{
    const auto hero = Stand(Hero("sefa"), {-5, -3, 0});
    const auto enemy = Stand(Enemy("hexer"), {0, -3, 0});
    Step(2);
    hero->StartMove(MoveSlot::Basic, enemy.Get(),
                    [](const AttackSoundInfo&, ParticleType, bool, bool) { return false; }, {});
    // At 0.15 seconds the hero is still running, so ghosts should be among its children. The later
    // count must be zero, or trails would pile up from move to move.
    Wait(0.15f);
    EXPECT_GT(hero->GetObject().GetComponentsInChildren<GhostBehaviour>().size(), 0u);
    Wait(3);
    EXPECT_EQ(hero->GetObject().GetComponentsInChildren<GhostBehaviour>(true).size(), 0u);
}

// The callback is due between 0.5 and 1 second after the death is shown. Reviving has to undo both
// the defeat pose and any fading of the figure.
TEST_F(FighterView, DeathShowsTheDefeatPoseAndCallsBackOnce)
{
    const auto enemy = Stand(Enemy("hexer"), {0, -3, 0});
    int done = 0;
    enemy->ShowDeath(false, {*this, [&] { ++done; }});
    Wait(0.5f);
    EXPECT_EQ(done, 0);
    Wait(0.5f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(enemy->GetState(), CharacterState::Defeat);
    enemy->Revive();
    Wait(0.5f);
    EXPECT_EQ(enemy->GetState(), CharacterState::Idle);
    EXPECT_FLOAT_EQ(enemy->Renderer->GetAlpha(), 1);
}

// The tint is asked for with a delay of 0.3 seconds and looked at after 0.5. The first half shows
// that it arrives and can be reset; the reset also returns the figure to white for the second
// half, where a death during the delay must cancel the tint still to come.
TEST_F(FighterView, AStatusTintComesAfterItsDelayAndNotAfterADeath)
{
    const auto enemy = Stand(Enemy("hexer"), {0, -3, 0});
    enemy->ApplyStatusMaterialAfterDelay(0.3f, GameData::StatusType::Poison);
    Wait(0.5f);
    EXPECT_NE(enemy->Renderer->Tint, Color::White());
    enemy->ResetSpriteMaterial(GameData::StatusType::Poison);
    EXPECT_EQ(enemy->Renderer->Tint, Color::White());

    enemy->ApplyStatusMaterialAfterDelay(0.3f, GameData::StatusType::Poison);
    enemy->ShowDeath(false, {});
    Wait(0.5f);
    EXPECT_EQ(enemy->Renderer->Tint, Color::White());
}

} // namespace
} // namespace Qel::Combat

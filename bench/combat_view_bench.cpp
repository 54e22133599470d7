/*
 * Times one frame of a full fight on screen with a move always under way. The stage, backdrop,
 * number spawner and ten fighters are set up first, then some untimed frames pass. In the loop a
 * new move starts as soon as the last one reports its end; its hit callback sets off the effects,
 * publishes the floating number and changes the health bar. The callbacks run while later frames
 * are stepped, so their cost falls into the measured time.
 */
#include "engine/assets/catalogue.h"
#include "engine/assets/content.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/nodes.h"
#include "engine/world/flat_camera.h"
#include "foundation/bus.h"
#include "foundation/singleton.h"
#include "game/combat/rules/base_enemy.h"
#include "game/combat/ui/floating_number_ui.h"
#include "game/combat/ui/hp_bar_ui.h"
#include "game/combat/ui/status_bar_ui.h"
#include "game/combat/view/combat_background.h"
#include "game/combat/view/combat_camera.h"
#include "game/combat/view/combat_character_graphic.h"
#include "game/combat/view/combat_layout.h"
#include "game/combat/view/combat_particle_spawner.h"
#include "game/combat/view/combat_templates.h"
#include "game/events/combat_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/heroes/hero/base_hero.h"
#include "services/backend/title_content.h"

#include "shipped_tables.h"

#include <benchmark/benchmark.h>

namespace Qel {
namespace {

// Each step moves the game on by this much, so animations take the same number of frames on a slow
// machine as on a fast one.
constexpr float FrameSeconds = 1.0f / 60;

// Makes the fighter for one slot of one side: a hero built from its table row, or an enemy made
// from its id. The index must be below five, the length of both name lists, and the tables must be
// loaded.
std::shared_ptr<Combat::ICombatant> Fighter(bool player, int index)
{
    constexpr const char* Heroes[] = {"sefa", "brannoch", "roadronin", "aldous", "maelis"};
    constexpr const char* Enemies[] = {"gloamcap", "cairn", "hexer", "sporeling", "thornhound"};
    if (player) {
        const std::string id = Heroes[index];
        return std::make_shared<Hero::BaseHero>(GameData::Tables().HeroData.Data.at(id), 10, 0, id);
    }
    auto enemy = std::make_shared<Combat::BaseEnemy>(Enemies[index], 10);
    // Enemies are filled up to their greatest health here, before a view is set up for them.
    enemy->SetHealth(static_cast<float>(enemy->GetMaxHealth()));
    return enemy;
}

/// A frame of five against five, short of the graphics device, while blow follows blow: runs, trails, swings,
/// impacts, flashes, numbers, health bars and the backdrop's darkening for every third move.
void FrameOfFiveAgainstFiveWithEffects(benchmark::State& state)
{
    Bench::LoadShippedTables();
    // The templates have to be in the catalogue before the lookups for the backdrop and the
    // fighters below.
    Combat::AddCombatTemplates(Catalogue::Instance());
    const Ref<Combat::CombatCamera> camera = Template<Combat::CombatCamera>::Own().Instantiate();
    Node("Stage").With<Combat::CombatBackgroundAnimation>().With<Combat::CombatParticleSpawner>().Spawn();
    SceneObject& backdrop =
        Catalogue::Instance().Find(Combat::CombatBackgroundProvider::DefaultBackground).Build().Spawn();
    // The backdrop is set up with the camera's object, so the camera is made before it.
    backdrop.RequireComponent<Combat::CombatBackground>().Setup(camera->Camera->GetObject());
    SceneObject& hud = ScreenCanvas("Numbers").Child(Node("Spawner").With<UI::CombatDamageNumberSpawner>()).Spawn();
    hud.GetComponentInChildren<UI::CombatDamageNumberSpawner>()->Canvas = hud.RequireComponent<Canvas>();

    std::vector<Ref<Combat::CombatCharacterGraphic>> views;
    std::vector<Ref<UI::HPBarUI>> bars;
    for (int i = 0; i < Combat::SlotsPerSide; ++i) {
        // The sides alternate, so in views and bars the even places hold the player's fighters and
        // the odd ones the enemies. The choice of targets below relies on this order, and both
        // lists must grow together because one index serves both.
        for (const bool player : {true, false}) {
            SceneObject& slot = Combat::BuildFighterSlot(player, i).Spawn();
            const auto combatant = Fighter(player, i);
            const Ref<UI::HPBarUI> bar = slot.GetComponentInChildren<UI::HPBarUI>(true);
            const Ref<Combat::CombatCharacterGraphic> view =
                Catalogue::Instance()
                    .Find<Combat::CombatCharacterGraphic>(combatant->GetCombatViewAddress())
                    .Instantiate(slot);
            view->Init(combatant, nullptr, bar, true);
            bar->SetHealthBarPosition(view->GetHealthBarHeight());
            bar->SetFillAmount(1);
            views.push_back(view);
            bars.push_back(bar);
        }
    }
    // Half a second of game time passes untimed, so that the work of setting the scene up stays
    // out of the first measured frames.
    for (int i = 0; i < 30; ++i) {
        FrameLoop::Instance().Step(FrameSeconds);
    }

    bool moving = false;
    int move = 0;
    DrawList list;
    DrawList previous;
    for (auto _ : state) {
        if (!moving) {
            // Set before the move starts: were the end reported from within StartMove, setting it
            // afterwards would leave it true and no further move would begin.
            moving = true;
            const std::size_t attacker = static_cast<std::size_t>(move) % views.size();
            // The offset is odd and the number of views even, so a target is always on the other
            // side and never the attacker itself. After every ten moves it grows by two, which
            // pairs each attacker with a new opponent. Move 23 of ten views: attacker 3, target (3
            // + 1 + 4) % 10 = 8, an enemy striking a player's fighter.
            const std::size_t target = (attacker + 1 + 2 * static_cast<std::size_t>(move / 10)) % views.size();
            const auto slot = move % 3 == 2 ? Combat::MoveSlot::Ultimate : Combat::MoveSlot::Basic;
            const Ref<Combat::CombatCharacterGraphic> victim = views[target];
            const Ref<UI::HPBarUI> bar = bars[target];
            // Runs through 0.2 to 0.9 in steps of 0.1 and starts again, so the bar changes with
            // the blows: move 5 gives 0.7.
            const float health = 0.2f + 0.1f * static_cast<float>(move % 8);
            // The hit callback captures by value, since it may run frames later, when the locals
            // of this pass are gone. The end callback may hold a reference to moving, which is
            // declared outside the loop.
            views[attacker]->StartMove(
                slot, victim.Get(),
                [victim, bar, health, move](const Combat::AttackSoundInfo&, Combat::ParticleType particle, bool, bool) {
                    victim->ShowDamagedEffect();
                    Combat::CombatParticleSpawner::Find()->SpawnParticle(particle, victim->GetDamageSpawnPosition());
                    Combat::CombatParticleSpawner::Find()->SpawnParticle(Combat::ParticleType::StatusAddPoison,
                                                                         victim->GetDamageSpawnPosition());
                    Bus::Publish(Events::ShowFloatingCombatText{.Position = victim->GetDamageSpawnPosition(),
                                                                .Text = std::to_string(60 + move),
                                                                .Damage = true,
                                                                .Critical = move % 4 == 0});
                    bar->SetFillAmount(health);
                    return false;
                },
                {AppOwner(), [&moving] { moving = false; }});
            ++move;
        }
        FrameLoop::Instance().Step(FrameSeconds);
        // After the swap, previous is the frame just painted and the older list is painted over.
        std::swap(list, previous);
        Display::Instance().Paint(list);
        benchmark::DoNotOptimize(list == previous);
    }
    // Counts the moves started, the last of which may still be running.
    state.counters["moves"] = move;
    state.counters["vertices"] = static_cast<double>(list.GetVertices().size());
    TearDownSingletons();
}
// The longer minimum run spreads the average over many frames, and so over quiet and busy parts of
// the moves.
BENCHMARK(FrameOfFiveAgainstFiveWithEffects)->Unit(benchmark::kMicrosecond)->MinTime(3);

} // namespace
} // namespace Qel

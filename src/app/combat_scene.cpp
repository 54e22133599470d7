/*
 * Builds the node tree of a fight and wires its components to one another before the root is
 * handed back. The spawner and the view come first; later parts store themselves in the view's
 * fields through As, and the parts after those read the fields. So the order of the statements
 * matters: the HUD must be built before the taunts take MainUI, and the camera before the
 * background takes it. The helpers for the fighters, the tint and the HUD fill in components that
 * their caller owns and passes by reference.
 */
#include "app/combat_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/push_button.h"
#include "engine/ui/world_canvas.h"
#include "engine/world/flat_camera.h"
#include "game/combat/managers/combat_back_button_handler.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/ui/combat_action_bar_ui.h"
#include "game/combat/ui/combat_queue_display.h"
#include "game/combat/ui/combat_speed_ui.h"
#include "game/combat/ui/combat_target_ui.h"
#include "game/combat/ui/floating_number_ui.h"
#include "game/combat/ui/hp_bar_ui.h"
#include "game/combat/ui/taunt_ui.h"
#include "game/combat/view/combat_background.h"
#include "game/combat/view/combat_camera.h"
#include "game/combat/view/combat_layout.h"
#include "game/combat/view/combat_particle_spawner.h"
#include "game/combat/view/combat_scene_view.h"
#include "game/core/audio/audio_components.h"
#include "game/core/named_content.h"
#include "game/tutorial/dialogue_ui.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/layers.h"
#include "game/ui/popups/popup_root.h"

namespace Qel {
namespace {

using namespace Kit;
using Combat::CombatSceneView;

/// Behind the fighters who may be chosen, over the others.
constexpr int TintOrder = 50;

// Makes SlotsPerSide slots for each side, the player's first. One pass enters each slot in the
// spawner's, the bar controller's and the visibility controller's lists, so the three keep the
// same order: in lists that begin empty, slot i of the second side stands at SlotsPerSide + i.
Node Fighters(Combat::CombatManagerSpawner& spawner, UI::HPBarsRenderOrderController& bars,
              UI::CombatVisibilityController& visibility)
{
    Node fighters = Node("Fighters").As(visibility.CharactersRoot);
    for (const bool player : {true, false}) {
        for (int i = 0; i < Combat::SlotsPerSide; ++i) {
            // The lambda takes its own copy of the loop's variable, so each fighter keeps the side
            // of its own turn.
            Node slot = Combat::BuildFighterSlot(player, i).With<Combat::CombatCharacter>(
                [player](Combat::CombatCharacter& fighter) { fighter.IsPlayer = player; });
            slot.As(spawner.Characters);
            // These lookups rest on what BuildFighterSlot makes: a FighterSlotView on the slot
            // itself, and below it a part named "StatusBar" with a WorldCanvas. A change of either
            // there has to be matched here.
            bars.HPBars.emplace_back(slot.Get<Combat::FighterSlotView>().HealthBarUI);
            visibility.StatusBars.emplace_back(slot.Part("StatusBar").Get<WorldCanvas>());
            fighters.Child(slot);
        }
    }
    return fighters;
}

Node Tint(CombatSceneView& view)
{
    // The box hangs in the world at a fixed size instead of filling a screen, so it has to stay
    // larger than what the camera shows, or an untinted edge would appear.
    Node tint = Node("CharactersTint")
                    .With<WorldCanvas>()
                    .As(view.CharactersTint)
                    .Child(ColorBox(Palette::Dim).Size(4000, 2400));
    tint.Get<WorldCanvas>().Order = TintOrder;
    return tint;
}

// Each part is stored in the view as it is made, so this has to run before anything reads MainUI
// or CombatActionBarUI from the view.
Node Hud(CombatSceneView& view, Combat::CombatManagerSpawner& spawner)
{
    const Node wave = Panel(Column(NameLabel().As(view.MissionTitle),
                                   Label("combat.wave", Type::Counter).Name("Wave").As(view.WaveDisplayUI),
                                   Number().Name("FightClock").As(view.PvPCombatTime).Inactive()))
                          .Name("WavePanel")
                          .Anchor(Align::TopLeft, Space::Wide);
    const Node queue = Embed<UI::CombatQueueDisplay>().As(view.CombatQueueDisplay).Anchor(Align::Top, Space::Wide);
    // The name is also a key: BuildCombatScene finds the button by "EscapeButton" to give it to
    // the back key's handler.
    const Node escape = IconButton("EscapeButton", "icons/pause"_picture)
                            .OnClick(view, &CombatSceneView::EscapeCombat)
                            .As(view.EscapeButton)
                            .Anchor(Align::TopRight, Space::Wide);
    // The spawner is set before BuildTemplate runs, so that the template can already use it. The
    // finished part fills two fields of the view.
    const Node speed = Embed<UI::CombatSpeedUI>([&spawner](UI::CombatSpeedUI& controls) {
                           controls.combatManagerSpawner = spawner;
                           return BuildTemplate(controls);
                       })
                           .As(view.CombatSpeedControls)
                           .As(view.SpeedButtons)
                           .Anchor(Align::BottomLeft, Space::Wide);
    const Node actions =
        Embed<UI::CombatActionBarUI>().As(view.CombatActionBarUI).Anchor(Align::BottomRight, Space::Wide).Inactive();
    const Node hint = Embed<UI::TargetSelectionDisplayUI>().As(view.SelectTargetUI).Anchor(Align::Top, {0, -260});
    return ScreenCanvas("Hud", UI::Layer::Hud)
        .With<CanvasGroup>()
        .As(view.MainUI)
        .Child(SafeArea(wave, queue, escape, speed, actions, hint));
}

} // namespace

// Locals are made in the order in which they need each other, which is not the order of the
// children below. On screen the layers decide: the target marker at Hud - 2, the numbers at Hud -
// 1, the HUD, the taunts at Hud + 1, the screens at Hud + 2, and the end fade topmost.
Node BuildCombatScene()
{
    // The parts are created in this order; the view registers itself before the root adds the fight.
    Node scene = Node("CombatScene").With<Combat::CombatManagerSpawner>();
    auto& spawner = scene.Get<Combat::CombatManagerSpawner>();
    Node view = Node("View").With<CombatSceneView>();
    auto& sceneView = view.Get<CombatSceneView>();
    sceneView.Spawner = spawner;
    // Its list of bars is still to be filled: Fighters does that in the return statement.
    Node bars = Node("HealthBars").With<UI::HPBarsRenderOrderController>().As(sceneView.HPBars);

    Node camera = Embed<Combat::CombatCamera>().As(sceneView.CombatCamera);
    Node background = Node("Background").With<Combat::CombatBackgroundProvider>([&camera](auto& provider) {
        provider.MainCamera = camera.Get<Combat::CombatCamera>().Camera->GetObject();
    });
    Node numbers = ScreenCanvas("Numbers", UI::Layer::Hud - 1)
                       .With<CanvasGroup>()
                       .Child(Node("Spawner").With<UI::CombatDamageNumberSpawner>());
    // The spawner sits inside the canvas that it needs, so the link can be made only once both
    // exist.
    numbers.Part("Spawner").Get<UI::CombatDamageNumberSpawner>().Canvas = numbers.Get<Canvas>();
    Node marker = ScreenCanvas("Target", UI::Layer::Hud - 2).Child(Embed<UI::CombatTargetUI>());
    // "TargetMarker", like "Taunts" below, is a name that the embedded part brings with it, not
    // one given here.
    marker.Part("TargetMarker").Get<UI::CombatTargetUI>().Canvas = marker.Get<Canvas>();
    Node hud = Hud(sceneView, spawner);
    Node taunts =
        ScreenCanvas("TauntCanvas", UI::Layer::Hud + 1).Child(Embed<UI::TauntUI>().As(sceneView.CombatTauntUI));
    auto& taunt = taunts.Part("Taunts").Get<UI::TauntUI>();
    taunt.Canvas = taunts.Get<Canvas>();
    taunt.MainUIGroup = sceneView.MainUI;
    taunt.CombatCamera = sceneView.CombatCamera;
    Node screens = ScreenCanvas("Screens", UI::Layer::Hud + 2).Child(Box("UIParent").Fill().As(sceneView.UIParent));
    Node fade = ScreenCanvas("EndFade", UI::Layer::Topmost)
                    .Child(ColorBox(Palette::Night.Shade).Fill().As(sceneView.EndFade).Inactive());
    // CharactersRoot and StatusBars are not set here; Fighters adds them when it is given this
    // controller.
    Node visibility =
        Node("Visibility").With<UI::CombatVisibilityController>([&](UI::CombatVisibilityController& controller) {
            controller.HPBarsRenderController = sceneView.HPBars;
            controller.MainUI = sceneView.MainUI;
            controller.Numbers = numbers.Get<CanvasGroup>();
            controller.combatManagerSpawner = spawner;
        });
    sceneView.Visibility = visibility.Get<UI::CombatVisibilityController>();
    Node sound = Node("Sound").With<AudioListener>().With<Audio::RequestMusicAndAmbientOnStart>([](auto& request) {
        request.MusicType = MusicType::Combat;
        request.AmbientType = AmbientType::Combat;
    });
    const Node dialogue = Embed<UI::DialogueUI>();
    const Node tutorial =
        Embed<UI::TutorialOverlayUI>().With<UI::TutorialOverlayUI>([&](UI::TutorialOverlayUI& overlay) {
            overlay.CombatActionBar = sceneView.CombatActionBarUI;
            overlay.CombatManagerSpawner = spawner;
            overlay.CombatCamera = sceneView.CombatCamera;
        });
    Node backKey = Node("BackKey").With<Combat::CombatBackButtonHandler>([&](Combat::CombatBackButtonHandler& handler) {
        handler.ManagerSpawner = spawner;
        handler.EscapeButton = hud.Part("EscapeButton").Get<PushButton>();
        handler.DialogueUI = dialogue.Get<UI::DialogueUI>();
    });
    // C++ does not fix the order in which arguments are evaluated, so the helpers called inside
    // this list must not need each other. They do not: Tint fills a field of the view, Fighters
    // the spawner and the two controllers made above.
    return scene.Children(view, Embed<UI::PopupRoot>(), camera, background,
                          Node("Stage").With<Combat::CombatBackgroundAnimation>().With<Combat::CombatParticleSpawner>(),
                          Fighters(spawner, bars.Get<UI::HPBarsRenderOrderController>(),
                                   visibility.Get<UI::CombatVisibilityController>()),
                          Tint(sceneView), bars, numbers, marker, hud, taunts, dialogue, tutorial, screens, fade,
                          visibility, sound, backKey);
}

} // namespace Qel

/*
 * Turns what happens in a fight into looks, effects, sounds, camera moves and screens. Calls about
 * a fighter go from its CombatCharacter through GetSlot to the slot's view, and through GetGraphic
 * to the loaded look, which is null until LoadFighter's request arrives. Calls that carry a
 * callback have a way to answer without a look, so the fight can go on. Spawner and this view
 * point at each other while the view lives, and the manager is reached through Spawner each time
 * it is needed. Result screens wait out a pause, load, and only then clear the HUD.
 */
#include "game/combat/view/combat_scene_view.h"

#include "engine/assets/addressable_loader.h"
#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/world_canvas.h"
#include "engine/world/hit_area.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/arena/pvp/pvp_result_screens.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/ui/boss_intro_ui.h"
#include "game/combat/ui/combat_action_bar_ui.h"
#include "game/combat/ui/combat_queue_display.h"
#include "game/combat/ui/combat_run_away_popup.h"
#include "game/combat/ui/combat_speed_ui.h"
#include "game/combat/ui/combat_target_ui.h"
#include "game/combat/ui/combatant_info_ui.h"
#include "game/combat/ui/hp_bar_ui.h"
#include "game/combat/ui/recovery_ui.h"
#include "game/combat/ui/status_bar_ui.h"
#include "game/combat/ui/taunt_ui.h"
#include "game/combat/view/combat_background.h"
#include "game/combat/view/combat_camera.h"
#include "game/combat/view/combat_character_graphic.h"
#include "game/combat/view/combat_layout.h"
#include "game/combat/view/combat_particle_spawner.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/events/combat_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/status_effect_data.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/lose_screen_ui.h"
#include "game/missions/screens/win_screen_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"

namespace Qel::Combat {
namespace {

/// Above its health bar, in world units.
constexpr float StatusBarGap = 0.45f;
/// A blow that kills, and an ultimate's, shake the view harder than this.
constexpr float TintSeconds = 0.25f;
/// A decided fight lets its last fall play out before its result screen comes up.
constexpr float ResultPause = 2.5f;

// Hands out a reference into the settings holder, which callers here keep no longer than one call.
const Settings::CombatSettings& Tuning()
{
    return GameSettingsHolder::Instance().CombatSettings;
}

// The table is keyed by id, not by type, so this walks it and takes the first match. Null when no
// row has the type, in which case ShowStatusActivation shows no floating text.
std::shared_ptr<GameData::StatusEffectData> StatusDataOf(GameData::StatusType type)
{
    for (const auto& [id, status] : GameData::Tables().StatusEffectData.Data) {
        if (status->Type == type) {
            return status;
        }
    }
    return nullptr;
}

} // namespace

// Spawner must be set before this runs, as it is used without a check. The other parts are
// optional and are skipped when the scene lacks them.
void CombatSceneView::OnCreated()
{
    Spawner->View = this;
    if (CombatActionBarUI) {
        CombatActionBarUI->OnMoveChosen = {*this, &CombatSceneView::OnMoveChosen};
    }
    // The tint starts clear and switched off. SetCharactersTint switches it on at its first use.
    if (CharactersTint) {
        CharactersTint->SetAlpha(0);
        CharactersTint->SetEnabled(false);
    }
    if (MissionTitle) {
        const auto& mission = Missions::MissionManager::Instance().CurrentMission;
        // A fight without a current mission has no title to show, so the label is hidden rather
        // than left with its placeholder text.
        MissionTitle->GetObject().SetActive(mission != nullptr);
        if (mission) {
            MissionTitle->ChangeKey(mission->Data->GetTitle());
        }
    }
}

void CombatSceneView::OnDestroyed()
{
    // Only clears the link if it is still this view's own: another view may have registered with
    // the same spawner since, and must keep its place.
    if (Spawner && Spawner->View == this) {
        Spawner->View = nullptr;
    }
}

// Null when the spawner is gone or holds no manager. Callbacks that run later ask again here
// instead of keeping the pointer, since the manager may have gone by then.
CombatManager* CombatSceneView::GetManager() const
{
    return Spawner ? Spawner->CombatManager.Get() : nullptr;
}

// The slot view sits on the same scene object as the fighter. Null if that object has none.
FighterSlotView* CombatSceneView::GetSlot(const CombatCharacter& fighter) const
{
    return fighter.GetObject().GetComponent<FighterSlotView>();
}

// Null both for a fighter without a slot view and for one whose look has not arrived, so callers
// treat the two alike.
CombatCharacterGraphic* CombatSceneView::GetGraphic(const CombatCharacter& fighter) const
{
    const FighterSlotView* slot = GetSlot(fighter);
    return slot ? slot->CharacterView.Get() : nullptr;
}

void CombatSceneView::LoadFighter(CombatCharacter& fighter, Callback<> onReady)
{
    FighterSlotView* slot = GetSlot(fighter);
    // Nothing to load for an empty slot, so it reports ready at once and whoever waits for it can
    // go on.
    if (!slot || !fighter.Combatant) {
        onReady();
        return;
    }
    // The old look goes before the new one is asked for. Until that arrives GetGraphic gives null,
    // and calls for this fighter take their path without a look.
    if (slot->CharacterView) {
        slot->CharacterView->CleanUp();
        slot->CharacterView->GetObject().Destroy();
        slot->CharacterView = {};
    }
    if (auto* area = fighter.GetObject().GetComponent<HitArea>()) {
        area->SetEnabled(true);
    }
    // Kept by the callback, so the look is set up with the combatant it was loaded for and not
    // with whatever fighter.Combatant holds by then.
    const std::shared_ptr<ICombatant> combatant = fighter.Combatant;
    const Ref<FighterSlotView> keep = *slot;
    const Ref<CombatCharacter> owner = fighter;
    // Numbers the requests of this slot. If A is asked for as 1 and B as 2 before A arrives,
    // LoadsAsked is 2: A's look sees 1 and is destroyed, while B's matches and stays.
    const int asked = ++slot->LoadsAsked;
    AddressableLoader::GetInstance<CombatCharacterGraphic>(
        combatant->GetCombatViewAddress(), fighter.GetObject(),
        {*this, [keep, owner, combatant, asked, onReady](Ref<CombatCharacterGraphic> view) {
             if (!keep || !owner || !view) {
                 return;
             }
             // Another combatant took the slot meanwhile: its own load answers for it.
             if (keep->LoadsAsked != asked) {
                 view->GetObject().Destroy();
                 return;
             }
             // Set before Init gets onReady, so that a callback which runs at once already finds
             // the look through GetGraphic.
             keep->CharacterView = view;
             // A fighter faded out while its look was on its way arrives unseen.
             view->Init(combatant, nullptr, keep->HealthBarUI, owner->IsGraphicShown(), onReady);
             // The height belongs to the look, so both bars can be placed only now. With a health
             // bar at 2, the status bar goes to 2.45.
             keep->HealthBarUI->SetHealthBarPosition(view->GetHealthBarHeight());
             keep->StatusBarPlace = {0, view->GetHealthBarHeight() + StatusBarGap, 0};
         }});
}

// Does nothing while the look is still loading. LoadFighter then reads IsGraphicShown on arrival
// to start it shown or hidden.
void CombatSceneView::FadeFighter(CombatCharacter& fighter, bool in)
{
    if (CombatCharacterGraphic* view = GetGraphic(fighter)) {
        in ? view->FadeIn() : view->FadeOut();
    }
}

void CombatSceneView::ReviveFighter(CombatCharacter& fighter)
{
    if (CombatCharacterGraphic* view = GetGraphic(fighter)) {
        view->Revive();
    }
    // The bar belongs to the slot and not to the look, so it is refilled even when there is no
    // look to revive.
    UpdateHealthBar(fighter);
}

void CombatSceneView::SetOutline(CombatCharacter& fighter, OutlineStates state)
{
    if (CombatCharacterGraphic* view = GetGraphic(fighter)) {
        view->SetOutline(state);
    }
}

void CombatSceneView::SetSorting(CombatCharacter& fighter, SortingStates state)
{
    if (CombatCharacterGraphic* view = GetGraphic(fighter)) {
        view->SetSorting(state);
    }
}

// Plays the attacker's move and reports its blows through onHit, whose result says whether the
// blow killed. The caller's onHit is wrapped so that the camera can react to that result.
void CombatSceneView::StartMove(CombatCharacter& attacker, MoveSlot slot, CombatCharacter* target, HitCallback onHit,
                                Callback<> onDone)
{
    CombatCharacterGraphic* view = GetGraphic(attacker);
    AttackInformation move;
    if (!view || !view->AttackData.TryGetValue(slot, move)) {
        // A move that has no look lands in place and ends at once.
        onHit({}, ParticleType::None, false, false);
        onDone();
        return;
    }
    // Read out now because the wrapper below may run after this call, when the local move data is
    // gone.
    const bool heavy = move.TintBackground;
    // The look may hold the wrapper for longer than this view lives, so it goes through a Ref that
    // can be tested, not through a bare this.
    const Ref<CombatSceneView> self = *this;
    auto hit = [onHit = std::move(onHit), heavy, self](const AttackSoundInfo& sound, ParticleType particle,
                                                       bool onAnything, bool ignoreSelf) {
        // Must run before the shake is decided, since only its result tells whether the blow
        // killed. That result is also passed back to the look.
        const bool killed = onHit(sound, particle, onAnything, ignoreSelf);
        // A move with TintBackground shakes the camera at each hit, deadly or not. Other moves do
        // so only when they kill.
        if ((heavy || killed) && self && self->CombatCamera) {
            self->CombatCamera->Shake({0, 0, 0});
        }
        return killed;
    };
    // The target's look is null when the move has no single target, and also when that target has
    // not loaded yet.
    view->StartMove(slot, target ? GetGraphic(*target) : nullptr, std::move(hit), std::move(onDone));
}

// A fighter without a look counts as ranged, which fits StartMove, where such a move lands in
// place.
bool CombatSceneView::IsMoveRanged(const CombatCharacter& fighter, MoveSlot slot) const
{
    const CombatCharacterGraphic* view = GetGraphic(fighter);
    return !view || view->IsMoveRanged(slot);
}

void CombatSceneView::ShowDeath(CombatCharacter& fighter, Callback<> onDone)
{
    CombatCharacterGraphic* view = GetGraphic(fighter);
    if (!view) {
        // Without a look there is no fall to play, but onDone still comes after OnDeathDuration,
        // so the caller is neither stuck nor called back early.
        Timer::After(*this, CombatCharacterGraphic::OnDeathDuration, [onDone] { onDone(); });
        return;
    }
    view->ShowDeath(fighter.IsPlayer, std::move(onDone));
}

void CombatSceneView::OnDamageTaken(CombatCharacter& fighter, bool crit, bool showDamagedEffect)
{
    CombatCharacterGraphic* view = GetGraphic(fighter);
    if (!view) {
        return;
    }
    view->OnDamageTaken(crit);
    if (showDamagedEffect) {
        view->ShowDamagedEffect();
    }
    // A critical blow shakes from the point where it landed, unlike the shake in StartMove, which
    // passes a zero point.
    if (crit && CombatCamera) {
        CombatCamera->Shake(view->GetDamageSpawnPosition());
    }
}

void CombatSceneView::UpdateHealthBar(CombatCharacter& fighter)
{
    // An empty slot has no combatant to take a health share from, so its bar is left as it was.
    if (FighterSlotView* slot = GetSlot(fighter); slot && fighter.Combatant) {
        slot->HealthBarUI->SetFillAmount(fighter.GetHealthShare());
    }
}

void CombatSceneView::BindStatusBar(CombatCharacter& fighter)
{
    if (FighterSlotView* slot = GetSlot(fighter)) {
        slot->StatusBar->Setup(fighter.ActiveStatuses);
    }
}

// The status icons are updated in every case where the slot exists. requireParticle decides only
// whether the change is also played out with effects, animation and sound.
void CombatSceneView::ShowStatusChange(CombatCharacter& fighter, GameData::StatusType type, int count, bool add,
                                       bool requireParticle)
{
    FighterSlotView* slot = GetSlot(fighter);
    if (!slot) {
        return;
    }
    CombatCharacterGraphic* view = slot->CharacterView.Get();
    const auto& tuning = Tuning();
    const bool flip = fighter.Combatant && fighter.Combatant->RequiresFlippingParticles();
    // Takes the result of a Find, which is null for a status without an entry. It also needs the
    // look, because the effect is placed at the look's damage point.
    const auto spawnOn = [&](const ParticleType* particle) {
        if (particle && view) {
            SpawnParticle(*particle, view->GetDamageSpawnPosition(), flip);
        }
    };
    // The same entry serves both ways: a status that has an animation plays it when added and
    // again when removed.
    const std::string* animation = tuning.StatusApplyAnimations.Find(type);
    if (add) {
        slot->StatusBar->AddStatus(type, count);
        if (requireParticle) {
            spawnOn(tuning.StatusAppearParticles.Find(type));
            // An animation takes the place of the status material. The material is applied only to
            // statuses that have no animation.
            if (view && animation) {
                view->PlayStatusAnimation(*animation, type);
            } else if (view) {
                view->ApplyStatusMaterial(type);
            }
            // Needs no look, so the status is heard even while the fighter's graphic is still
            // loading.
            if (SfxType sound{}; tuning.StatusEffectSounds.TryGetValue(type, sound)) {
                Audio::AudioManager::Instance().PlaySfx(sound);
            }
        }
        return;
    }
    slot->StatusBar->RemoveStatus(type, count);
    if (requireParticle) {
        spawnOn(tuning.StatusDisappearParticles.Find(type));
        if (view && animation) {
            view->PlayStatusAnimation(*animation, type);
        }
    }
    // Outside the requireParticle check on purpose: a status that is removed quietly must still
    // give up its material, or the fighter would go on wearing it.
    if (view) {
        view->ResetSpriteMaterial(type);
    }
}

void CombatSceneView::ShowStatusActivation(CombatCharacter& fighter, GameData::StatusType type)
{
    CombatCharacterGraphic* view = GetGraphic(fighter);
    const auto& tuning = Tuning();
    // Everything visible needs both an activation entry for the status and a loaded look to place
    // it on.
    if (const auto* info = tuning.StatusEffectActivateInformation.Find(type); info && view) {
        // The text alone depends on the status row and on a key. Without them the animation and
        // the particle below still play.
        if (const auto data = StatusDataOf(type); data && !info->LocalizationKey.empty()) {
            Events::ShowFloatingCombatText text;
            text.Position = view->GetStatusSpawnPosition();
            text.Text = LocalizationManager::Instance().GetText(info->LocalizationKey);
            text.Damage = true;
            text.EffectData = data;
            Bus::Publish(text);
        }
        if (std::string animation; tuning.StatusApplyAnimations.TryGetValue(type, animation)) {
            view->PlayStatusAnimation(animation, type);
        } else {
            view->ApplyStatusMaterial(type);
        }
        const bool flip = fighter.Combatant && fighter.Combatant->RequiresFlippingParticles();
        SpawnParticle(info->Particle, view->GetDamageSpawnPosition(), flip);
    }
    // Stands apart from the visuals, so a status without an activation entry, or a fighter without
    // a look, still gets its sound.
    if (SfxType sound{}; tuning.StatusEffectSounds.TryGetValue(type, sound)) {
        Audio::AudioManager::Instance().PlaySfx(sound);
    }
}

void CombatSceneView::SpawnParticle(ParticleType particle, Vec3 position, bool mirror)
{
    // There is no spawner outside a combat scene, and the request is then dropped.
    if (CombatParticleSpawner* spawner = CombatParticleSpawner::Find()) {
        // Effects are pooled and reused, so mirroring is set at every spawn, false included,
        // rather than left as an earlier use had it. The flag is captured by value because a
        // kind's first spawn happens after this call returns.
        spawner->SpawnParticle(particle, position,
                               [mirror](BuildingParticleBehaviour& effect) { effect.Mirror(mirror); });
    }
}

Vec3 CombatSceneView::GetAnchor(const CombatCharacter& fighter, FighterAnchor anchor) const
{
    const CombatCharacterGraphic* view = GetGraphic(fighter);
    if (!view) {
        // Without a look there are no anchor points, so the slot's own position stands in for all
        // of them.
        return fighter.GetObject().GetPosition();
    }
    switch (anchor) {
    case FighterAnchor::Dialog:
        return view->GetDialogSpawnPosition();
    case FighterAnchor::Damage:
        return view->GetDamageSpawnPosition();
    case FighterAnchor::Status:
        return view->GetStatusSpawnPosition();
    }
    return view->GetDamageSpawnPosition();
}

// The target comes from the current look, which LoadFighter destroys when it reloads the slot, so
// ask again rather than keep the pointer. Null without a look.
SceneObject* CombatSceneView::GetFollowTarget(const CombatCharacter& fighter) const
{
    const CombatCharacterGraphic* view = GetGraphic(fighter);
    return view ? &view->GetFollowTarget() : nullptr;
}

void CombatSceneView::OpenCombatantInfo(CombatCharacter& fighter)
{
    if (!fighter.Combatant) {
        return;
    }
    UI::PopupRoot::Instance().Open<UI::CombatantInfoUI>({[](UI::CombatantInfoUI& info, Ref<CombatCharacter> slot) {
                                                             // Tested again here, as the slot may have been
                                                             // emptied between the request and the moment the
                                                             // popup is set up.
                                                             if (slot && slot->Combatant) {
                                                                 info.Init(slot->Combatant, *slot);
                                                             }
                                                         },
                                                         Ref<CombatCharacter>(fighter)});
}

// The camera is optional: this and the three camera calls below do nothing in a scene without one.
void CombatSceneView::CenterCamera()
{
    if (CombatCamera) {
        CombatCamera->Center();
    }
}

void CombatSceneView::FollowTarget(SceneObject& target)
{
    if (CombatCamera) {
        CombatCamera->Target(target);
    }
}

void CombatSceneView::FocusOnPoint(Vec3 point)
{
    if (CombatCamera) {
        CombatCamera->Target(point);
    }
}

void CombatSceneView::ShakeCamera(Vec3 position)
{
    if (CombatCamera) {
        CombatCamera->Shake(position);
    }
}

void CombatSceneView::WhenQueueReady(Callback<> onReady)
{
    // A scene without a queue display has nothing to wait for, so it counts as ready.
    if (!CombatQueueDisplay || CombatQueueDisplay->IsReady.Get()) {
        onReady();
        return;
    }
    // The handler has to end its own subscription, but that exists only once Subscribe has
    // returned. The shared holder lets the handler reach it afterwards.
    auto once = std::make_shared<Subscription>();
    *once = CombatQueueDisplay->IsReady.Subscribe(*this, [once, onReady](bool ready) {
        // IsActive keeps onReady from running again after the subscription has ended. A change to
        // not ready is ignored and the wait goes on.
        if (ready && once->IsActive()) {
            // Ended before onReady runs, so that a change of readiness caused by onReady itself
            // cannot call it a second time.
            once->Dispose();
            onReady();
        }
    });
}

void CombatSceneView::PredictQueue()
{
    if (!CombatQueueDisplay || !Spawner) {
        return;
    }
    std::vector<UI::QueueCandidate> fighters;
    for (const Ref<CombatCharacter>& slot : Spawner->Characters) {
        // Empty slots and the dead are left out, so that they take no place in the predicted
        // order.
        if (slot && slot->IsInUse() && slot->IsAlive()) {
            fighters.push_back({slot, slot->Combatant, slot->IsPlayer, slot->CurrentTurnProgress, slot->GetSpeed()});
        }
    }
    CombatQueueDisplay->Predict(fighters);
}

void CombatSceneView::SetActiveCharacter(CombatCharacter& character)
{
    // The rank comes from the combatant, so a slot without one leaves the bar on the previous
    // fighter.
    if (CombatActionBarUI && character.Combatant) {
        CombatActionBarUI->SetActiveCharacter(character.Moves, character.Combatant->GetRank());
    }
}

// Bound to the action bar in OnCreated. The choice goes to the manager, which applies it to the
// fighter whose turn it is.
void CombatSceneView::OnMoveChosen(MoveSlot slot)
{
    if (CombatManager* manager = GetManager()) {
        manager->UseActiveCharacterMove(slot);
    }
}

void CombatSceneView::ActivateActionBar(bool active)
{
    if (CombatActionBarUI) {
        CombatActionBarUI->Activate(active);
    }
}

void CombatSceneView::LockAndUpdateActionBar()
{
    if (CombatActionBarUI) {
        CombatActionBarUI->LockAndUpdate();
    }
}

void CombatSceneView::LockActionBarInput()
{
    if (CombatActionBarUI) {
        CombatActionBarUI->LockInput();
    }
}

void CombatSceneView::UnlockActionBarInput()
{
    if (CombatActionBarUI) {
        CombatActionBarUI->UnlockInput();
    }
}

void CombatSceneView::ShowTargetSelection(bool enemy)
{
    if (SelectTargetUI) {
        SelectTargetUI->Show(enemy);
    }
}

void CombatSceneView::SetCharactersTint(bool shown)
{
    if (!CharactersTint) {
        return;
    }
    // Ends a fade that is still running, or two tweens would pull the same alpha in different
    // directions when the tint is switched quickly.
    Tweens::Kill(*CharactersTint);
    CharactersTint->SetEnabled(true);
    Tweens::Fade(*CharactersTint, shown ? CharactersTintAlpha : 0, TintSeconds);
}

void CombatSceneView::NoTauntFadeIn()
{
    if (CombatTauntUI) {
        CombatTauntUI->NoTauntFadeIn();
    }
}

void CombatSceneView::ShowTaunt(CombatCharacter* talker, const std::string& talkerText, CombatCharacter* responder,
                                const std::string& responderText)
{
    if (!CombatTauntUI) {
        // With no UI to play the taunts, their end is announced right away, so that listeners
        // waiting for it can go on.
        Bus::Publish(Events::OnTauntsEnded{});
        return;
    }
    // Either side may be missing: a null fighter becomes an empty option, and its text is not
    // used.
    const auto info = [](CombatCharacter* who, const std::string& text) {
        return who ? std::optional<UI::TauntInfo>(UI::TauntInfo{*who, text}) : std::nullopt;
    };
    CombatTauntUI->ShowTaunt(info(talker, talkerText), info(responder, responderText));
}

void CombatSceneView::AddReaction(CombatCharacter& talker, const std::string& textKey)
{
    if (CombatTauntUI) {
        CombatTauntUI->AddReaction({talker, textKey});
    }
}

// False without a taunt UI, so a caller that asks first does not wait for a reaction that cannot
// be shown.
bool CombatSceneView::HasAnyReactions() const
{
    return CombatTauntUI && CombatTauntUI->HasAnyReactions();
}

void CombatSceneView::ShowLastReaction()
{
    if (CombatTauntUI) {
        CombatTauntUI->ShowLastReaction();
    }
}

void CombatSceneView::ClearReactions()
{
    if (CombatTauntUI) {
        CombatTauntUI->ClearReactions();
    }
}

void CombatSceneView::SetMainUIShown(bool shown)
{
    if (MainUI) {
        MainUI->GetObject().SetActive(shown);
    }
    // The fighters' health bars and status icons are the HUD's too: a screen over the fight, which is narrower than
    // a wide screen, would leave them showing beside its sheet.
    if (HPBars) {
        HPBars->SetCanvasesEnabled(shown);
    }
    // Without a spawner the loop runs over an empty list. The temporary vector lives until the
    // loop ends.
    for (const Ref<CombatCharacter>& fighter : Spawner ? Spawner->Characters : std::vector<Ref<CombatCharacter>>{}) {
        const FighterSlotView* slot = fighter ? GetSlot(*fighter) : nullptr;
        if (auto* icons =
                slot && slot->StatusBar ? slot->StatusBar->GetObject().GetComponent<WorldCanvas>() : nullptr) {
            // Only the canvas is switched, while the status bar's object stays active.
            icons->SetEnabled(shown);
        }
    }
}

// Called from the load callbacks and not before the load, so the HUD stays up until the result
// screen is there to replace it.
void CombatSceneView::ClearTheStageForTheResult()
{
    SetMainUIShown(false);
    if (Visibility) {
        Visibility->ClearForAResult();
    }
}

void CombatSceneView::ShowWave(int waveNumber, int waveCount)
{
    if (WaveDisplayUI) {
        WaveDisplayUI->ChangeValues(waveNumber, waveCount);
    }
}

void CombatSceneView::SetButtonsShown(bool escape, bool speedControls)
{
    if (EscapeButton) {
        EscapeButton->SetActive(escape);
    }
    if (SpeedButtons) {
        SpeedButtons->SetActive(speedControls);
    }
}

void CombatSceneView::RefreshSpeedButtons()
{
    if (CombatSpeedControls) {
        CombatSpeedControls->Refresh();
    }
}

void CombatSceneView::ShowWinScreen(int stars)
{
    // The load starts only after the pause, so the screen comes up after 2.5 seconds plus the time
    // it takes to load.
    Timer::After(*this, ResultPause, [this, stars] {
        AddressableLoader::GetInstance<UI::WinScreenUI>(
            UIParent, {*this, [this, stars](Ref<UI::WinScreenUI> screen) {
                           ClearTheStageForTheResult();
                           screen->Show(stars,
                                        {*this,
                                         [this] {
                                             // Looked up when the player leaves the screen, which
                                             // can be long after the fight was decided.
                                             if (CombatManager* manager = GetManager()) {
                                                 manager->TransitionToBase();
                                             }
                                         }},
                                        {0, 0.3f, 0.7f}, true);
                       }});
    });
}

// loseCondition is kept as a plain pointer through the pause and the load, so what it points to
// must live until the screen is shown.
void CombatSceneView::ShowLoseScreen(const CombatEndCondition* loseCondition)
{
    Timer::After(*this, ResultPause, [this, loseCondition] {
        AddressableLoader::GetInstance<UI::LoseScreenUI>(
            UIParent, {*this, [this, loseCondition](Ref<UI::LoseScreenUI> screen) {
                           ClearTheStageForTheResult();
                           if (CombatManager* manager = GetManager()) {
                               screen->Show(*manager, loseCondition);
                           }
                           // Sounds when the screen arrives, not at the moment the fight is lost.
                           Audio::AudioManager::Instance().PlaySfx(Tuning().DefeatSfx);
                       }});
    });
}

// The clock takes over from the wave display, which is hidden here and which ShowWave does not
// switch back on.
void CombatSceneView::ShowFightClock(const std::string& text)
{
    if (WaveDisplayUI) {
        WaveDisplayUI->GetObject().SetActive(false);
    }
    if (PvPCombatTime) {
        PvPCombatTime->GetObject().SetActive(true);
        PvPCombatTime->SetText(text);
    }
}

void CombatSceneView::ShowPvPResult(bool victory, int fromPoints, int toPoints)
{
    Timer::After(*this, ResultPause, [this, victory, fromPoints, toPoints] {
        // Used by the win screen alone. The lose screen is handed the manager instead.
        const auto leave = [this] {
            if (CombatManager* manager = GetManager()) {
                manager->TransitionToBase();
            }
        };
        if (victory) {
            AddressableLoader::GetInstance<UI::WinScreenUI>(
                UIParent, {*this, [this, fromPoints, toPoints, leave](Ref<UI::WinScreenUI> screen) {
                               ClearTheStageForTheResult();
                               screen->ShowPvP({*this, leave}, fromPoints, toPoints);
                           }});
            return;
        }
        AddressableLoader::GetInstance<UI::PvPLoseScreenUI>(UIParent, {*this, [this](Ref<UI::PvPLoseScreenUI> screen) {
                                                                           ClearTheStageForTheResult();
                                                                           if (CombatManager* manager = GetManager()) {
                                                                               screen->Setup(*manager);
                                                                           }
                                                                           Audio::AudioManager::Instance().PlaySfx(
                                                                               Tuning().DefeatSfx);
                                                                       }});
    });
}

// Comes without the result pause and leaves the HUD up, as the fight is not over while the offer
// stands.
void CombatSceneView::ShowRecoveryOffer()
{
    AddressableLoader::GetInstance<UI::RecoveryUI>(UIParent, {*this, [this](Ref<UI::RecoveryUI> offer) {
                                                                  if (CombatManager* manager = GetManager()) {
                                                                      offer->Show(*manager);
                                                                  }
                                                              }});
}

// boss must not be null. The shared pointer keeps its data alive while the intro loads.
void CombatSceneView::ShowBossIntro(std::shared_ptr<GameData::EnemyData> boss, Callback<> onIntroFinished)
{
    AddressableLoader::GetInstance<UI::BossIntroUI>(UIParent,
                                                    {*this, [this, boss, onIntroFinished](Ref<UI::BossIntroUI> intro) {
                                                         // Hides the HUD once the intro is there. Nothing
                                                         // here brings it back, so that is left to a later
                                                         // SetMainUIShown(true).
                                                         SetMainUIShown(false);
                                                         intro->Show(*boss, onIntroFinished);
                                                     }});
}

void CombatSceneView::FadeOutOnLeave(Callback<> onDone)
{
    if (!EndFade) {
        // Without a fade image the leave goes on at once, so onDone is called either way.
        onDone();
        return;
    }
    EndFade->GetObject().SetActive(true);
    EndFade->SetAlpha(0);
    // Unscaled, so the time scale does not stretch or shorten the fade. onDone hangs on the
    // tween's kill, so it must be ready for a fade that is cut short.
    Tweens::Fade(*EndFade, 1, EndFadeDuration).SetUnscaled().OnKill(onDone);
}

// Only opens the question; the popup gets the manager and carries the choice on from there.
// Without a manager there is no fight to leave.
void CombatSceneView::EscapeCombat()
{
    if (!GetManager()) {
        return;
    }
    UI::PopupRoot::Instance().Open<UI::CombatRunAwayPopup>(
        {[](UI::CombatRunAwayPopup& popup, Ref<CombatManager> manager) { popup.Init(manager); },
         Ref<CombatManager>(*GetManager())},
        true);
}

} // namespace Qel::Combat

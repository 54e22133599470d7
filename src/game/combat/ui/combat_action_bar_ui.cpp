/*
 * Runs the player's move buttons, the description opened by a long hold, and the prompt to pick a
 * target. The bar hands each button the move of its slot; a button shows that move's charge and
 * reports a click back to the bar through the reference set by Init. Locking input only makes
 * buttons unclickable, while whether a move can be chosen is checked separately at the click.
 * Press, hold and release share LongHeld and two timers, so that a hold does not also count as a
 * click.
 */
#include "game/combat/ui/combat_action_bar_ui.h"

#include "engine/assets/addressable_loader.h"
#include "engine/motion/tweens.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/combat/rules/combat_move.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/events/combat_events.h"
#include "game/gamedata/ability_data.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {

using Combat::MoveSlot;

void CombatActionButtonUI::Init(CombatActionBarUI& bar)
{
    Bar = bar;
}

bool CombatActionButtonUI::IsUsable() const
{
    return Move && Move->CanUse();
}

void CombatActionButtonUI::SetMove(const std::shared_ptr<Combat::CombatMove>& move, int rank)
{
    // Kept for the description, whose values depend on the rank.
    CombatantRank = rank;
    // Undoes a lock left from before, so a caller that wants the new move locked must lock after
    // this call.
    ActionButton->SetInteractable(true);
    Move = move;
    // A slot without a move hides its button, and the rest of the set-up is skipped.
    GetObject().SetActive(Move != nullptr);
    if (!Move) {
        return;
    }
    if (!Move->Data->Sprite.empty()) {
        AddressableLoader::Load<Sprite>(Move->Data->Sprite, {*this, [this](Sprite icon) {
                                                                 ActiveImage->SetSprite(icon);
                                                                 ActiveImage->SetEnabled(true);
                                                                 if (InactiveImage) {
                                                                     InactiveImage->SetSprite(icon);
                                                                     // Asked when the icon arrives rather than when the
                                                                     // load starts, since the move's state may have
                                                                     // changed in between.
                                                                     InactiveImage->SetEnabled(!CanBeChosen());
                                                                 }
                                                             }});
    }
    Title->ChangeKey(Move->Data->Title);
    Locked = Move->IsMoveLockedByLevel();
    if (Lock) {
        Lock->SetActive(Locked);
    }
    // A move the hero's level still locks is charged but not ready: the tutorial would point at it for ever.
    if (CanBeChosen()) {
        Bus::Publish(Events::PlayerActionReady{Slot});
    }
    UpdateMoveDisplay();
}

void CombatActionButtonUI::UpdateMoveDisplay()
{
    if (TurnsLeft) {
        // The timer counts up towards the cooldown: a cooldown of 3 with the timer at 1 leaves 2
        // turns.
        const int left = Move ? Move->GetCooldown() - Move->GetCurrentCooldownTimer() : 0;
        TurnsLeft->GetObject().SetActive(left > 0 && !Locked);
        TurnsLeft->SetText(std::to_string(left));
    }
    if (Move) {
        ActiveImage->GetObject().SetActive(true);
        InactiveImage->SetEnabled(!CanBeChosen());
    }
    // A move that the hero's level locks shows its padlock alone: a row of charged markers beside it would promise a
    // move that this fight cannot give.
    if (!Move || Move->GetCooldown() <= 0 || Locked) {
        if (CooldownRoot) {
            CooldownRoot->SetActive(false);
        }
        return;
    }
    if (CooldownRoot) {
        CooldownRoot->SetActive(true);
    }
    // All markers are hidden first, which frees them for GetCooldownInstance to hand out again in
    // the loop below.
    for (const Ref<Image>& node : ActiveCooldownNodes) {
        node->GetObject().SetActive(false);
    }
    // Charged while a status holds the move back, the markers keep their count but lose their gold.
    const SpriteEffect effect = Move->IsDisabled() ? SpriteEffect::Grey : SpriteEffect::None;
    for (int i = 0; i < Move->GetCooldown(); ++i) {
        const Ref<Image> node = GetCooldownInstance();
        // With a cooldown of 3 and the timer at 1, marker 0 gets the active sprite and markers 1
        // and 2 the inactive one.
        node->SetSprite(i < Move->GetCurrentCooldownTimer() ? ActiveSprite : InactiveSprite);
        node->Effect = effect;
        // This must come before the next round: a marker still hidden would be handed out again,
        // and fewer would show than the cooldown asks for.
        node->GetObject().SetActive(true);
    }
}

int CombatActionButtonUI::CountCharged() const
{
    // Capped by the markers on show: a timer at 2 with no marker shown counts as 0.
    return std::min(Move ? Move->GetCurrentCooldownTimer() : 0, CountShown());
}

int CombatActionButtonUI::CountShown() const
{
    return static_cast<int>(std::ranges::count_if(ActiveCooldownNodes,
                                                  [](const Ref<Image>& node) { return node->GetObject().IsActive(); }));
}

// Despite its name, the list holds hidden markers too. The first hidden one is reused, and a new
// one is made only when all are showing, so the list grows no longer than the most markers needed
// at once.
Ref<Image> CombatActionButtonUI::GetCooldownInstance()
{
    for (const Ref<Image>& node : ActiveCooldownNodes) {
        if (!node->GetObject().IsActive()) {
            return node;
        }
    }
    const Ref<Image> made = CooldownNode.Instantiate(CooldownSpawnParent);
    ActiveCooldownNodes.push_back(made);
    return made;
}

void CombatActionButtonUI::LockInput()
{
    ActionButton->SetInteractable(false);
}

void CombatActionButtonUI::UnlockInput()
{
    ActionButton->SetInteractable(true);
}

void CombatActionButtonUI::Use()
{
    // UnlockInput makes every button clickable, charged or not, so the click itself must be
    // checked here. A click that ends a long hold is refused as well.
    if (LongHeld || !CanBeChosen()) {
        Audio::AudioManager::Instance().PlaySfx(SfxType::InactiveButtonClicked);
        return;
    }
    if (Bar) {
        Bar->OnMoveChosen(Slot);
    }
}

void CombatActionButtonUI::OnPointerDown(const PointerEvent&)
{
    LongHeldCheck.Dispose();
    // A release from the previous press may still be waiting for its next frame; left alone, it
    // would cancel the hold check started below.
    LongHoldEnd.Dispose();
    LongHeld = false;
    // Unscaled time keeps the hold equally long whatever the game's speed.
    LongHeldCheck = Timer::After(*this, GameSettingsHolder::Instance().GameSettings.LongHoldDuration,
                                 &CombatActionButtonUI::OnLongHold, TimeMode::Unscaled);
}

void CombatActionButtonUI::OnPointerUp(const PointerEvent&)
{
    if (Bar) {
        Bar->HideSkillDescription();
    }
    // The click that comes with this release must still find the hold.
    LongHoldEnd = Timer::NextFrame(*this, &CombatActionButtonUI::LongHoldEnded);
}

void CombatActionButtonUI::OnLongHold()
{
    // Set even when there is nothing to describe, so the release after any long hold does not use
    // the move.
    LongHeld = true;
    if (Bar && Move) {
        Bar->ShowSkillDescription(*Move->Data, CombatantRank);
    }
}

void CombatActionButtonUI::LongHoldEnded()
{
    // After a short tap the check is still running, and without this the description would open
    // with no finger down.
    LongHeldCheck.Dispose();
    LongHeld = false;
}

void CombatActionButtonUI::OnDisabled()
{
    // A button switched off in mid-press may get no release, so the hold ends at once.
    LongHoldEnded();
}

void CombatActionBarUI::OnCreated()
{
    SkillDescriptionBg->SetAlpha(0);
    SkillDescriptionBg->GetObject().SetActive(false);
    for (const auto& [slot, button] : ActionButtons) {
        button->Init(*this);
    }
}

void CombatActionBarUI::OnDisabled()
{
    // Stops a fade under way, so that the description is fully transparent when the bar comes
    // back.
    Tweens::Kill(*SkillDescriptionBg);
    SkillDescriptionBg->SetAlpha(0);
}

void CombatActionBarUI::SetActiveCharacter(const Combat::MoveSet& moves, int rank)
{
    for (const auto& [slot, button] : ActionButtons) {
        // A slot missing from the set yields null, which hides its button.
        button->SetMove(moves.GetOr(slot), rank);
    }
}

void CombatActionBarUI::Activate(bool active)
{
    GetObject().SetActive(active);
}

void CombatActionBarUI::LockAndUpdate()
{
    // Locking leaves the markers alone, so the display is refreshed separately to show the charge
    // as it now stands.
    for (const auto& [slot, button] : ActionButtons) {
        button->LockInput();
        button->UpdateMoveDisplay();
    }
}

void CombatActionBarUI::LockInput()
{
    for (const auto& [slot, button] : ActionButtons) {
        button->LockInput();
    }
}

void CombatActionBarUI::UnlockInput()
{
    for (const auto& [slot, button] : ActionButtons) {
        button->UnlockInput();
    }
}

void CombatActionBarUI::ShowSkillDescription(const GameData::AbilityData& skill, int rank)
{
    // A fade still running from an earlier release would end by hiding the description that is
    // being opened.
    Tweens::Kill(*SkillDescriptionBg);
    SkillDescriptionBg->GetObject().SetActive(true);
    SkillTitle->ChangeKey(skill.Title);
    SkillDescription->SetText(skill.GetDescription(rank));
    if (!skill.Sprite.empty()) {
        AddressableLoader::Load<Sprite>(skill.Sprite, {*this, [this](Sprite icon) {
                                                           SkillIcon->SetSprite(icon);
                                                           SkillIcon->SetEnabled(true);
                                                       }});
    }
    SkillDescriptionBg->SetAlpha(1);
    Bus::Publish(Events::CombatActionInspected{});
}

void CombatActionBarUI::HideSkillDescription()
{
    Tweens::Kill(*SkillDescriptionBg);
    Tweens::Fade(*SkillDescriptionBg, 0, FadeInDuration).OnComplete({*this, [this] {
                                                                         // Switched off only after the fade, which could not
                                                                         // be seen on an inactive object.
                                                                         SkillDescriptionBg->GetObject().SetActive(
                                                                             false);
                                                                     }});
}

SceneObject* CombatActionBarUI::GetObjectForTutorial(std::string_view stepID, std::string_view)
{
    // Steps 01 and 05 share the basic move; an unlisted step gets None, and null is returned if no
    // button is stored under it.
    const MoveSlot slot = stepID == "Combat_01" || stepID == "Combat_05" ? MoveSlot::Basic
                          : stepID == "Combat_03"                        ? MoveSlot::Special
                          : stepID == "Combat_04"                        ? MoveSlot::Ultimate
                                                                         : MoveSlot::None;
    Ref<CombatActionButtonUI> button;
    if (!ActionButtons.TryGetValue(slot, button)) {
        return nullptr;
    }
    // Leaves the tutorial's button as the one that is not locked here. The others stay locked
    // until UnlockInput or a new SetMove.
    for (const auto& [other, each] : ActionButtons) {
        if (other != slot) {
            each->LockInput();
        }
    }
    return &button->GetObject();
}

void TargetSelectionDisplayUI::Show(bool enemy)
{
    const auto& keys = GameSettingsHolder::Instance().LocalizationKeys;
    Label->ChangeKey(enemy ? keys.SelectEnemyKey : keys.SelectHeroKey);
    // The kill must precede the activation below, because the old fade's OnKill handler switches
    // this object off.
    Tweens::Kill(*Display);
    GetObject().SetActive(true);
    Display->SetAlpha(1);
    // The label stays opaque for Delay, then fades over Duration.
    Tweens::Fade(*Display, 0, Duration).SetDelay(Delay).OnKill({*this, [this] { GetObject().SetActive(false); }});
}

} // namespace Qel::UI

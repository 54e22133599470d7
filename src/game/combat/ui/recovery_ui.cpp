/*
 * Runs the revive offer. Show keeps the fight, starts a pulsing fade, lays out the party's cards
 * and polls once a second for an advert. The offer ends in one of two ways, a rewarded advert that
 * calls UseRecovery or Close that calls GiveUp, and both destroy the object.
 */
#include "game/combat/ui/recovery_ui.h"

#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "foundation/timer.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/rules/combat_character.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/ui/settings/ads_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {
namespace {

/// Five stand in a row across the offer.
constexpr float CardWidth = 180;
constexpr float CardHeight = 238;

} // namespace

void RecoveryUI::Show(Combat::CombatManager& combatManager)
{
    CombatManager = combatManager;
    // A repeated Show would otherwise leave the earlier endless loop running.
    ActiveTween.Kill();
    ActiveTween = Tweens::Fade(*AnimationTarget, To, AnimationDuration).SetLoops(Tween::Forever, LoopType::Yoyo);
    // Every hero of the fight, the fallen before the last one too, as the revive brings them all back.
    std::vector<std::shared_ptr<Hero::BaseHero>> party;
    for (const Ref<Combat::CombatCharacter>& slot : combatManager.GetCharacters()) {
        if (slot && slot->IsPlayer) {
            // Empty slots and player combatants that are not a BaseHero get no card.
            if (auto hero = std::dynamic_pointer_cast<Hero::BaseHero>(slot->Combatant)) {
                party.push_back(std::move(hero));
            }
        }
    }
    SpawnRecoveryCards(party, *PartySpawnRoot, CardWidth, CardHeight);
    // Must be saved before the first RefreshButton, which may replace the label's key with the one
    // for no adverts.
    AdAvailableKey = HealButtonLabel->Key;
    AdAvailableListener = Timer::Every(*this, 1, [this] {
        // The button's own state serves as the last known availability, so the label is touched
        // only on a change.
        if (HealButton->IsInteractable() != IsAdAvailable()) {
            RefreshButton();
        }
    });
    RefreshButton();
}

bool RecoveryUI::IsAdAvailable() const
{
    return Ads::FyberManager::IsRewardedAdAvailable();
}

void RecoveryUI::RefreshButton()
{
    const bool available = IsAdAvailable();
    HealButton->SetInteractable(available);
    const std::string& unavailableKey = GameSettingsHolder::Instance().AdsSettings.NoAdsAvailableKey;
    HealButtonLabel->ChangeKey(available ? AdAvailableKey : unavailableKey);
}

void RecoveryUI::WatchAd()
{
    Ads::FyberManager::ShowRewardedAd({*this, &RecoveryUI::OnAdWatched}, {{"heal_now", "", 0}});
}

void RecoveryUI::OnAdWatched(bool rewarded)
{
    // An advert without a reward leaves the offer open, to try again or to give up.
    if (!rewarded) {
        RefreshButton();
        return;
    }
    if (CombatManager) {
        CombatManager->UseRecovery();
    }
    GetObject().Destroy();
}

void RecoveryUI::Close()
{
    ActiveTween.Kill();
    if (CombatManager) {
        CombatManager->GiveUp();
    }
    GetObject().Destroy();
}

} // namespace Qel::UI

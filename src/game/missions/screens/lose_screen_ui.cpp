/*
 * Fills the screen that follows a lost fight and leads the player back out of it. Show sets the
 * wording by the kind of combat, then turns to one of two blocks: the condition that was broken,
 * or the food offered back for an advert. It keeps the combat manager, which the fighter icons,
 * the advert's answer and the way back use later. The advert runs from WatchAd to OnAdWatched, and
 * a watched one ends in BackToBase, the same exit that the button takes.
 */
#include "game/missions/screens/lose_screen_ui.h"

#include "engine/motion/clip_player.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "foundation/frame_time.h"
#include "game/base/after_combat/base_after_combat_checker.h"
#include "game/combat/managers/combat_end_conditions.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combatant.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_end_condition_data.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/ui/layout/rect_transform_extensions.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"

namespace Qel::UI {

using Currency::CurrencyType;

void LoseScreenCharacterDisplay::Initialize(Combat::CombatManager& combatManager, const std::string& characterId)
{
    if (!combatManager.Spawner) {
        return;
    }
    // A slot may be empty or out of use, so both are checked before its combatant is read. The
    // first match by id wins.
    for (const Ref<Combat::CombatCharacter>& slot : combatManager.Spawner->Characters) {
        if (slot && slot->IsInUse() && slot->Combatant->GetId() == characterId) {
            Init(slot->Combatant, /*useBossFrame*/ true, /*hideRank*/ false);
            return;
        }
    }
}

void LoseScreenUI::Show(Combat::CombatManager& combatManager, const Combat::CombatEndCondition* loseCondition)
{
    // Kept before ShowLoseCondition runs, since that method hands it to the icons.
    CombatManager = combatManager;
    // Whatever time scale the fight ran at, the entrance plays at normal speed.
    Time::SetScale(1);
    if (RectTransform* rect = RectTransform::Of(*Root)) {
        RectTransformExtensions::FillParent(*rect);
    }
    using CombatTypes = Combat::CombatManagerSpawner::CombatTypes;
    const CombatTypes type = Combat::CombatManagerSpawner::ActiveCombatType();
    if (type == CombatTypes::Dungeon) {
        // Nothing heals below, and the way back leads to the floors rather than the base.
        Words->ChangeKey("dungeon.lose.text");
        BackText->ChangeKey("dungeon.lose.back");
    } else if (!Base::BaseAfterCombatChecker::WayBackShowsTheFallen(type == CombatTypes::TimedEvent)) {
        // With none of the player's own fallen, the way back leads to the missions, the one lost among them.
        BackText->ChangeKey("lose.back_to_map");
    }
    if (loseCondition) {
        ShowLoseCondition(*loseCondition);
    } else {
        ShowRecovery();
    }
    SkipButton->SetActive(true);
    // Subscribed before Play, so the end of the clip cannot be missed.
    AnimationComponent->Finished.Subscribe(*this, [this](const std::string&) { OnIntroFinished(); });
    AnimationComponent->Play(IntroClip);
}

void LoseScreenUI::SkipAnimation()
{
    AnimationComponent->JumpToEnd();
    // Called directly, so the button goes whether or not the jump reports the clip as finished. A
    // second call only hides it again.
    OnIntroFinished();
}

void LoseScreenUI::OnIntroFinished()
{
    SkipButton->SetActive(false);
}

void LoseScreenUI::ShowRecovery()
{
    LoseConditionRoot->SetActive(false);
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    // Set ahead of the mission check: without a mission OffersFoodBack is false, so the area is
    // hidden before the early return.
    AdRecoverArea->SetActive(OffersFoodBack());
    if (!mission) {
        return;
    }
    const auto& keys = GameSettingsHolder::Instance().GameSettings.PriceCurrencyKeys;
    RecoveryText->ChangeKeyAndValues(keys[CurrencyType::Food], mission->Data->FoodCost);
}

bool LoseScreenUI::OffersFoodBack() const
{
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    // The mission is tested before its data is read. A cost of 0 makes no offer, even with an
    // advert ready.
    return mission && mission->Data->FoodCost > 0 && Ads::FyberManager::IsRewardedAdAvailable();
}

void LoseScreenUI::ShowLoseCondition(const Combat::CombatEndCondition& condition)
{
    AdRecoverArea->SetActive(false);
    LoseConditionRoot->SetActive(true);
    LoseConditionDescription->ChangeKey(condition.ConditionData->Description);
    const std::vector<std::string> targets = condition.ConditionData->GetConditionTargets();
    // A condition without targets hides the whole row, and the loop below then adds nothing.
    LoseConditionHeroesRoot->SetActive(!targets.empty());
    for (const std::string& id : targets) {
        const Ref<LoseScreenCharacterDisplay> icon =
            Template<LoseScreenCharacterDisplay>::Own().Instantiate(*LoseConditionHeroesRoot);
        if (CombatManager) {
            icon->Initialize(*CombatManager, id);
        }
    }
}

void LoseScreenUI::WatchAd()
{
    // Hidden before the advert starts, so a second press cannot ask for another meanwhile.
    AdRecoverArea->SetActive(false);
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    Ads::FyberManager::ShowRewardedAd({*this, &LoseScreenUI::OnAdWatched},
                                      {{"get_back_food", "Food", mission ? mission->Data->FoodCost : 0}});
}

void LoseScreenUI::OnAdWatched(bool watched)
{
    if (!CombatManager) {
        return;
    }
    if (!watched) {
        // Asked afresh, as an advert may no longer be available after the one that was broken off.
        AdRecoverArea->SetActive(OffersFoodBack());
        return;
    }
    if (const auto& mission = Missions::MissionManager::Instance().CurrentMission) {
        // The full cost comes back: a mission that took 6 food returns 6.
        CurrencyManager::Instance().AddCurrency(CurrencyType::Food, mission->Data->FoodCost,
                                                Currency::GainType::AdWatched, false, true);
    }
    BackToBase();
}

void LoseScreenUI::BackToBase()
{
    if (CombatManager) {
        CombatManager->TransitionToBase();
    }
    // The screen goes even when there is no combat manager to make the transition.
    GetObject().Destroy();
}

} // namespace Qel::UI

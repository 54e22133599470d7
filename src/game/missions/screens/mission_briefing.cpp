#include "game/missions/screens/mission_briefing.h"

#include "engine/assets/addressable_loader.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/base/buildings/combat_party.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/combat/rules/base_enemy.h"
#include "game/combat/ui/combatant_info_ui.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/events/economy_events.h"
#include "game/events/mission_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_end_condition_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/chapter_visualization.h"
#include "game/missions/screens/win_screen_ui.h"
#include "game/ui/layers.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/star_widget.h"

#include <cmath>

namespace Qel::UI {

using Missions::Mission;

// A portrait

void MissionBriefingCharacterDisplay::Initialize(std::shared_ptr<Combat::ICombatant> character, int amount,
                                                 bool hideRank)
{
    if (character) {
        BossIcon->SetActive(character->IsBoss());
        Init(std::move(character), true, hideRank);
    }
    Amount->SetActive(amount >= 2);
    if (amount >= 2) {
        AmountText->SetText("x" + std::to_string(amount));
    }
}

void MissionBriefingCharacterDisplay::HandleClick()
{
    if (!Combatant) {
        return;
    }
    PopupRoot::Instance().Open<CombatantInfoUI>(
        {[](CombatantInfoUI& info, std::shared_ptr<Combat::ICombatant> character) {
             info.Init(std::move(character), true);
         },
         Combatant});
}

// The briefing

void MissionBriefing::ShowMissionBriefing(PopupInit<MissionBriefing> onPopupOpen)
{
    if (auto* open = PopupRoot::Instance().TryGetActivePopupOfType<MissionBriefing>()) {
        onPopupOpen(*open);
        return;
    }
    PopupRoot::Instance().Open<MissionBriefing>(std::move(onPopupOpen), false);
}

void MissionBriefing::Initialize(std::shared_ptr<Mission> mission, std::shared_ptr<Missions::Chapter> chapter,
                                 std::shared_ptr<Base::ICombatParty> combatParty, IMissionWidget* missionWidget)
{
    ChapterRef = std::move(chapter);
    MissionRef = std::move(mission);
    CombatParty = std::move(combatParty);
    if (CombatParty) {
        TeamPower = 0;
        for (const auto& hero : CombatParty->GetParty()) {
            if (hero) {
                TeamPower += hero->GetPower();
            }
        }
        ActiveTeamSize = CombatParty->GetTeamSize();
    }
    ShowRewards();
    ShowEnemies();
    EnemyPowerLabel->SetText(std::to_string(MissionRef->EnemyPower));
    Title->ChangeKey(MissionRef->Data->SharedData->Title);
    WinMissionCost->SetText(std::to_string(MissionRef->Data->SkipCombatGemsCost));
    Subscribe();
    RefreshState();
    ShowLoseCondition();
    IsInited = true;
    Bus::Publish(Events::ShowMissionInfoUI{});
    if (SelectedMissionWidget) {
        SelectedMissionWidget->Deselect();
    }
    SelectedMissionWidget = missionWidget;
    if (SelectedMissionWidget) {
        SelectedMissionWidget->SetSelected();
    }
}

void MissionBriefing::ShowRewards()
{
    HeroReward = {};
    size_t index = 0;
    if (MissionRef->AggregatedRewardData) {
        for (const auto& line : MissionRef->AggregatedRewardData->Rewards) {
            if (!line->IsApplicable()) {
                continue;
            }
            if (index == SpawnedRewards.size()) {
                SpawnedRewards.push_back(Template<RewardItemUISmall>::Own().Instantiate(RewardDisplayRoot.Get()));
            }
            RewardItemUISmall& tile = *SpawnedRewards[index];
            tile.SetActive(true);
            tile.Show(line, this);
            if (line->IsHeroReward()) {
                HeroReward = tile.GetObject();
            }
            ++index;
        }
    }
    for (; index < SpawnedRewards.size(); ++index) {
        SpawnedRewards[index]->SetActive(false);
    }
}

void MissionBriefing::ShowEnemies()
{
    BossDisplayParent->SetActive(false);
    // Bosses first, then by how many there are, most first; ties keep their order.
    std::vector<std::shared_ptr<Combat::BaseEnemy>> sorted;
    for (const auto& [entry, enemy] : MissionRef->UniqueEnemies) {
        if (enemy->IsBoss()) {
            sorted.insert(sorted.begin(), enemy);
            continue;
        }
        const auto before = std::ranges::find_if(sorted, [&enemy](const auto& listed) {
            return !listed->IsBoss() && listed->AmountInMission < enemy->AmountInMission;
        });
        sorted.insert(before, enemy);
    }
    size_t index = 0;
    for (const auto& enemy : sorted) {
        if (enemy->IsBoss()) {
            BossDisplay->Initialize(enemy, enemy->AmountInMission, false);
            BossDisplayParent->SetActive(true);
            continue;
        }
        if (index == SpawnedEnemies.size()) {
            SpawnedEnemies.push_back(
                Template<MissionBriefingCharacterDisplay>::Own().Instantiate(EnemyDisplayRoot.Get()));
        }
        SpawnedEnemies[index]->SetActive(true);
        SpawnedEnemies[index]->Initialize(enemy, enemy->AmountInMission, false);
        ++index;
    }
    for (; index < SpawnedEnemies.size(); ++index) {
        SpawnedEnemies[index]->SetActive(false);
    }
}

void MissionBriefing::ShowLoseCondition()
{
    const auto& conditions = MissionRef->Data->MissionEndConditions;
    const auto lose = std::ranges::find_if(
        conditions, [](const auto& condition) { return condition->Type == GameData::MissionEndConditionTypes::Lose; });
    LoseConditionRoot->SetActive(lose != conditions.end());
    if (lose == conditions.end()) {
        return;
    }
    LoseConditionText->ChangeKey((*lose)->Description);
    LoseConditionCharacter->SetActive(false);
    for (const auto& component : (*lose)->Components) {
        if (component.TargetHero.empty() || !CombatParty) {
            continue;
        }
        if (auto hero = CombatParty->TryGetHero(component.TargetHero)) {
            LoseConditionCharacter->SetActive(true);
            LoseConditionCharacter->Initialize(hero, 1, true);
            break;
        }
    }
}

void MissionBriefing::Subscribe()
{
    FoodUpdateListener.Dispose();
    MissionUpdateListener.Dispose();
    FoodUpdateListener = Bus::Subscribe<Events::CurrencyUpdated>(*this, [this](const Events::CurrencyUpdated& update) {
        if (update.Type == Currency::CurrencyType::Food || update.Type == Currency::CurrencyType::Premium) {
            RefreshState();
        }
    });
    MissionUpdateListener =
        Bus::Subscribe<Events::MissionStateUpdated>(*this, [this](const Events::MissionStateUpdated& update) {
            if (update.Mission == MissionRef) {
                RefreshState();
            }
        });
}

bool MissionBriefing::IsStartMissionButtonInteractable() const
{
    return ChapterRef && ChapterRef->IsUnlocked() && MissionRef->IsUnlocked();
}

bool MissionBriefing::IsAutoWinButtonInteractableByStarCondition() const
{
    return ChapterRef && ChapterRef->IsUnlocked() && MissionRef->IsAutoWinMainConditionMet();
}

void MissionBriefing::RefreshState()
{
    if (IsClosing || !MissionRef) {
        return;
    }
    StarWidgetRef->SetStarCount(MissionRef->IsCompleted() ? MissionRef->GetStarCount() : 0);
    StartMissionButton->SetInteractable(IsStartMissionButtonInteractable());
    const bool byStars = IsAutoWinButtonInteractableByStarCondition();
    WinMissionButton->SetInteractable(byStars && ActiveTeamSize > 0);
    if (byStars) {
        WinMissionCost->SetColor(MissionRef->IsAutoWinResourcesConditionMet() ? Color::White() : Color::Hex(0xFF9A6B));
    }
}

void MissionBriefing::HandleStartMissionClick()
{
    PopupRoot::Instance().Open<PartySelectionPopup>(
        {[](PartySelectionPopup& popup, std::shared_ptr<Base::ICombatParty> party, std::shared_ptr<Mission> mission,
            Ref<BasePopupUI> briefing) {
             popup.Setup(std::move(party), true);
             popup.MissionBriefOpenedOnClose = briefing;
             popup.SetMission(std::move(mission));
         },
         CombatParty, MissionRef, Ref<BasePopupUI>(*this)},
        true);
}

void MissionBriefing::HandleAutoWinMissionClick()
{
    if (!MissionRef->IsAutoWinResourcesConditionMet()) {
        ContextualOfferPopup::Create({Currency::CurrencyType::Premium, MissionRef->Data->SkipCombatGemsCost});
        return;
    }
    Missions::MissionManager& missions = Missions::MissionManager::Instance();
    const auto configuration = missions.StartAutoWinMission(MissionRef->GetId(), TeamPower, MissionRef->EnemyPower);
    Close();
    // The win screen shows the stars and the rewards first; its claim grants them.
    AddressableLoader::GetInstance<WinScreenUI>(
        WinScreenUI::Address, nullptr,
        {AppOwner(), [configuration](Ref<WinScreenUI> screen) {
             screen->GetObject().GetOrAddComponent<Canvas>().SortingOrder = Layer::OverBars;
             const auto& thresholds = GameData::Configuration().AutoWinPowerRatioToStarsThresholds;
             const float ratio = std::isfinite(configuration.PowerRatio) ? configuration.PowerRatio : 1;
             screen->Show(
                 configuration.StarCount,
                 {AppOwner(),
                  [configuration] { Missions::MissionManager::Instance().FinishAutoWinMission(configuration); }},
                 {thresholds.begin(), thresholds.end()}, false, ratio);
         }});
}

void MissionBriefing::Show()
{
    BasePopupUI::Show();
    if (IsInited) {
        RefreshState();
    }
    PopupRoot::Instance().DisableBackground();
}

bool MissionBriefing::Hide(bool)
{
    Bus::Publish(Events::HideMissionInfoUI{});
    if (SelectedMissionWidget) {
        SelectedMissionWidget->Deselect();
        SelectedMissionWidget = nullptr;
    }
    IsClosing = true;
    return BasePopupUI::Hide(false);
}

SceneObject* MissionBriefing::GetObjectForTutorial(std::string_view stepID, std::string_view)
{
    if (stepID == "Core_14" || stepID == "AddHero_01" || stepID == "Dungeon_04") {
        return &StartMissionButton->GetObject();
    }
    if (stepID == "Rescue_03") {
        return HeroReward.Get();
    }
    return nullptr;
}

int MissionBriefing::GetShownRewardCount() const
{
    return static_cast<int>(std::ranges::count_if(SpawnedRewards, [](const auto& tile) { return tile->IsActive(); }));
}

int MissionBriefing::GetShownEnemyCount() const
{
    return static_cast<int>(std::ranges::count_if(SpawnedEnemies, [](const auto& p) { return p->IsActive(); }));
}

} // namespace Qel::UI

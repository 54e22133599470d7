#include "game/missions/screens/win_screen_ui.h"

#include "engine/motion/tweens.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/frame_time.h"
#include "foundation/timer.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_result_screens.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/combat_party.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rewards/mission_reward.h"
#include "game/missions/rewards/mission_reward_set.h"
#include "game/missions/rules/concrete_mission_data.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/star_widget.h"

#include <algorithm>

namespace Qel::UI {
namespace {

using CombatTypes = Combat::CombatManagerSpawner::CombatTypes;

float HealthShare(const Hero::BaseHero& hero)
{
    const int most = hero.GetMaxHealth();
    return most > 0 ? std::clamp(hero.GetCurrentHealth() / static_cast<float>(most), 0.f, 1.f) : 0;
}

/// Whose health the results show: the party that fought.
std::shared_ptr<Base::ICombatParty> PartyOfTheFight()
{
    switch (Combat::CombatManagerSpawner::GetActiveCombatType()) {
    case CombatTypes::TimedEvent:
        return TimedEvents::TimedEventsManager::Instance().GetEventParty(
            Missions::MissionManager::Instance().CurrentMission);
    case CombatTypes::Dungeon:
        return Base::BuildingManager::GetDungeonBuilding();
    default:
        return Base::BuildingManager::Instance().GetTeamSelectionBuilding();
    }
}

} // namespace

void WinScreenHero::Init(std::shared_ptr<Hero::BaseHero> hero)
{
    Hero = std::move(hero);
    Level->SetText(StringFormat::GetLevel(Hero->GetLevel()));
    Rank->SetText(StringFormat::GetLevel(Hero->GetRank()));
    OverrideHealth(1);
    LoadInto(*Face, Hero->GetFaceAddress());
    const auto& defaults = GameSettingsHolder::Instance().HeroDefaults;
    LoadInto(*Border, defaults.BorderAddresses.at(Hero->GetRarity()));
    LoadInto(*Background, defaults.RarityBackgroundMaterials.at(Hero->GetRarity()));
    UpdateHealthBar(0);
}

void WinScreenHero::OverrideHealth(float share)
{
    const auto left = static_cast<int>(Hero->GetCurrentHealth() * share);
    Health->SetText(StringFormat::GetNumber(left) + "/" + StringFormat::GetNumber(Hero->GetMaxHealth()));
}

void WinScreenHero::Animate(float delay)
{
    GetObject().SetLocalScale(FromScale);
    Tweens::Scale(GetObject(), 1, AnimationDuration).SetDelay(delay);
    Tweens::Fade(*CanvasGroup, 1, AnimationDuration).SetDelay(delay);
}

void WinScreenHero::ShowInstant()
{
    Tweens::Kill(GetObject());
    Tweens::Kill(*CanvasGroup);
    GetObject().SetLocalScale(1);
    CanvasGroup->SetAlpha(1);
}

void WinScreenHero::UpdateHealthBar(float fill)
{
    FillBar->SetFillAmount(std::clamp(fill, 0.f, 1.f));
}

WinScreenUI::StarLevel WinScreenUI::FindStarLevel(float p, const std::vector<float>& thresholds,
                                                  const std::vector<float>& positions)
{
    if (thresholds.empty() || positions.empty()) {
        return {};
    }
    const int last = static_cast<int>(thresholds.size()) - 1;
    int index = 0;
    bool found = false;
    for (int i = last; i >= 0; --i) {
        if (thresholds[i] <= p) {
            index = i;
            found = true;
            break;
        }
    }
    const float lower = thresholds[index];
    const float upper = found ? (index < last ? thresholds[index + 1] : 0) : (last >= 1 ? thresholds[1] : 0);
    const int stars = std::min(index, static_cast<int>(positions.size()) - 1);
    float width = positions[stars];
    if (index < last && stars + 1 < std::ssize(positions) && upper > lower) {
        width += std::max(0.f, (positions[stars + 1] - positions[stars]) * (p - lower) / (upper - lower));
    }
    return {stars, width};
}

void WinScreenUI::Show()
{
    Time::SetScale(1);
    ResultsTab->SetActive(true);
    RewardsTab->SetActive(false);
    NextButton->SetActive(false);
    BottomBar->SetActive(false);
    SkipButton->SetActive(true);
    RewardLayoutRoot->SetActive(false);
    PvPWinScreen->GetObject().SetActive(false);
}

void WinScreenUI::Show(int stars, Callback<> backToBaseHandler, std::vector<float> starThresholds,
                       bool isAdsButtonShown, float overrideProgress)
{
    Show();
    BackToBaseHandler = std::move(backToBaseHandler);
    StarsCount = stars;
    StarThresholds = std::move(starThresholds);
    SpawnRewards(false);
    WatchAdButton->SetActive(Missions::MissionManager::Instance().GetCompletedMissionsCount() >= 2 &&
                             isAdsButtonShown && Ads::FyberManager::IsRewardedAdAvailable());
    if (overrideProgress >= 0) {
        OverridePowerSet = true;
        OverridePower = std::clamp(overrideProgress, 0.f, 1.f);
    }
    LightStars(0);
    StarBar->SetFillAmount(0);
    SpawnHeroes();
    Pending = Timer::After(*this, InitialAnimationDuration, &WinScreenUI::OnInitialAnimationDone);
}

void WinScreenUI::ShowPvP(Callback<> backToBaseHandler, int fromPoints, int toPoints)
{
    Show();
    const auto arena = Base::BuildingManager::GetArenaBuilding();
    // Every tier that the new score passes, up to the last.
    for (int rank = arena ? arena->RankUpCount : Base::PvPArenaBuilding::MaxRankCount;
         rank < Base::PvPArenaBuilding::MaxRankCount &&
         Base::PvPArenaBuilding::ConvertFromTruePointsToRankPoints(toPoints, rank) >= arena->GetPointRequirement(rank);
         ++rank) {
        AddArenaRewardTiles(arena->GetTierReward(rank));
    }
    ShowArenaResults(std::move(backToBaseHandler), fromPoints, toPoints);
}

void WinScreenUI::ShowEndOfSeasonPvP(Callback<> backToBaseHandler, int rank)
{
    Show();
    if (const auto arena = Base::BuildingManager::GetArenaBuilding()) {
        AddArenaRewardTiles(arena->GetSeasonEndReward(rank));
    }
    ShowArenaResults(std::move(backToBaseHandler), 0, 0);
}

void WinScreenUI::AddArenaRewardTiles(const std::shared_ptr<Missions::AggregatedMissionRewardsData>& reward)
{
    if (!reward) {
        return;
    }
    for (const auto& line : reward->Rewards) {
        AddRewardTile(line, *SpawnRoot, RewardItems, /*randomize*/ true);
    }
}

void WinScreenUI::ShowArenaResults(Callback<> backToBaseHandler, int fromPoints, int toPoints)
{
    IsPvP = true;
    BackToBaseHandler = std::move(backToBaseHandler);
    WatchAdButton->SetActive(false);
    MissionResults->SetActive(false);
    PvPWinScreen->WinScreen = *this;
    PvPWinScreen->SkipAnimationButton = SkipButton;
    PvPWinScreen->Animate(fromPoints, toPoints);
}

void WinScreenUI::SpawnHeroes()
{
    CombatParty = PartyOfTheFight();
    if (Combat::CombatManagerSpawner::GetActiveCombatType() == CombatTypes::Dungeon) {
        for (const Ref<SceneObject>& shown : ObjectsToDisableForDungeon) {
            shown->SetActive(false);
        }
    }
    if (!CombatParty) {
        return;
    }
    for (const auto& hero : CombatParty->GetParty()) {
        if (!hero) {
            continue;
        }
        const Ref<WinScreenHero> row = Template<WinScreenHero>::Own().Instantiate(*HeroSpawnRoot);
        row->Init(hero);
        if (OverridePowerSet) {
            row->OverrideHealth(OverridePower);
        }
        PartyHeroes.push_back(row);
    }
}

float WinScreenUI::GetProgress() const
{
    if (OverridePowerSet) {
        return OverridePower;
    }
    float current = 0;
    float most = 0;
    for (const Ref<WinScreenHero>& row : PartyHeroes) {
        current += row->GetHero()->GetCurrentHealth();
        most += static_cast<float>(row->GetHero()->GetMaxHealth());
    }
    return most > 0 ? current / most : 0;
}

void WinScreenUI::OnInitialAnimationDone()
{
    float delay = 0;
    for (const Ref<WinScreenHero>& row : PartyHeroes) {
        row->Animate(delay);
        delay += DelayPerHeroItem;
    }
    Pending = Timer::After(*this, delay + StarFillDelay, &WinScreenUI::StartFill);
}

void WinScreenUI::StartFill()
{
    float most = 0;
    PartyHealth = 0;
    for (const Ref<WinScreenHero>& row : PartyHeroes) {
        PartyHealth += row->GetHero()->GetCurrentHealth();
        most += static_cast<float>(row->GetHero()->GetMaxHealth());
    }
    if (most <= 0 || StarPositions.empty()) {
        ShowNextButton();
        return;
    }
    FillWidth = FindStarLevel(GetProgress(), StarThresholds, StarPositions).Width;
    FillDuration = std::max(0.01f, FillWidth / StarPositions.back() * StarFillDuration);
    FillElapsed = 0;
    NextStar = 0;
    CurrentHero = 0;
    HeroStart = 0;
    Filling = true;
}

void WinScreenUI::Update()
{
    if (!Filling) {
        return;
    }
    FillElapsed += Time::Delta();
    const float t = std::min(1.f, FillElapsed / FillDuration);
    StarBar->SetFillAmount(FillWidth * t);
    while (NextStar < std::ssize(StarPositions) && FillWidth * t >= StarPositions[NextStar] - 1e-4f) {
        ++NextStar;
        if (!CombatParty || !CombatParty->ClonedHeroParty()) {
            LightStars(NextStar);
            AudioManager::Instance().PlaySfx(SfxType::StarGain);
        }
    }
    // Each hero's bar fills in its turn, for its share of the party's health left.
    while (CurrentHero < PartyHeroes.size()) {
        const WinScreenHero& row = *PartyHeroes[CurrentHero];
        const float weight = PartyHealth > 0 ? row.GetHero()->GetCurrentHealth() / PartyHealth : 1;
        const float fill = HealthShare(*row.GetHero()) * (OverridePowerSet ? OverridePower : 1);
        const float k = weight > 0 ? std::min(1.f, (t - HeroStart) / weight) : 1;
        PartyHeroes[CurrentHero]->UpdateHealthBar(k * fill);
        if (k < 1) {
            break;
        }
        HeroStart += weight;
        ++CurrentHero;
    }
    if (FillElapsed >= FillDuration) {
        Filling = false;
        ShowNextButton();
    }
}

void WinScreenUI::ShowHealthBarsInstant()
{
    Filling = false;
    for (const Ref<WinScreenHero>& row : PartyHeroes) {
        row->ShowInstant();
        row->UpdateHealthBar(HealthShare(*row->GetHero()) * (OverridePowerSet ? OverridePower : 1));
    }
    if (!PartyHeroes.empty()) {
        const StarLevel level = FindStarLevel(GetProgress(), StarThresholds, StarPositions);
        if (!CombatParty || !CombatParty->ClonedHeroParty()) {
            LightStars(level.Index + 1);
        }
        StarBar->SetFillAmount(level.Width);
    }
    ShowNextButton();
}

void WinScreenUI::LightStars(int count)
{
    Stars->SetStarCount(count);
}

int WinScreenUI::GetLitStarCount() const
{
    return Stars->GetStarCount();
}

void WinScreenUI::ShowNextButton()
{
    SkipButton->SetActive(false);
    NextButton->SetActive(true);
}

void WinScreenUI::ShowRewardsTab()
{
    if (const auto& mission = IsPvP ? nullptr : Missions::MissionManager::Instance().CurrentMission) {
        Analytics::DevToDevManager::SendCustomEvent(
            "victory_close", {{"mission_id", mission->GetId()}, {"was_completed", mission->IsCompleted()}});
    }
    RewardsShowStarted = true;
    Pending.Dispose();
    Filling = false;
    ResultsTab->SetActive(false);
    RewardsTab->SetActive(true);
    SkipButton->SetActive(true);
    float delay = 0;
    for (const Ref<RewardItemUIAnimated>& tile : RewardItems) {
        tile->Animate(delay);
        delay += DelayBetweenRewards;
    }
    Pending = Timer::After(*this, delay + DelayBetweenRewardsAndBottomBar, &WinScreenUI::ShowBottomBar);
}

void WinScreenUI::ShowBottomBar()
{
    SkipButton->SetActive(false);
    BottomBar->SetActive(true);
}

void WinScreenUI::SkipAnimation()
{
    AnimationSkipped = true;
    Pending.Dispose();
    SkipButton->SetActive(false);
    if (RewardsShowStarted) {
        for (const Ref<RewardItemUIAnimated>& tile : RewardItems) {
            tile->SkipAnimation();
        }
        ShowBottomBar();
        return;
    }
    if (PvPWinScreen->GetObject().IsActive()) {
        PvPWinScreen->SkipAnimation();
        return;
    }
    ShowHealthBarsInstant();
}

void WinScreenUI::SpawnRewards(bool extraReward)
{
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    if (!mission || !mission->CurrentAttempt) {
        return;
    }
    const Missions::IMissionRewardSet& set = *mission->CurrentAttempt->Reward;
    // The advert grants the ordinary currencies again at the earned stars, so its row shows exactly those.
    const auto rewards = extraReward ? set.GetFilteredRewards(StarsCount, false, true)
                                     : set.GetFilteredRewards(StarsCount, !mission->IsCompleted(), false);
    SceneObject& root = extraReward ? *SpawnRootExtraReward : *SpawnRoot;
    auto& items = extraReward ? ExtraRewardItems : RewardItems;
    for (const auto& reward : rewards) {
        if (!extraReward || reward->IsOrdinary()) {
            AddRewardTile(reward, root, items, /*randomize*/ !extraReward);
        }
    }
}

void WinScreenUI::AddRewardTile(const std::shared_ptr<Missions::IMissionReward>& reward, SceneObject& root,
                                std::vector<Ref<RewardItemUIAnimated>>& items, bool randomize)
{
    if (!reward->IsApplicable()) {
        return;
    }
    Ref<RewardItemUIAnimated> tile = Template<RewardItemUIAnimated>::Own().Instantiate(root);
    if (randomize) {
        reward->Randomize();
    }
    tile->SetRarity(reward->GetRarity());
    tile->Show(reward, this);
    items.push_back(tile);
}

void WinScreenUI::WatchAd()
{
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    std::vector<Ads::AdWatchedAnalyticParams> entries;
    if (mission && mission->CurrentAttempt) {
        for (const auto& reward : mission->CurrentAttempt->Reward->GetRewards()) {
            if (reward->IsApplicable() && reward->IsOrdinary()) {
                entries.push_back({"doubling_win", reward->GetData().RewardId, reward->GetData().Count});
            }
        }
    }
    WatchAdButton->SetActive(false);
    Ads::FyberManager::ShowRewardedAd({*this, &WinScreenUI::OnAdWatched}, std::move(entries));
}

void WinScreenUI::OnAdWatched(bool watched)
{
    if (!watched) {
        WatchAdButton->SetActive(Ads::FyberManager::IsRewardedAdAvailable());
        return;
    }
    SpawnRewards(true);
    float delay = 0;
    for (const Ref<RewardItemUIAnimated>& tile : ExtraRewardItems) {
        tile->Animate(delay);
        delay += DelayBetweenRewards;
    }
    RewardLayoutRoot->SetActive(true);
    if (const auto& mission = Missions::MissionManager::Instance().CurrentMission) {
        mission->ExtraReward = true;
    }
}

void WinScreenUI::BackToBase()
{
    if (const auto& mission = IsPvP ? nullptr : Missions::MissionManager::Instance().CurrentMission) {
        Analytics::DevToDevManager::SendCustomEvent(
            "reward_claim", {{"mission_id", mission->GetId()}, {"was_completed", mission->IsCompleted()}});
    }
    const Callback<> handler = BackToBaseHandler;
    GetObject().Destroy();
    if (handler) {
        handler();
    }
}

} // namespace Qel::UI

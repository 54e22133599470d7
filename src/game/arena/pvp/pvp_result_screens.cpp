#include "game/arena/pvp/pvp_result_screens.h"

#include "game/arena/pvp/pvp_views.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/frame_time.h"
#include "foundation/timer.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/combat/managers/combat_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/widgets/image_loading.h"

#include <algorithm>
#include <cmath>

namespace Qel::UI {
namespace {

using Base::PvPArenaBuilding;

int Score()
{
    return LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP);
}

} // namespace

void PvPRankView::ShowTier(float points, int requirement) const
{
    RegularRank->SetActive(true);
    FinalRank->SetActive(false);
    const float share = requirement > 0 ? points / static_cast<float>(requirement) : 1;
    RankBarFillPoints->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
    RankPointsText->ChangeValues(static_cast<int>(std::floor(points)), requirement);
}

void PvPRankView::ShowBadge(int rank) const
{
    RankTitle->ChangeKey(PvPArenaBuilding::GetRankTitle(rank));
    if (const std::string address = PvPRankIconAddress(rank); !address.empty()) {
        LoadInto(*RankIcon, address);
    }
}

void PvPRankView::ShowFinal(int points, int rank) const
{
    RegularRank->SetActive(false);
    FinalRank->SetActive(true);
    RankPoints->SetText(std::to_string(points));
    const int position = LeaderboardsManager::Instance().GetPosition(LeaderboardTypes::PvP);
    const bool top = rank > PvPArenaBuilding::MaxRankCount;
    TopPosition->GetObject().SetActive(top);
    if (top) {
        TopPosition->ChangeValues(position + 1);
    }
    ShowBadge(rank);
}

// Win

void PvPWinScreenUI::Animate(int fromPoints, int toPoints, Callback<> onBack)
{
    Time::SetScale(1);
    FromPoints = fromPoints;
    ToPoints = toPoints;
    OnBack = std::move(onBack);
    ArenaBuilding = Base::BuildingManager::GetArenaBuilding();
    RewardsArea->SetActive(false);
    NextButton->SetActive(false);
    SkipAnimationButton->SetActive(true);
    if (!ArenaBuilding) {
        ShowNextButton();
        return;
    }
    if (ArenaBuilding->IsMaxRank()) {
        ShowFinalRank();
        return;
    }
    Tier = ArenaBuilding->RankUpCount;
    Shown = static_cast<float>(PvPArenaBuilding::ConvertFromTruePointsToRankPoints(FromPoints, Tier));
    Total = static_cast<float>(FromPoints);
    Rank.ShowTier(Shown, PvPArenaBuilding::GetPointRequirementStatic(Tier));
    Rank.ShowBadge(Tier);
    Elapsed = 0;
    AnimationListener.Dispose();
    AnimationListener = Timer::EveryFrame(*this, [this] {
        if (!Step()) {
            AnimationListener.Dispose();
        }
    });
}

bool PvPWinScreenUI::Step()
{
    Elapsed += Time::UnscaledDelta();
    if (Elapsed <= BadgeShowDelay + AnimationStartDelay) {
        return true;
    }
    const auto cost = static_cast<float>(PvPArenaBuilding::GetPointRequirementStatic(Tier));
    if (Total >= static_cast<float>(ToPoints) || cost <= 0) {
        ShowEnd(Tier);
        return false;
    }
    // A whole tier always takes the same time.
    const float step = Time::UnscaledDelta() / FullFillDuration * cost;
    const float gained = std::min(step, static_cast<float>(ToPoints) - Total);
    Shown += gained;
    Total += gained;
    if (Shown < cost) {
        Rank.ShowTier(Shown, static_cast<int>(cost));
        return true;
    }
    // The bar is full.
    ++Tier;
    if (Tier > PvPArenaBuilding::MaxRankCount - 1) {
        ShowFinalRank();
        return false;
    }
    Shown = 0;
    ShowRankUp(Tier);
    return true;
}

void PvPWinScreenUI::ShowRankUp(int tier)
{
    Rank.ShowBadge(tier);
    Rank.ShowTier(0, PvPArenaBuilding::GetPointRequirementStatic(tier));
    AudioManager::Instance().PlaySfx(Audio::SfxType::HeroRankUp);
}

void PvPWinScreenUI::ShowEnd(int tier)
{
    Rank.ShowTier(static_cast<float>(PvPArenaBuilding::ConvertFromTruePointsToRankPoints(ToPoints, tier)),
                  PvPArenaBuilding::GetPointRequirementStatic(tier));
    ShowNextButton();
}

void PvPWinScreenUI::ShowFinalRank()
{
    AnimationListener.Dispose();
    const int rank = ArenaBuilding ? std::max(ArenaBuilding->GetRank(), PvPArenaBuilding::MaxRankCount)
                                   : PvPArenaBuilding::MaxRankCount;
    Rank.ShowFinal(FromPoints, rank);
    // The score counts up over one tier's time.
    auto progress = std::make_shared<float>(0);
    AnimationListener = Timer::EveryFrame(*this, [this, progress, rank] {
        *progress += Time::UnscaledDelta() / FullFillDuration;
        const float share = std::min(1.0f, *progress);
        const auto points = static_cast<int>(static_cast<float>(FromPoints) + share * (ToPoints - FromPoints));
        Rank.ShowFinal(points, rank);
        if (share >= 1) {
            AnimationListener.Dispose();
            ShowNextButton();
        }
    });
}

void PvPWinScreenUI::SkipAnimation()
{
    AnimationListener.Dispose();
    const int tier = PvPArenaBuilding::GetRankTierFromPoints(ToPoints);
    if (ArenaBuilding && !ArenaBuilding->IsMaxRank() && tier < PvPArenaBuilding::MaxRankCount) {
        Rank.ShowBadge(tier);
        ShowEnd(tier);
        return;
    }
    const int rank = ArenaBuilding ? std::max(ArenaBuilding->GetRank(), PvPArenaBuilding::MaxRankCount)
                                   : PvPArenaBuilding::MaxRankCount;
    Rank.ShowFinal(ToPoints, rank);
    ShowNextButton();
}

void PvPWinScreenUI::ShowNextButton()
{
    SkipAnimationButton->SetActive(false);
    NextButton->SetActive(true);
}

void PvPWinScreenUI::PvPNextButtonClicked()
{
    if (!ArenaBuilding || !ArenaBuilding->CanRankUp()) {
        BackToBase();
        return;
    }
    // The tiers passed: their rewards come when the arena takes the player back.
    RankArea->SetActive(false);
    RewardsArea->SetActive(true);
    NextButton->SetActive(false);
    const Template<RewardItemUI> tile = Template<RewardItemUI>::Own();
    const int score = Score();
    for (int tier = ArenaBuilding->RankUpCount; tier < PvPArenaBuilding::MaxRankCount; ++tier) {
        int passed = 0;
        for (int below = 0; below <= tier; ++below) {
            passed += PvPArenaBuilding::GetPointRequirementStatic(below);
        }
        if (std::max(score, ToPoints) < passed) {
            break;
        }
        if (const auto reward = ArenaBuilding->GetTierReward(tier)) {
            for (const auto& line : reward->Rewards) {
                tile.Instantiate(*RewardsRoot)->Show(line, nullptr);
            }
        }
    }
}

void PvPWinScreenUI::BackToBase()
{
    AnimationListener.Dispose();
    OnBack();
    GetObject().Destroy();
}

// Lose

void PvPLoseScreenUI::Setup(Combat::CombatManager& combatManager)
{
    CombatManager = combatManager;
    Time::SetScale(1);
    const auto arena = Base::BuildingManager::GetArenaBuilding();
    if (!arena) {
        return;
    }
    if (arena->IsMaxRank()) {
        Rank.ShowFinal(Score(), std::max(arena->GetRank(), PvPArenaBuilding::MaxRankCount));
        return;
    }
    Rank.ShowTier(static_cast<float>(arena->GetCurrentPoints()), arena->GetPointRequirement(arena->RankUpCount));
    Rank.ShowBadge(arena->RankUpCount);
}

void PvPLoseScreenUI::BackToBase()
{
    if (CombatManager) {
        CombatManager->TransitionToBase();
    }
    GetObject().Destroy();
}

} // namespace Qel::UI

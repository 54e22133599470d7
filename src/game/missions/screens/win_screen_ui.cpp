/*
 * Fills the screen that follows a won fight or an arena rank-up, runs its advert offer and hands
 * control back when the player leaves. The Show variants first reset the shared widgets, then
 * store the handler, start the tile loading and start the animation. Tiles are built in a load
 * callback, so it reads the mission, the arena and StarsCount when the template arrives, not when
 * the screen is asked for. Rewards of either row go through AddRewardTile, which also hands each
 * tile to WinScreenAnimation. BackToBase ends the screen: it destroys the object and then calls
 * the stored handler.
 */
#include "game/missions/screens/win_screen_ui.h"

#include "engine/assets/addressable_loader.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/frame_time.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_result_screens.h"
#include "game/base/buildings/building_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rewards/mission_reward.h"
#include "game/missions/rewards/mission_reward_set.h"
#include "game/missions/rules/concrete_mission_data.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/ui/layout/rect_transform_extensions.h"
#include "game/ui/popups/scene_back_button_handlers.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

void WinScreenUI::Show()
{
    // Whatever time scale was in force before, the screen starts at normal speed.
    Time::SetScale(1);
    if (RectTransform* rect = RectTransform::Of(*Root)) {
        RectTransformExtensions::FillParent(*rect);
    }
    WatchAdButton->SetActive(false);
    RewardLayoutRoot->SetActive(false);
}

void WinScreenUI::Show(int stars, Callback<> backToBaseHandler, std::vector<float> starThresholds,
                       bool isAdsButtonShown, float overrideProgress)
{
    // Must come first: it hides the advert's button, which is switched on again further down when
    // an advert can be offered.
    Show();
    BackToBaseHandler = std::move(backToBaseHandler);
    // Set before SpawnRewards and ShowWhatTheAdvertDoubles, since both pay out by this count.
    StarsCount = stars;
    SpawnRewards(false);
    // Where fewer stars paid less than the briefing listed, the spoils say what three would have paid.
    FullStarsCaption->SetActive(!IsDungeonFloor() && stars < Missions::RewardOccasion::FullStars);
    // All three conditions must hold: with one completed mission the button stays hidden even if
    // an advert is ready.
    WatchAdButton->SetActive(Missions::MissionManager::Instance().GetCompletedMissionsCount() >= 2 &&
                             isAdsButtonShown && Ads::FyberManager::IsRewardedAdAvailable());
    ShowWhatTheAdvertDoubles();
    WinScreenAnimation->SetStarThresholds(std::move(starThresholds));
    // Zero counts as a real override; a negative value, such as the default -1, leaves the bar to
    // the animation.
    if (overrideProgress >= 0) {
        WinScreenAnimation->SetOverridePower(overrideProgress);
    }
    WinScreenAnimation->StartAnimation(/*showHeroes*/ true);
}

bool WinScreenUI::IsDungeonFloor()
{
    return Combat::CombatManagerSpawner::ActiveCombatType() == Combat::CombatManagerSpawner::CombatTypes::Dungeon;
}

void WinScreenUI::ShowPvP(Callback<> backToBaseHandler, int fromPoints, int toPoints)
{
    Show();
    AddressableLoader::Load<RewardItemUIAnimated>({*this, [this, toPoints](Template<RewardItemUIAnimated> tile) {
                                                       // Without an arena, or at its last rank, no tier can
                                                       // be gained, so the rewards row stays empty. The
                                                       // tiers start from the arena's own RankUpCount, not
                                                       // from fromPoints, which only feeds the rank bar.
                                                       const auto arena = Base::BuildingManager::GetArenaBuilding();
                                                       if (!arena || arena->IsMaxRank()) {
                                                           return;
                                                       }
                                                       // Every tier that the new score passes, up to the last.
                                                       for (int rank = arena->RankUpCount;
                                                            rank < Base::PvPArenaBuilding::MaxRankCount &&
                                                            Base::PvPArenaBuilding::ConvertFromTruePointsToRankPoints(
                                                                toPoints, rank) >= arena->GetPointRequirement(rank);
                                                            ++rank) {
                                                           // A tier without a reward is skipped and the walk
                                                           // goes on. With RankUpCount at 2 and a score that
                                                           // meets tiers 2 and 3 but not 4, the tiles are those
                                                           // of 2 and 3.
                                                           if (const auto reward = arena->GetTierReward(rank)) {
                                                               for (const auto& line : reward->Rewards) {
                                                                   AddRewardTile(tile, line, false);
                                                               }
                                                           }
                                                       }
                                                   }});
    ShowArenaResults(std::move(backToBaseHandler));
    PvPWinScreen->Animate(fromPoints, toPoints);
}

void WinScreenUI::ShowRankUp(Callback<> backToBaseHandler, int fromPoints, int toPoints)
{
    ShowPvP(std::move(backToBaseHandler), fromPoints, toPoints);
    Title->ChangeKey(RankUpTitle);
    Backdrop->SetActive(true);
}

void WinScreenUI::ShowArenaResults(Callback<> backToBaseHandler)
{
    // Keeps the mission out of the arena's screen: no star notes on the tiles, no mission marked
    // after an advert and no claim event on leaving.
    IsPvP = true;
    BackToBaseHandler = std::move(backToBaseHandler);
    MissionResults->SetActive(false);
    RewardsCaption->ChangeKey(RankRewardsCaption);
    PvPWinScreen->WinScreen = *this;
    PvPWinScreen->RegularWinScreenAnimation = WinScreenAnimation;
    PvPWinScreen->SkipAnimationButton = WinScreenAnimation->AnimationSkipButton;
    WinScreenAnimation->StartAnimation(/*showHeroes*/ false);
}

// The row's root is activated even if there is no current attempt, but then no tile is made and
// onDone does not run.
void WinScreenUI::SpawnRewards(bool extraReward, Callback<> onDone)
{
    (extraReward ? SpawnRootExtraReward : SpawnRoot)->SetActive(true);
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    if (!mission || !mission->CurrentAttempt) {
        return;
    }
    AddressableLoader::Load<RewardItemUIAnimated>(
        {*this, [this, extraReward, onDone](Template<RewardItemUIAnimated> tile) {
             // Looked up again because the mission may have changed or gone between the request
             // and the template's arrival.
             const auto& current = Missions::MissionManager::Instance().CurrentMission;
             if (!current || !current->CurrentAttempt) {
                 return;
             }
             const auto rewards =
                 extraReward ? GetAdvertRewards()
                             : current->CurrentAttempt->Reward->GetRewardsToShow(StarsCount, !current->IsCompleted());
             for (const auto& reward : rewards) {
                 AddRewardTile(tile, reward, extraReward);
             }
             onDone();
         }});
}

// The button's icons, the reported entries and the advert's row all take their list from here, so
// they agree as long as StarsCount stays the same.
std::vector<Missions::RewardPtr> WinScreenUI::GetAdvertRewards() const
{
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    if (!mission || !mission->CurrentAttempt) {
        return {};
    }
    // The advert grants the ordinary currencies again at the earned stars, and nothing else.
    return mission->CurrentAttempt->Reward->GetFilteredRewards(StarsCount, false, true);
}

void WinScreenUI::ShowWhatTheAdvertDoubles()
{
    // Walks a copy, so that destroying an icon cannot disturb the list being walked. Clearing
    // first also keeps a repeated call from adding the icons twice.
    for (const auto& icon : std::vector(AdvertCurrencies->GetChildren())) {
        icon->Destroy();
    }
    for (const auto& reward : GetAdvertRewards()) {
        if (reward->IsApplicable()) {
            const Ref<Image> icon = AdvertCurrencyIcon.Instantiate(*AdvertCurrencies);
            icon->GetObject().SetName(reward->GetData().RewardId);
            LoadInto(*icon, reward->GetIcon());
        }
    }
}

void WinScreenUI::AddRewardTile(const Template<RewardItemUIAnimated>& tile,
                                const std::shared_ptr<Missions::IMissionReward>& reward, bool extraReward)
{
    // An inapplicable reward gets neither a tile nor a roll.
    if (!reward->IsApplicable()) {
        return;
    }
    const Ref<RewardItemUIAnimated> shown = tile.Instantiate(extraReward ? *SpawnRootExtraReward : *SpawnRoot);
    // The advert's row repeats amounts already rolled: only the first showing of a reward rolls it.
    if (!extraReward) {
        reward->Randomize();
    }
    // Read after the roll above, so the tile is dressed from the reward as it now stands.
    shown->SetRarity(reward->GetRarity());
    shown->Show(reward, this);
    // The note explains the reward by the stars earned, so it is left off where no stars are
    // shown, and off the advert's repeat row.
    if (!IsPvP && !extraReward && !IsDungeonFloor()) {
        Missions::RewardNote note = Missions::NoteOfTheWin(*reward, StarsCount);
        shown->SetTooltipNote(std::move(note.Key), std::move(note.Values));
    }
    (extraReward ? ExtraRewardTiles : RewardTiles).push_back(shown);
    WinScreenAnimation->AddRewardItem(shown);
    // A tile that comes after the rewards were skipped to their end shows as it ends.
    if (!extraReward && WinScreenAnimation->IsSkipped() && WinScreenAnimation->IsRewardsShowStarted()) {
        shown->SkipAnimation();
    }
}

void WinScreenUI::WatchAd()
{
    // What the advert is reported to pay is what it pays.
    std::vector<Ads::AdWatchedAnalyticParams> entries;
    for (const auto& reward : GetAdvertRewards()) {
        if (reward->IsApplicable()) {
            entries.push_back({"doubling_win", reward->GetData().RewardId, reward->GetData().Count});
        }
    }
    // Hidden before the advert starts, so it cannot be pressed again meanwhile. After a watched
    // advert it stays hidden.
    WatchAdButton->SetActive(false);
    Ads::FyberManager::ShowRewardedAd({*this, &WinScreenUI::OnAdWatched}, std::move(entries));
}

void WinScreenUI::OnAdWatched(bool watched)
{
    // An advert that was broken off grants nothing, and the button returns only if another one is
    // available.
    if (!watched) {
        WatchAdButton->SetActive(Ads::FyberManager::IsRewardedAdAvailable());
        return;
    }
    // The tiles shown stay as they are; only the new row comes in.
    WinScreenAnimation->ClearRewardItems();
    // The animation starts through onDone because the tiles exist only once the template has
    // loaded. The list was cleared just before, so it then holds the advert's tiles alone.
    SpawnRewards(true, {*WinScreenAnimation, &UI::WinScreenAnimation::ShowRewardsAnimation});
    // SpawnRewards activates only the inner row, which stays invisible until this parent is shown.
    RewardLayoutRoot->SetActive(true);
    Missions::MissionManager& missions = Missions::MissionManager::Instance();
    if (const auto mission = missions.CurrentMission; mission && !IsPvP) {
        // Set before KeepDecidedResult, so that the mission handed over already carries the extra
        // reward.
        mission->ExtraReward = true;
        missions.KeepDecidedResult(*mission);
    }
}

void WinScreenUI::GoOn()
{
    // Stops at the first button that takes the press. Going on could let one back press Next and
    // then Claim, if the first brought up the second. If no button is showing, nothing happens.
    for (InvokeButtonOnCombatBackClick* way : GetObject().GetComponentsInChildren<InvokeButtonOnCombatBackClick>()) {
        if (way->PressIfShown()) {
            return;
        }
    }
}

void WinScreenUI::BackToBase()
{
    // For the arena the pointer is null, so no event is sent even if a mission is still current.
    if (const auto& mission = IsPvP ? nullptr : Missions::MissionManager::Instance().CurrentMission) {
        // Sent before the handler runs, so was_completed gives the mission's state before anything
        // the handler does.
        Analytics::DevToDevManager::SendCustomEvent(
            "reward_claim", {{"mission_id", mission->GetId()}, {"was_completed", mission->IsCompleted()}});
    }
    // Copied to a local because the member belongs to the screen destroyed on the next line;
    // nothing after that may touch a member.
    const Callback<> handler = BackToBaseHandler;
    GetObject().Destroy();
    if (handler) {
        handler();
    }
}

} // namespace Qel::UI

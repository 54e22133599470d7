/*
 * Drives the arena's victory panel as a state machine that runs once a frame, and fills the defeat
 * screen in one pass. Animate stores both scores and starts the listener that calls Step. Step
 * waits, fills the bar tier by tier through StartTier, and finishes either in EndFill or, past the
 * last tier, in the score count that ShowFinalRank begins. SkipAnimation goes straight to the end
 * state from the same fields, so Animate must have run first. Either way the panel ends in
 * ShowNextButton, its one way out.
 */
#include "game/arena/pvp/pvp_result_screens.h"

#include "engine/motion/clip_player.h"
#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/frame_time.h"
#include "foundation/numbers.h"
#include "foundation/timer.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_views.h"
#include "game/base/buildings/building_manager.h"
#include "game/combat/managers/combat_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/missions/screens/win_screen_animation.h"
#include "game/missions/screens/win_screen_ui.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/widgets/image_loading.h"

#include <algorithm>

namespace Qel::UI {
namespace {

using Base::PvPArenaBuilding;

int Score()
{
    return LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP);
}

int Requirement(int tier)
{
    return PvPArenaBuilding::GetPointRequirementStatic(tier);
}

// Counts the badge pictures in the settings, not the two slots of RankIcons.
int BadgeCount()
{
    return static_cast<int>(GameSettingsHolder::Instance().GameSettings.PvPRankIcons.Count());
}

} // namespace

void PvPRankView::ShowTier(float points, int requirement) const
{
    RegularRank->SetActive(true);
    FinalRank->SetActive(false);
    // A requirement of 0 or less gives a full bar instead of a division by zero. The bar uses the
    // unrounded points and the text rounds them down: 30.6 of 120 fills 0.255 and reads 30.
    const float share = requirement > 0 ? points / static_cast<float>(requirement) : 1;
    RankBarFillPoints->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
    RankPointsText->ChangeValues(FloorToInt(points), requirement);
}

void PvPRankView::ShowFinal() const
{
    RegularRank->SetActive(false);
    FinalRank->SetActive(true);
}

void PvPRankView::ShowPosition() const
{
    const int position = LeaderboardsManager::Instance().GetPosition(LeaderboardTypes::PvP);
    const bool top = position < PvPArenaBuilding::TopPlayerPosition;
    TopPosition->GetObject().SetActive(top);
    if (top) {
        // Positions count from 0, so the first place is stored as 0 and shown as 1.
        TopPosition->ChangeValues(position + 1);
    }
}

// Win

void PvPWinScreenUI::Animate(int fromPoints, int toPoints)
{
    GetObject().SetActive(true);
    FromPoints = fromPoints;
    ToPoints = toPoints;
    ArenaBuilding = Base::BuildingManager::GetArenaBuilding();
    NextButtonImage->GetObject().SetActive(false);
    for (const RankBadge& badge : RankIcons) {
        // Both slots start hidden; ShowBadge turns one on again when its picture has loaded.
        badge.Rank->GetObject().SetActive(false);
    }
    // Without an arena no listener is started, which is why Step can use ArenaBuilding unchecked.
    if (!ArenaBuilding) {
        ShowNextButton();
        return;
    }
    if (ArenaBuilding->IsMaxRank()) {
        ShowFinalRank();
        return;
    }
    Tier = ArenaBuilding->RankUpCount;
    // The bar stands at the old score during both delays, so the first frame of the fill does not
    // jump.
    Rank.ShowTier(static_cast<float>(PvPArenaBuilding::ConvertFromTruePointsToRankPoints(FromPoints, Tier)),
                  Requirement(Tier));
    Rank.RankTitle->ChangeKey(PvPArenaBuilding::GetRankTitle(Tier));
    Current = Phase::BadgeDelay;
    Elapsed = 0;
    AnimationListener.Dispose();
    AnimationListener = Timer::EveryFrame(*this, [this] { Step(); });
}

// Runs one frame of the current phase. The order is BadgeDelay, StartDelay, then Fill once per
// tier; the top of the ladder goes through FinalBadgeDelay, FinalStartDelay and FinalCount.
// Elapsed serves the waiting phases, while FillTime serves the fill and the count.
void PvPWinScreenUI::Step()
{
    const float frame = Time::Delta();
    Elapsed += frame;
    switch (Current) {
    case Phase::BadgeDelay:
        if (Elapsed > BadgeShowDelay) {
            ShowBadge(ArenaBuilding->RankUpCount, /*rankUp*/ false);
            Current = Phase::StartDelay;
            Elapsed = 0;
        }
        return;
    case Phase::StartDelay:
        if (Elapsed > AnimationStartDelay) {
            Tier = ArenaBuilding->RankUpCount;
            // Shown holds points inside the tier and Total holds the whole score. Fill moves both
            // by the same amount, so Total can be compared with ToPoints whatever the tier.
            Shown = static_cast<float>(PvPArenaBuilding::ConvertFromTruePointsToRankPoints(FromPoints, Tier));
            Cost = static_cast<float>(Requirement(Tier));
            Total = static_cast<float>(FromPoints);
            StartTier();
        }
        return;
    case Phase::Fill:
        if (FillTime <= FullFillDuration) {
            Rank.ShowTier(Shown, TruncateToInt(Cost));
            FillTime += frame;
            // Time decides the points: 0.75 of 1.5 seconds in a tier of 200 gives 100. If Shown
            // was 90, Total grows by 10.
            const float next = FillTime / FullFillDuration * Cost;
            Total += next - Shown;
            Shown = next;
            if (Total > static_cast<float>(ToPoints)) {
                EndFill();
            }
            return;
        }
        // The bar is full: the next tier.
        ++Tier;
        Cost = static_cast<float>(Requirement(Tier));
        if (Tier > PvPArenaBuilding::MaxRankCount - 1) {
            // The player has already watched the bar fill, so the final count follows its badge
            // with no second long wait.
            AnimationStartDelay = 0;
            ShowFinalRank();
            return;
        }
        // Total is not reset here, because it runs on across tiers; Shown starts again with the
        // new bar.
        Shown = 0;
        Rank.RankTitle->ChangeKey(PvPArenaBuilding::GetRankTitle(Tier));
        // A tier with no picture of its own keeps the badge that is already in front.
        if (Tier < BadgeCount()) {
            HideBadge();
            ShowBadge(Tier, /*rankUp*/ true);
        }
        StartTier();
        return;
    case Phase::FinalBadgeDelay:
        if (Elapsed > BadgeShowDelay) {
            ShowTopBadge();
            Current = Phase::FinalStartDelay;
            Elapsed = 0;
        }
        return;
    case Phase::FinalStartDelay:
        if (Elapsed <= AnimationStartDelay) {
            return;
        }
        // Counting starts where the old score stands on the way to the new; a new score of 0 shows at once.
        FillTime = ToPoints > 0 ? FullFillDuration * static_cast<float>(FromPoints) / static_cast<float>(ToPoints)
                                : FullFillDuration + 1;
        // Falling through shows the first number in this same frame.
        Current = Phase::FinalCount;
        [[fallthrough]];
    case Phase::FinalCount:
        if (FillTime <= FullFillDuration) {
            const float share = FillTime / FullFillDuration;
            // The difference is taken in double, so it cannot overflow an int and the scores keep
            // digits that a float would drop.
            const double points = FromPoints + share * (static_cast<double>(ToPoints) - FromPoints);
            Rank.RankPoints->SetText(std::to_string(TruncateToInt(points)));
            FillTime += frame;
            return;
        }
        // The last step seldom lands on the end exactly, so the true score is written once more.
        Rank.RankPoints->SetText(std::to_string(ToPoints));
        AnimationListener.Dispose();
        ShowNextButton();
        return;
    }
}

// Turns Shown into a starting time, so that a partly filled bar goes on from its place: 50 of 200
// starts at 0.375 of 1.5 seconds. A cost of 0 ends the fill here, before the division.
void PvPWinScreenUI::StartTier()
{
    if (Total > static_cast<float>(ToPoints) || Cost <= 0) {
        EndFill();
        return;
    }
    FillTime = Shown / Cost * FullFillDuration;
    Current = Phase::Fill;
}

// Replaces the last fill step, which has run past the target, with the exact points of ToPoints in
// the tier reached.
void PvPWinScreenUI::EndFill()
{
    AnimationListener.Dispose();
    Rank.ShowTier(static_cast<float>(PvPArenaBuilding::ConvertFromTruePointsToRankPoints(ToPoints, Tier)),
                  Requirement(Tier));
    ShowNextButton();
}

void PvPWinScreenUI::ShowFinalView()
{
    Rank.ShowFinal();
    Rank.RankTitle->ChangeKey(PvPArenaBuilding::GetRankTitle(ArenaBuilding ? ArenaBuilding->GetEarnedRank() : 0));
}

// Entered from Animate for a player already at the top, or from Step after the last tier. The
// listener is replaced in both cases, so two never run at once.
void PvPWinScreenUI::ShowFinalRank()
{
    ShowFinalView();
    Rank.RankPoints->SetText(std::to_string(FromPoints));
    Current = Phase::FinalBadgeDelay;
    Elapsed = 0;
    AnimationListener.Dispose();
    AnimationListener = Timer::EveryFrame(*this, [this] { Step(); });
}

void PvPWinScreenUI::ShowTopBadge()
{
    Rank.ShowPosition();
    const bool top =
        LeaderboardsManager::Instance().GetPosition(LeaderboardTypes::PvP) < PvPArenaBuilding::TopPlayerPosition;
    // The last badge is for a place on the board and the one before it for the end of the ladder:
    // with six badges, 5 or 4. The stronger sparks play unless the building already stood at the
    // highest rank.
    ShowBadge(BadgeCount() - (top ? 1 : 2), /*rankUp*/ !ArenaBuilding || !ArenaBuilding->IsMaxRank());
}

// Loads the picture into the front slot and starts the sparks at once; the badge itself appears
// when loading ends. The callback keeps its own copy of the slot, because ActiveBadge may have
// moved on by then, and checks that the image still exists.
void PvPWinScreenUI::ShowBadge(int badge, bool rankUp)
{
    const RankBadge& slot = RankIcons[static_cast<std::size_t>(ActiveBadge)];
    LoadInto(*slot.Rank, PvPRankIconAddress(badge), {*this, [slot] {
                                                         if (!slot.Rank) {
                                                             return;
                                                         }
                                                         slot.Rank->GetObject().SetActive(true);
                                                         slot.Rank->GetObject().SetAsLastSibling();
                                                         slot.Animation->Play(AppearAnimation);
                                                     }});
    const auto& particles = rankUp ? RankUp : RankAppear;
    ActiveParticle = particles.GetOr(badge);
    if (ActiveParticle) {
        ActiveParticle->SetActive(true);
    }
}

// Must come before ShowBadge when a badge is replaced: it sends the old one behind, plays its fade
// and passes the turn to the other slot. Without it the new picture would load over the old one in
// the same slot.
void PvPWinScreenUI::HideBadge()
{
    if (ActiveParticle) {
        ActiveParticle->SetActive(false);
    }
    const RankBadge& slot = RankIcons[static_cast<std::size_t>(ActiveBadge)];
    slot.Rank->GetObject().SetActive(true);
    slot.Rank->GetObject().SetAsFirstSibling();
    slot.Animation->Play(DisappearAnimation);
    ActiveBadge = (ActiveBadge + 1) % static_cast<int>(RankIcons.size());
}

void PvPWinScreenUI::SkipAnimation()
{
    // Stopped first, or the next Step would overwrite the end state.
    AnimationListener.Dispose();
    // The tier claimed holds where the new score stands below it, as it does when the count runs to its end.
    const int tier =
        std::max(ArenaBuilding ? ArenaBuilding->RankUpCount : 0, PvPArenaBuilding::GetRankTierFromPoints(ToPoints));
    if (ArenaBuilding && !ArenaBuilding->IsMaxRank() && tier < PvPArenaBuilding::MaxRankCount) {
        Rank.ShowTier(static_cast<float>(PvPArenaBuilding::ConvertFromTruePointsToRankPoints(ToPoints, tier)),
                      Requirement(tier));
        Rank.RankTitle->ChangeKey(PvPArenaBuilding::GetRankTitle(tier));
        // The stronger sparks are for a tier above the one claimed.
        ShowBadge(tier, /*rankUp*/ tier != ArenaBuilding->RankUpCount);
        ShowNextButton();
        return;
    }
    SkipToMaxRank();
}

void PvPWinScreenUI::SkipToMaxRank()
{
    // Past every tier: the top view as it ends.
    ShowFinalView();
    ShowTopBadge();
    Rank.RankPoints->SetText(std::to_string(ToPoints));
    ShowNextButton();
}

void PvPWinScreenUI::ShowNextButton()
{
    if (SkipAnimationButton) {
        // Nothing is left to skip once the way out is offered.
        SkipAnimationButton->SetActive(false);
    }
    NextButtonImage->GetObject().SetActive(true);
    NextButtonImage->SetAlpha(0);
    // A fade still running from an earlier call would fight with the new one over the alpha.
    NextButtonTween.Kill();
    NextButtonTween = Tweens::Fade(*NextButtonImage, 1, NextButtonFadeInDuration).SetDelay(NextButtonFadeInDelay);
}

void PvPWinScreenUI::PvPNextButtonClicked()
{
    if (!WinScreen) {
        return;
    }
    // Rewards of this season or the last one keep the player here; otherwise the button leaves for
    // the base.
    if (ArenaBuilding && (ArenaBuilding->CanRankUp() || ArenaBuilding->LastSeasonRewardTier > 0)) {
        RegularWinScreenAnimation->ShowRewardsTab();
        return;
    }
    WinScreen->BackToBase();
}

void PvPWinScreenUI::OnDestroyed()
{
    // Both the listener and the tween act on this panel, so they must not outlive it.
    AnimationListener.Dispose();
    NextButtonTween.Kill();
}

// Lose

void PvPLoseScreenUI::Setup(Combat::CombatManager& combatManager)
{
    CombatManager = combatManager;
    // Set before the arena is looked up, so that time runs at normal speed even when there is
    // none.
    Time::SetScale(1);
    const auto arena = Base::BuildingManager::GetArenaBuilding();
    if (!arena) {
        return;
    }
    // The tier chooses between the bar and the final view, while the rank chooses the title and
    // the badge.
    const int tier = arena->GetEarnedTier();
    const int rank = arena->GetEarnedRank();
    Rank.RankTitle->ChangeKey(PvPArenaBuilding::GetRankTitle(rank));
    LoadInto(*RankIcon, PvPRankIconAddress(rank));
    if (tier >= PvPArenaBuilding::MaxRankCount) {
        Rank.ShowFinal();
        Rank.ShowPosition();
        Rank.RankPoints->SetText(std::to_string(Score()));
        return;
    }
    Rank.ShowTier(static_cast<float>(PvPArenaBuilding::ConvertFromTruePointsToRankPoints(Score(), tier)),
                  arena->GetPointRequirement(tier));
}

void PvPLoseScreenUI::BackToBase()
{
    if (CombatManager) {
        CombatManager->TransitionToBase();
    }
    // The screen goes away even when there is no combat manager to leave through.
    GetObject().Destroy();
}

} // namespace Qel::UI

/*
 * Plays the results of a won fight and then its rewards, as a chain of timers in which each stage
 * starts the next. The entrance timer and the load of the hero rows run side by side, and
 * whichever ends last starts the rows, after which the bars fill and the next button appears.
 * ShowRewardsTab begins the second chain, from the slide through the tiles to the bottom bar. A
 * skip clears the pending timers, sets a flag that the later steps read, and calls the end of the
 * current stage directly.
 */
#include "game/missions/screens/win_screen_animation.h"

#include "engine/assets/addressable_loader.h"
#include "engine/motion/clip_player.h"
#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/easing.h"
#include "foundation/frame_time.h"
#include "foundation/timer.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/pvp/pvp_result_screens.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/combat_party.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/rarity_particle.h"

#include <algorithm>

namespace Qel::UI {
namespace {

using CombatTypes = Combat::CombatManagerSpawner::CombatTypes;

// A maximum of zero gives 0 instead of a division by zero, and health above the maximum counts as
// full. For example, 30 of 120 gives 0.25.
float HealthShare(const Hero::BaseHero& hero)
{
    const int most = hero.GetMaxHealth();
    return most > 0 ? std::clamp(hero.GetCurrentHealth() / static_cast<float>(most), 0.f, 1.f) : 0;
}

/// Whose health the results show: the party that fought.
std::shared_ptr<Base::ICombatParty> PartyOfTheFight()
{
    // The choice rests on the spawner's active combat type, so it must still name the fight just
    // won when the rows arrive. The event's party is looked up by the current mission.
    switch (Combat::CombatManagerSpawner::ActiveCombatType()) {
    case CombatTypes::TimedEvent:
        return TimedEvents::TimedEventsManager::Instance().GetEventParty(
            Missions::MissionManager::Instance().CurrentMission);
    case CombatTypes::Dungeon:
        return Base::BuildingManager::GetDungeonBuilding();
    default:
        return Base::BuildingManager::Instance().GetTeamSelectionBuilding();
    }
}

/// The health left and the health there was, over the heroes of a party.
std::pair<float, float> PartyHealth(const Base::ICombatParty& party)
{
    // Empty places in the party are skipped. Health is pooled, not averaged by hero: 50 of 100 and
    // 0 of 300 give {50, 400}, a share of 0.125 rather than 0.25.
    float current = 0;
    float most = 0;
    for (const auto& hero : party.GetParty()) {
        if (hero) {
            current += static_cast<float>(hero->GetCurrentHealth());
            most += static_cast<float>(hero->GetMaxHealth());
        }
    }
    return {current, most};
}

/// An eased share of a routine's time, which stops at its end.
float EasedShare(float elapsed, float duration)
{
    // A duration of zero counts as finished, so the caller gets the end value at once and nothing
    // is divided by zero.
    return Easing::OutQuad(duration > 0 ? std::clamp(elapsed / duration, 0.f, 1.f) : 1);
}

} // namespace

// A hero's row

void WinScreenHero::Init(std::shared_ptr<Hero::BaseHero> hero)
{
    // The parameter is empty after the move, so everything below reads the member. The hero must
    // not be null.
    Hero = std::move(hero);
    Level->SetText(StringFormat::GetLevel(Hero->GetLevel()));
    Rank->SetText(StringFormat::GetLevel(Hero->GetRank()));
    // A share of 1 writes the hero's real health. The text is complete from the start, while the
    // bar begins empty and waits for the filling.
    OverrideHealth(1);
    LoadInto(*Face, Hero->GetFaceAddress());
    const auto& defaults = GameSettingsHolder::Instance().HeroDefaults;
    LoadInto(*Border, defaults.BorderAddresses[Hero->GetRarity()]);
    LoadInto(*Background, defaults.RarityBackgroundMaterials[Hero->GetRarity()]);
    UpdateHealthBar(0);
}

void WinScreenHero::OverrideHealth(float share)
{
    // Only the health left is scaled, and the cast drops the fraction: 75 of 100 at a share of 0.5
    // reads 37 of 100. The hero itself is not changed.
    const auto left = static_cast<int>(static_cast<float>(Hero->GetCurrentHealth()) * share);
    Health->SetText(StringFormat::GetNumber(left) + "/" + StringFormat::GetNumber(Hero->GetMaxHealth()));
}

void WinScreenHero::Animate(float delay)
{
    // The scale is put back here, but the alpha is not, so the fade sets out from whatever the
    // row's group already has.
    GetObject().SetLocalScale(FromScale);
    Tweens::Scale(GetObject(), 1, AnimationDuration).SetDelay(delay);
    Tweens::Fade(*CanvasGroup, 1, AnimationDuration).SetDelay(delay);
}

void WinScreenHero::ShowInstant()
{
    // The tweens go first, or one still running would write over the final scale and alpha on a
    // later frame.
    Tweens::Kill(GetObject());
    Tweens::Kill(*CanvasGroup);
    GetObject().SetLocalScale(1);
    CanvasGroup->SetAlpha(1);
}

void WinScreenHero::UpdateHealthBar(float fill)
{
    FillBar->SetFillAmount(std::clamp(fill, 0.f, 1.f));
}

// A star

void WinScreenStar::Animate()
{
    // Ending earlier routines first keeps two of them from writing the same colour and scale.
    AnimationDisposableActive.Dispose();
    AnimationDisposableGlow.Dispose();
    Glow->SetRarity(GameData::RarityType::Legendary, /*restartOnSet*/ true);

    SceneObject& star = Active->GetObject();
    star.SetActive(true);
    Active->SetColor(Color::White().WithAlpha(0));
    // The star's own scale is where the landing starts. From 2, an eased share of 0.75 gives 2 +
    // (1 - 2) * 0.75 = 1.25.
    const Vec3 from = star.GetLocalScale();
    AnimationDisposableActive = Timer::While(*this, [this, from, elapsed = 0.f]() mutable {
        elapsed += Time::Delta();
        // Until the delay has passed this is negative and the star stays active but transparent.
        // With the default values the routine runs for about 0.35 seconds.
        const float landing = elapsed - StarDelay;
        if (landing < 0) {
            return true;
        }
        const float eased = EasedShare(landing, Duration);
        Active->SetColor(Color::White().WithAlpha(eased));
        Active->GetObject().SetLocalScale(from + (Vec3(1) - from) * eased);
        // The end values are written before this turns false, because the eased share is held at 1
        // once the time is up.
        return landing < Duration;
    });

    SceneObject& glow = Glow->GetObject();
    // The flare does not wait for StarDelay, so it and the sound come slightly ahead of the
    // landing.
    glow.SetActive(true);
    Audio::AudioManager::Instance().PlaySfx(SfxType::StarGain);
    const Vec3 glowFrom = glow.GetLocalScale();
    AnimationDisposableGlow = Timer::While(*this, [this, glowFrom, elapsed = 0.f]() mutable {
        elapsed += Time::Delta();
        const float eased = EasedShare(elapsed, GlowDuration);
        Glow->GetObject().SetLocalScale(glowFrom + (ToScaleGlow - glowFrom) * eased);
        if (elapsed < GlowDuration) {
            return true;
        }
        Glow->GetObject().SetActive(false);
        // The starting scale is restored because the next flare reads it from the object again.
        Glow->GetObject().SetLocalScale(glowFrom);
        return false;
    });
}

void WinScreenStar::ShowInstant()
{
    // Read before the routines are disposed, since afterwards it could no longer tell whether a
    // flare was cut short.
    const bool flaring = AnimationDisposableGlow.IsActive();
    AnimationDisposableActive.Dispose();
    AnimationDisposableGlow.Dispose();
    Active->GetObject().SetActive(true);
    Active->SetColor(Color::White());
    Active->GetObject().SetLocalScale(1);
    if (flaring) {
        Glow->GetObject().SetActive(false);
    }
}

bool WinScreenStar::IsLit() const
{
    // Animate activates the object at once, so a star counts as lit even while it is still
    // transparent.
    return Active->GetObject().IsActive();
}

void WinScreenStar::OnDestroyed()
{
    AnimationDisposableActive.Dispose();
    AnimationDisposableGlow.Dispose();
}

// The screen's stages

void WinScreenAnimation::SetOverridePower(float power)
{
    // A flag of its own is needed because 0 is a valid ratio. Set it before the rows come in, as
    // both their texts and the filling read it.
    OverridePowerSet = true;
    OverridePower = std::clamp(power, 0.f, 1.f);
}

void WinScreenAnimation::StartAnimation(bool showHeroes)
{
    ShowHeroes = showHeroes;
    ResultsTab->SetActive(true);
    AnimationComponent->SetEnabled(true);
    AnimationComponent->Play(IntroClip);
    // The arena path starts neither the timer nor the load, so no rows, filling or next button
    // follow from here.
    if (!showHeroes) {
        for (const Ref<SceneObject>& shown : ObjectsToDisableForDungeon) {
            shown->SetActive(false);
        }
        return;
    }
    Timer::After(AnimationDisposable, InitialAnimationDuration, [this] { OnInitialAnimationDone(); });
    // Not one of the stage's timers: a skip meanwhile shows the rows as they end once they are there.
    HeroesLoadFinished = false;
    // The flag is lowered before the call, so a load that answers at once still leaves it true.
    AddressableLoader::Load<WinScreenHero>({*this, &WinScreenAnimation::OnHeroesLoaded});
}

void WinScreenAnimation::OnHeroesLoaded(Template<WinScreenHero> row)
{
    CombatParty = PartyOfTheFight();
    if (Combat::CombatManagerSpawner::ActiveCombatType() == CombatTypes::Dungeon) {
        for (const Ref<SceneObject>& shown : ObjectsToDisableForDungeon) {
            shown->SetActive(false);
        }
    }
    if (CombatParty) {
        for (const auto& hero : CombatParty->GetParty()) {
            if (hero) {
                const Ref<WinScreenHero> shown = row.Instantiate(*HeroSpawnRoot);
                shown->Init(hero);
                PartyHeroes.push_back(shown);
            }
        }
    }
    // Must be set before the call below, which otherwise only notes that the entrance is done and
    // returns.
    HeroesLoadFinished = true;
    // If neither holds, the entrance timer is still running and will carry on by itself. After a
    // skip that timer is gone, so this is the only way forward.
    if (AnimationSkipped || InitialAnimationDone) {
        OnInitialAnimationDone();
    }
}

void WinScreenAnimation::OnInitialAnimationDone()
{
    // The entrance ended first: leave a note for OnHeroesLoaded, which calls this again.
    if (!HeroesLoadFinished) {
        InitialAnimationDone = true;
        return;
    }
    float delay = 0;
    for (const Ref<WinScreenHero>& row : PartyHeroes) {
        if (AnimationSkipped) {
            row->ShowInstant();
        } else {
            row->Animate(delay);
            delay += DelayPerHeroItem;
        }
        // Init wrote the real health, so the text is replaced whether the row is animated or shown
        // at once.
        if (OverridePowerSet) {
            row->OverrideHealth(OverridePower);
        }
    }
    if (AnimationSkipped) {
        ShowHealthBarsInstant();
        return;
    }
    // The delay has grown by one step for each row: three rows at 0.1 plus the wait of 0.4 start
    // the filling after 0.7 seconds.
    Timer::After(AnimationDisposable, delay + StarFillDelay, [this] { AnimateHealthBars(); });
}

float WinScreenAnimation::HeroFill(const Hero::BaseHero& hero) const
{
    // Scaled by the same ratio as the row's text, so the two agree: 0.8 of health at a ratio of
    // 0.5 fills 0.4.
    return HealthShare(hero) * (OverridePowerSet ? OverridePower : 1);
}

bool WinScreenAnimation::EarnsStars() const
{
    // The dungeon's copies of the heroes fight for its floors, which earn none.
    return !CombatParty || !CombatParty->ClonedHeroParty();
}

void WinScreenAnimation::AnimateHealthBars()
{
    // With nothing to fill, the button comes straight away so that the player can go on. The check
    // also protects the call to back() below.
    if (!CombatParty || StarPositions.empty() || PartyHeroes.empty()) {
        ShowNextButton();
        return;
    }
    const auto [current, most] = PartyHealth(*CombatParty);
    if (most <= 0) {
        ShowNextButton();
        return;
    }
    const float progress = OverridePowerSet ? OverridePower : current / most;
    // Clears the elapsed time and the star and hero reached, which FillStep carries from frame to
    // frame.
    Filling = {};
    Filling.Width = FindStarLevel(progress, StarThresholds, StarPositions).Width;
    // The time is in proportion to the distance, so the bar moves at one speed however far it
    // goes: a width of 0.55 out of 1 takes 0.825 of the 1.5 seconds.
    Filling.Duration = Filling.Width / StarPositions.back() * StarFillDuration;
    Filling.PartyHealth = current;
    Timer::While(AnimationDisposable, [this] {
        if (FillStep(Time::Delta())) {
            return true;
        }
        ShowNextButton();
        return false;
    });
}

bool WinScreenAnimation::FillStep(float frameTime)
{
    Filling.Elapsed += frameTime;
    const float t = Filling.Duration > 0 ? std::min(1.f, Filling.Elapsed / Filling.Duration) : 1;
    const float width = Filling.Width * t;
    FillBar->SetFillAmount(width);
    // A hair's tolerance, so that a bar that stops on a star lights it.
    constexpr float Reach = 1e-4f;
    // A loop, because one long frame can pass several stars. The counter moves on even when no
    // star is lit, as in the dungeon.
    while (Filling.NextStar < std::ssize(StarPositions) && width >= StarPositions[Filling.NextStar] - Reach) {
        if (EarnsStars() && Filling.NextStar < std::ssize(Stars)) {
            Stars[Filling.NextStar]->Animate();
        }
        ++Filling.NextStar;
    }
    // Each hero's bar fills in its turn, for its share of the party's health left.
    while (Filling.Hero < PartyHeroes.size()) {
        WinScreenHero& row = *PartyHeroes[Filling.Hero];
        const float weight = static_cast<float>(row.GetHero()->GetCurrentHealth()) / Filling.PartyHealth;
        // Weights are shares of the health left, so they add up to 1. With 60 and 40 left, the
        // first bar fills while t goes from 0 to 0.6 and the second until 1; at t = 0.3 the first
        // has k = 0.5. A fallen hero has weight 0 and is passed in the same frame. If nobody has
        // health left, 0 / 0 is not greater than 0 either, so k is 1.
        const float k = weight > 0 ? std::min(1.f, (t - Filling.HeroStart) / weight) : 1;
        row.UpdateHealthBar(k * HeroFill(*row.GetHero()));
        if (k < 1) {
            break;
        }
        // The next hero's turn starts where this one's ended, and the loop goes on in case the
        // frame reaches into it.
        Filling.HeroStart += weight;
        ++Filling.Hero;
    }
    return t < 1;
}

void WinScreenAnimation::ShowHealthBarsInstant()
{
    if (!CombatParty || PartyHeroes.empty()) {
        ShowNextButton();
        return;
    }
    // Summed over the rows, which stand for the same heroes as PartyHealth counts, since empty
    // places get no row.
    float current = 0;
    float most = 0;
    for (const Ref<WinScreenHero>& row : PartyHeroes) {
        const Hero::BaseHero& hero = *row->GetHero();
        row->UpdateHealthBar(HeroFill(hero));
        current += static_cast<float>(hero.GetCurrentHealth());
        most += static_cast<float>(hero.GetMaxHealth());
    }
    const float progress = OverridePowerSet ? OverridePower : (most > 0 ? current / most : 0);
    const StarLevel level = FindStarLevel(progress, StarThresholds, StarPositions);
    if (EarnsStars()) {
        // Index is the last star to light, so the comparison includes it. Stars caught in the
        // middle of their landing are brought to their end here too.
        for (int star = 0; star <= level.Index && star < std::ssize(Stars); ++star) {
            Stars[star]->ShowInstant();
        }
    }
    FillBar->SetFillAmount(level.Width);
    ShowNextButton();
}

WinScreenAnimation::StarLevel WinScreenAnimation::FindStarLevel(float p, const std::vector<float>& thresholds,
                                                                const std::vector<float>& positions)
{
    if (thresholds.empty() || positions.empty()) {
        return {};
    }
    const int last = static_cast<int>(thresholds.size()) - 1;
    int index = 0;
    bool found = false;
    // Searched from the top, so the highest threshold reached wins. Below the first one the index
    // stays 0, which still gives the first star and its position.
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
    // Between two stars the width is interpolated. With thresholds 0.2, 0.5, 0.9 and positions
    // 0.1, 0.55, 1, a progress of 0.7 gives 0.55 + 0.45 * 0.2 / 0.4 = 0.775. The check on upper
    // keeps equal thresholds from dividing by zero, and max keeps a progress below the first from
    // pulling the bar back.
    if (index < last && stars + 1 < std::ssize(positions) && upper > lower) {
        width += std::max(0.f, (positions[stars + 1] - positions[stars]) * (p - lower) / (upper - lower));
    }
    return {stars, width};
}

int WinScreenAnimation::GetLitStarCount() const
{
    return static_cast<int>(std::ranges::count_if(Stars, [](const Ref<WinScreenStar>& star) { return star->IsLit(); }));
}

void WinScreenAnimation::ShowNextButton()
{
    AnimationSkipButton->SetActive(false);
    NextButton->GetObject().SetActive(true);
    // The next button and the bottom bar share this tween, so the old fade is ended before the
    // handle is used again.
    FadeTween.Kill();
    if (AnimationSkipped) {
        NextButton->SetAlpha(1);
        return;
    }
    NextButton->SetAlpha(0);
    FadeTween = Tweens::Fade(*NextButton, 1, BottomBarFadeInDuration).SetDelay(NextButtonFadeInDelay);
}

void WinScreenAnimation::ShowRewardsTab()
{
    // Keeps a second tap from sending the event again and restarting the slide.
    if (RewardsShowStarted) {
        return;
    }
    // The arena's results name no mission, whatever was fought last.
    if (const auto& mission = ShowHeroes ? Missions::MissionManager::Instance().CurrentMission : nullptr) {
        Analytics::DevToDevManager::SendCustomEvent(
            "victory_close", {{"mission_id", mission->GetId()}, {"was_completed", mission->IsCompleted()}});
    }
    RewardsShowStarted = true;
    AnimationSkipButton->SetActive(true);
    RewardsTab->SetActive(true);
    // Besides hiding the tiles, this tells SkipAnimation that the slide has not finished yet.
    Rewards->SetActive(false);
    Fade->SetActive(false);
    NextButton->BlocksPointer = false;
    SceneObject& results = ResultsCanvasGroup->GetObject();
    // Both tweens are kept in fields so that a skip can complete them.
    ResultsFade = Tweens::Fade(*ResultsCanvasGroup, 0, TransitionDuration);
    // Only x is animated; y and z are read afresh on each write and stay as they are.
    ResultsSlide = Tweens::To<float>(
        results, [&results] { return results.GetLocalPosition().x; },
        [&results](float x) {
            Vec3 at = results.GetLocalPosition();
            at.x = x;
            results.SetLocalPosition(at);
        },
        TransitionPosition, TransitionDuration);
    Timer::After(AnimationDisposable, TransitionDuration, [this] { OnTransitionDone(); });
}

void WinScreenAnimation::OnTransitionDone()
{
    ResultsTab->SetActive(false);
    // The tiles' parent is shown before their appearance starts.
    Rewards->SetActive(true);
    const float tilesTime = StartRewardItemsAnimation();
    RewardsTextCanvasGroup->SetAlpha(0);
    RewardsTextFade = Tweens::Fade(*RewardsTextCanvasGroup, 1, RewardsTextFadeInDuration);
    Timer::After(AnimationDisposable, tilesTime, [this] { ShowBottomBar(); });
}

float WinScreenAnimation::StartRewardItemsAnimation()
{
    float delay = 0;
    for (const Ref<RewardItemUIAnimated>& tile : RewardItems) {
        if (tile) {
            tile->Animate(delay);
        }
        // An empty entry still takes its turn. Three entries at 0.2 start at 0, 0.2 and 0.4, and
        // the result is 0.6 + 0.2 = 0.8 seconds.
        delay += DelayBetweenRewards;
    }
    return delay + DelayBetweenRewardsAndBottomBar;
}

void WinScreenAnimation::ShowBottomBar()
{
    AnimationSkipButton->SetActive(false);
    Bottom->GetObject().SetActive(true);
    FadeTween.Kill();
    // The flag is not reset between stages, so a skip of the results also makes the bottom bar
    // appear without a fade.
    if (AnimationSkipped) {
        Bottom->SetAlpha(1);
        return;
    }
    Bottom->SetAlpha(0);
    FadeTween = Tweens::Fade(*Bottom, 1, BottomBarFadeInDuration);
}

void WinScreenAnimation::SkipAnimation()
{
    AnimationSkipButton->SetActive(false);
    AnimationSkipped = true;
    // Ends the pending timers and the filling first, so that none of them fires after the end
    // state has been set.
    AnimationDisposable.Clear();
    if (RewardsShowStarted) {
        // The slide is still under way: finish it and run its follow-up now, so that the tiles
        // have started before they are skipped below.
        if (!Rewards->IsActive()) {
            ResultsFade.Complete();
            ResultsSlide.Complete();
            OnTransitionDone();
            // Its wait for the bottom bar is the skip's to cut short.
            AnimationDisposable.Clear();
        }
        RewardsTextFade.Complete();
        for (const Ref<RewardItemUIAnimated>& tile : RewardItems) {
            if (tile) {
                tile->SkipAnimation();
            }
        }
        ShowBottomBar();
        return;
    }
    if (PvPWinUI->GetObject().IsActive()) {
        PvPWinUI->SkipAnimation();
    }
    AnimationComponent->JumpToEnd();
    // If the rows are still loading, OnHeroesLoaded finishes the job when they arrive, because the
    // skip flag is already set.
    if (HeroesLoadFinished && ShowHeroes) {
        OnInitialAnimationDone();
    }
}

void WinScreenAnimation::OnDestroyed()
{
    AnimationDisposable.Dispose();
    FadeTween.Kill();
}

} // namespace Qel::UI

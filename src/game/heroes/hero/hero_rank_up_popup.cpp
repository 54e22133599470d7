/*
 * Plays the reveal of a hero's new rank and lets the player cut it short. Init fills the earlier
 * stars at once, starts the newest one and plays the panel's clip. That star waits out a delay,
 * then fades in while shrinking to its normal size. SkipAnimation brings clip and star to their
 * end state from wherever they are.
 */
#include "game/heroes/hero/hero_rank_up_popup.h"

#include "engine/motion/clip_player.h"
#include "engine/motion/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/timer.h"
#include "game/core/localization/localized_text.h"
#include "game/ui/layout/rect_transform_extensions.h"

namespace Qel::UI {

void HeroRankUpStar::SetFilled()
{
    FilledStar->GetObject().SetActive(true);
}

void HeroRankUpStar::Animate(float delay)
{
    // Active but fully transparent during the delay. The normal scale is noted now, before Fill
    // enlarges the star.
    SceneObject& star = FilledStar->GetObject();
    RestScale = star.GetLocalScale();
    star.SetActive(true);
    FilledStar->SetColor(Color{1, 1, 1, 0});
    DelayDisposable = Timer::After(*this, delay, [this] { Fill(); });
}

void HeroRankUpStar::Fill()
{
    SceneObject& star = FilledStar->GetObject();
    // The active burst also tells SkipAnimation that the filling has begun.
    Particle->SetActive(true);
    Tweens::Fade(*FilledStar, 1, AnimationDuration);
    star.SetLocalScale(RestScale * FromScale);
    Tweens::Scale(star, RestScale, AnimationDuration);
}

void HeroRankUpStar::SkipAnimation()
{
    if (!GetObject().IsActive()) {
        return;
    }
    if (Particle->IsActive()) {
        Tweens::Complete(*FilledStar);
        Tweens::Complete(FilledStar->GetObject());
        return;
    }
    if (!DelayDisposable.IsActive()) {
        return;
    }
    // Still waiting: the star is shown at once, without its burst. Its scale was never touched.
    DelayDisposable.Dispose();
    FilledStar->SetColor(Color::White());
}

void HeroRankUpPopup::Init(int newStar, int newLevelCap)
{
    RectTransformExtensions::FillParent(GetObject().RequireComponent<RectTransform>());
    // With `newStar` 3, stars 0 and 1 are filled, star 2 is animated, and the later ones stay as
    // they were.
    for (int index = 0; index < static_cast<int>(Stars.size()); ++index) {
        if (index < newStar - 1) {
            Stars[static_cast<std::size_t>(index)]->SetFilled();
        } else if (index == newStar - 1) {
            Stars[static_cast<std::size_t>(index)]->Animate(StarAnimationDelay);
            break;
        }
    }
    Description->ChangeValues(std::to_string(newLevelCap));
    AnimationComponent->Play(RevealClip);
}

void HeroRankUpPopup::SkipAnimation()
{
    AnimationComponent->JumpToEnd();
    for (const Ref<HeroRankUpStar>& star : Stars) {
        star->SkipAnimation();
    }
}

void HeroRankUpPopup::Close()
{
    GetObject().Destroy();
}

} // namespace Qel::UI

/*
 * Changes an image from a timer in one component and from the fixed update in the other, each
 * keeping its own small state between ticks.
 */
#include "game/ui/animations/image_animators.h"

#include "engine/ui/image.h"
#include "foundation/timer.h"

namespace Qel::UI {

void AnimateImageSpritesChange::OnCreated()
{
    TargetImage = GetComponent<Image>();
    // A single sprite needs no timer, and with an empty list `at` would throw on the first tick.
    if (SpritesToAnimate.size() > 1) {
        Timer::Every(*this, TimeBetweenSpritesChange, &AnimateImageSpritesChange::ShowNextSprite);
    }
}

void AnimateImageSpritesChange::ShowNextSprite()
{
    // With three sprites the index runs 1, 2, 0, 1.
    CurrentIndex = CurrentIndex + 1 < SpritesToAnimate.size() ? CurrentIndex + 1 : 0;
    TargetImage->SetSprite(SpritesToAnimate.at(CurrentIndex));
}

void AnimateRawImageUV::OnCreated()
{
    // Keeps the rectangle's size, as later updates replace X and Y alone.
    UvRect = TargetImage->GetUvRect();
}

void AnimateRawImageUV::FixedUpdate()
{
    UvRect.X = static_cast<float>(Time::Elapsed() * OffsetSpeed.x);
    UvRect.Y = static_cast<float>(Time::Elapsed() * OffsetSpeed.y);
    TargetImage->SetUvRect(UvRect);
}

} // namespace Qel::UI

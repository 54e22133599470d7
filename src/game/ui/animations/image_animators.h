// Two ways to keep an image moving that need no tween.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

#include <vector>

namespace Qel {
class Image;
}

namespace Qel::UI {

/// Leafs through sprites on the image of its own object, for as long as it exists.
class AnimateImageSpritesChange : public Component {
public:
    std::vector<Sprite> SpritesToAnimate;
    float TimeBetweenSpritesChange = 0.1f;

    void OnCreated() override;

private:
    void ShowNextSprite();

    Ref<Image> TargetImage;
    std::size_t CurrentIndex = 0;
};

/// Scrolls a repeating picture. The offset follows the game's time, so that all copies move as one.
class AnimateRawImageUV : public Component {
public:
    Ref<Image> TargetImage;
    /// In picture sizes a second.
    Vec2 OffsetSpeed{0, 0};

    void OnCreated() override;
    void FixedUpdate() override;

private:
    Rect UvRect;
};

} // namespace Qel::UI

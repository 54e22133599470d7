// The player's plate on the base's top bar: avatar, name, level and the progress to the next level. A tap opens the
// player's own profile.
#pragma once

#include "engine/scene/node.h"

namespace Qel {
class Image;
class Text;
} // namespace Qel

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class PlayerLevelDisplayUI : public Component {
public:
    /// One value, the level as the player counts it.
    Ref<Localization::LocalizedText> Level;
    Ref<Image> ProgressFill;
    /// The numbers over the bar.
    Ref<Localization::LocalizedText> Progress;
    Ref<Text> Name;
    Ref<Image> Portrait;
    Ref<Image> Frame;
    Ref<Image> FrameBackground;

    void Start() override;

    void UpdateLevel();
    void UpdateAvatarDisplay();
    void OpenPlayerProfile();
};

Node BuildTemplate(PlayerLevelDisplayUI& display);

} // namespace Qel::UI

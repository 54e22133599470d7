// The boss's entrance at the start of its wave: its name and its pose sweep in over the fight, then the fight goes on.
#pragma once

#include "engine/ui/ui_component.h"

namespace Qel {
class ClipPlayer;
class Image;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::GameData {
struct EnemyData;
}

namespace Qel::UI {

class BossIntroUI : public UiComponent {
public:
    static constexpr std::string_view Address = "UI/Combat/BossIntroUI";
    /// In seconds, from the sweep in to the end.
    static constexpr float IntroLength = 2.4f;

    Ref<Image> EnemySprite;
    Ref<Localization::LocalizedText> EnemyTitle;
    Ref<ClipPlayer> IntroAnimation;

    void Show(const GameData::EnemyData& enemyData, Callback<> onIntroFinished);
    /// The clip's last cue.
    void OnAnimationFinished();

private:
    Callback<> introFinishedAction;
};

Node BuildTemplate(BossIntroUI& intro);

} // namespace Qel::UI

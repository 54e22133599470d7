// The card that pops up over another player's row: their name and level, and the ways to befriend them, part with
// them or see their profile. The friends list and the leaderboards show it.
#pragma once

#include "game/ui/popups/generic_two_button_popup_settings.h"
#include "game/ui/widgets/tooltips.h"

#include <memory>

namespace Qel {
class RectTransform;
class Text;
} // namespace Qel

namespace Qel::Player {
class PlayerProfile;
}

namespace Qel::Social {

class FriendData;

class FriendTooltipUI : public UI::TooltipBaseUI {
public:
    Ref<RectTransform> TooltipRect;
    Ref<SceneObject> AddButton;
    Ref<SceneObject> RemoveButton;
    /// Never shown.
    Ref<SceneObject> BlockButton;
    Ref<Text> NameText;
    Ref<Localization::LocalizedText> LevelText;
    UI::GenericTwoButtonPopupSettings RemoveConfirmSettings;
    Ref<SceneObject> Target;
    std::shared_ptr<FriendData> Friend;
    bool IsHiding = false;

    /// Does nothing for the player it shows already.
    void Show(std::shared_ptr<FriendData> friendData, SceneObject& target, bool useUnscaledTime, bool modifyPosition);
    void Hide(bool instant = false, bool useUnscaledTime = false) override;

    void ShowProfile();
    void AddFriend();
    void RemoveFriend();
    void Block() {}

    /// A press or a release outside the card and its row hides it.
    void Update() override;

protected:
    void OnHideComplete() override;

private:
    void ShowProfileLine(const Player::PlayerProfile& profile);
    void ShowButtons();
};

Node BuildTemplate(FriendTooltipUI& tooltip);

} // namespace Qel::Social

// What a mission holds before a party is chosen for it: its stars, rewards, enemies and what must not happen.
#pragma once

#include "foundation/bus.h"
#include "game/combat/ui/character_icon.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/popups/popup_init.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <vector>

namespace Qel {
class Text;
}
namespace Qel::Base {
class ICombatParty;
}
namespace Qel::Missions {
class Chapter;
class Mission;
} // namespace Qel::Missions

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class IMissionWidget;
class RewardItemUISmall;
class StarWidget;
class GenericButton;

/// The portrait of an enemy, or of the hero the mission must not lose.
class MissionBriefingCharacterDisplay : public CharacterIcon {
public:
    Ref<SceneObject> BossIcon;
    Ref<SceneObject> Amount;
    Ref<Qel::Text> AmountText;

    void Initialize(std::shared_ptr<Combat::ICombatant> character, int amount, bool hideRank);
    void HandleClick();
};

class MissionBriefing : public BasePopupUI, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/Popups/MissionBriefing";

    Ref<Localization::LocalizedText> Title;
    Ref<StarWidget> StarWidgetRef;
    Ref<GenericButton> StartMissionButton;
    Ref<GenericButton> WinMissionButton;
    Ref<Qel::Text> WinMissionCost;
    Ref<SceneObject> AutoWinButton;
    Ref<SceneObject> BossDisplayParent;
    Ref<MissionBriefingCharacterDisplay> BossDisplay;
    Ref<SceneObject> EnemyDisplayRoot;
    Ref<Qel::Text> EnemyPowerLabel;
    Ref<SceneObject> RewardDisplayRoot;
    Ref<SceneObject> LoseConditionRoot;
    Ref<Localization::LocalizedText> LoseConditionText;
    Ref<MissionBriefingCharacterDisplay> LoseConditionCharacter;

    /// Re-initialises the briefing on top, or opens one over the map.
    static void ShowMissionBriefing(PopupInit<MissionBriefing> onPopupOpen);

    void Initialize(std::shared_ptr<Missions::Mission> mission, std::shared_ptr<Missions::Chapter> chapter,
                    std::shared_ptr<Base::ICombatParty> combatParty, IMissionWidget* missionWidget);
    void HandleStartMissionClick();
    void HandleAutoWinMissionClick();

    void Show() override;
    bool Hide(bool forceClose) override;
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;

    bool IsStartMissionButtonInteractable() const;
    bool IsAutoWinButtonInteractableByStarCondition() const;
    const std::shared_ptr<Missions::Mission>& GetMission() const { return MissionRef; }
    IMissionWidget* GetSelectedWidget() const { return SelectedMissionWidget; }
    int GetShownRewardCount() const;
    int GetShownEnemyCount() const;

private:
    void ShowRewards();
    void ShowEnemies();
    void ShowLoseCondition();
    void Subscribe();
    void RefreshState();

    std::shared_ptr<Missions::Chapter> ChapterRef;
    std::shared_ptr<Missions::Mission> MissionRef;
    std::shared_ptr<Base::ICombatParty> CombatParty;
    int ActiveTeamSize = 0;
    int TeamPower = 0;
    IMissionWidget* SelectedMissionWidget = nullptr;
    Subscription FoodUpdateListener;
    Subscription MissionUpdateListener;
    bool IsInited = false;
    bool IsClosing = false;
    Ref<SceneObject> HeroReward;
    std::vector<Ref<RewardItemUISmall>> SpawnedRewards;
    std::vector<Ref<MissionBriefingCharacterDisplay>> SpawnedEnemies;
};

Node BuildTemplate(MissionBriefingCharacterDisplay& portrait);
Node BuildTemplate(MissionBriefing& popup);

} // namespace Qel::UI

// What a mission holds before a party is chosen for it: its stars, rewards, enemies and what must not happen.
#pragma once

#include "engine/scene/template.h"
#include "foundation/bus.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/combat/ui/character_icon.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/popups/popup_init.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <optional>
#include <vector>

namespace Qel {
class Image;
class Text;
} // namespace Qel
namespace Qel::Base {
class DungeonBuilding;
class ICombatParty;
} // namespace Qel::Base
namespace Qel::Missions {
class Chapter;
class IMissionReward;
class Mission;
} // namespace Qel::Missions

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::Combat {
class BaseEnemy;
}

namespace Qel::UI {

class ErrorAnimatedTooltip;
class IMissionWidget;
class RewardItemUISmall;
class StarWidget;
class GenericButton;
class HorizontalScrollViewSideMarker;
class LockableUIItem;

/// The portrait of an enemy, or of the hero the mission must not lose.
class MissionBriefingCharacterDisplay : public CharacterIcon {
public:
    static constexpr std::string_view Address = "UI/MissionBriefingCharacterDisplay";

    Ref<SceneObject> BossIcon;
    /// The badge of how many of the enemy the mission holds, on the ground of its rarity.
    Ref<Image> Amount;
    Ref<Qel::Text> AmountText;
    Ref<SceneObject> HealthBar;
    Ref<Image> HealthBarFill;

    void Initialize(std::shared_ptr<Combat::ICombatant> character, int amount, bool hideRank);
    /// The health that a fight on the floor would start from.
    void ShowCharacterHealthBar();
    void HandleClick();
};

class MissionBriefing : public BasePopupUI, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/Popups/MissionBriefing";

    Ref<Localization::LocalizedText> Title;
    Ref<StarWidget> starWidget;
    Ref<GenericButton> startMissionButton;
    Ref<GenericButton> winMissionButton;
    /// The auto-win's price in gems.
    Ref<Qel::Text> winMissionButtonText;
    /// Both locked while the gems fall short.
    Ref<LockableUIItem> winMissionButtonColorSwitcher;
    Ref<LockableUIItem> winMissionButtonTextmaterialSwitcher;
    Ref<SceneObject> AutoWinButton;
    /// Says, over an auto-win tapped while it cannot be used, why: the mission has yet to be won with three stars.
    Ref<ErrorAnimatedTooltip> AutoWinRefusal;
    std::string AutoWinNeedsThreeStarsKey;
    Ref<SceneObject> BossDisplayParent;
    Ref<MissionBriefingCharacterDisplay> BossDisplay;
    Ref<SceneObject> enemyDisplayRoot;
    Ref<HorizontalScrollViewSideMarker> enemiesScrollMarkerController;
    Ref<Qel::Text> enemyPowerLabel;
    Ref<SceneObject> rewardDisplayRoot;
    /// The word between two of the ordinary sets in the rewards' row, since a win pays only one of them.
    Template<SceneObject> OrdinarySetsApart;
    Ref<HorizontalScrollViewSideMarker> rewardsScrollMarkerController;
    Ref<SceneObject> LoseConditionRoot;
    Ref<Localization::LocalizedText> LoseConditionText;
    Ref<MissionBriefingCharacterDisplay> LoseConditionCharacter;
    /// Says under a start that cannot be pressed why: a floor already cleared, or, by its own key, a mission or floor
    /// not reached yet.
    Ref<Localization::LocalizedText> LockedText;
    std::string LockedTextKey;

    /// Re-initialises the briefing on top, or opens one over the map.
    static void ShowMissionBriefing(PopupInit<MissionBriefing> onPopupOpen);

    void Initialize(std::shared_ptr<Missions::Mission> mission, std::shared_ptr<Missions::Chapter> chapter,
                    std::shared_ptr<Base::ICombatParty> combatParty, Ref<IMissionWidget> missionWidget);
    /// A floor of the dungeon run, `missionIndex` counted from 0 through every pass. Its rewards grow with the pass
    /// until the briefing closes or shows another floor, unless the floor's fight begins.
    void Initialize(std::shared_ptr<Missions::Mission> mission, std::shared_ptr<Base::ICombatParty> combatParty,
                    std::shared_ptr<Base::DungeonBuilding> dungeonBuilding, int missionIndex,
                    Ref<IMissionWidget> missionWidget);
    void HandleStartMissionClick();
    void HandleAutoWinMissionClick();

    void Init() override;
    void Show() override;
    bool Hide(bool forceClose) override;
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;

    bool IsStartMissionButtonInteractable() const;
    bool IsAutoWinButtonInteractableByStarCondition() const;
    const std::shared_ptr<Missions::Mission>& GetMission() const { return MissionRef; }
    int GetShownRewardCount() const;
    int GetShownEnemyCount() const;

private:
    void ShowRewards();
    void ShowDungeonRewards();
    /// A tile for each reward that can be granted, reusing the tiles of the last time; the rest are hidden.
    void ShowRewardTiles(const std::vector<std::shared_ptr<Missions::IMissionReward>>& rewards);
    void ShowEnemies();
    void ShowDungeonEnemies(int laps, const std::optional<Base::DungeonBuilding::SavedCombatState>& state);
    void ShowEnemyRow(const std::vector<std::shared_ptr<Combat::BaseEnemy>>& enemies, bool withHealthBars);
    void SelectWidget(Ref<IMissionWidget> missionWidget);
    /// Takes off the pass's raise of the floor's rewards, which other missions' rows may share.
    void UndoRewardScaling();
    /// On a floor of a run that has not cloned its heroes yet, the run's start popup comes first.
    void OpenPartySelection();
    void OpenPartyPopup();
    void ShowLoseCondition();
    void Subscribe();
    void RefreshState();
    void SayWhyTheAutoWinIsRefused();

    std::shared_ptr<Missions::Chapter> ChapterRef;
    std::shared_ptr<Missions::Mission> MissionRef;
    std::shared_ptr<Base::ICombatParty> CombatParty;
    std::shared_ptr<Base::DungeonBuilding> DungeonBuilding;
    int DungeonMissionIndex = 0;
    std::shared_ptr<Missions::Mission> ScaledMission;
    /// A dungeon floor's foes as this attempt has them, which the party screen shows too.
    int DungeonEnemyPower = 0;
    int activeTeamSize = 0;
    int TeamPower = 0;
    /// Its map may go while the briefing stays open, as when another chapter is picked.
    Ref<IMissionWidget> selectedMissionWidget;
    Subscription FoodUpdateListener;
    Subscription MissionUpdateListener;
    Subscription AutoWinRefusedListener;
    bool isInited = false;
    bool isClosing = false;
    Ref<SceneObject> HeroReward;
    std::vector<Ref<RewardItemUISmall>> SpawnedRewards;
    std::vector<Ref<SceneObject>> SpawnedSetsApart;
    std::vector<Ref<MissionBriefingCharacterDisplay>> SpawnedEnemies;
};

Node BuildTemplate(MissionBriefingCharacterDisplay& portrait);
Node BuildTemplate(MissionBriefing& popup);

} // namespace Qel::UI

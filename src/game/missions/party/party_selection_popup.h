// Lets the player choose the heroes of a party, and start the fight that it is for.
#pragma once

#include "foundation/serializable_dictionary.h"
#include "game/base/buildings/party_availability_state.h"
#include "game/gamedata/enums/chapter_type.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/error_animated_tooltip.h"

#include <memory>
#include <optional>
#include <vector>

namespace Qel::Base {
class DungeonBuilding;
class ICombatParty;
} // namespace Qel::Base
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Missions {
class Mission;
}
namespace Qel::PvP {
class PvPPlayer;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class Image;
class PushButton;
class Text;
} // namespace Qel

namespace Qel::UI {

class GenericButton;
class HeroFiltersSelectionUI;
class HeroTabsController;
class LockableUIItem;
class TeamSlotUI;

/// Says why the party cannot start, and shakes the slots at fault.
class CantStartFightError : public ErrorAnimatedTooltip {
public:
    using ErrorTextsDictionary = SerializableDictionary<Base::PartyAvailabilityState, std::string>;

    Ref<SceneObject> Root;
    Vec3 MissionErrorPos;
    Vec3 PvPErrorPos;
    Vec3 DungeonErrorPos;
    std::vector<Ref<TeamSlotUI>> TeamSlots;
    ErrorTextsDictionary ErrorTexts;

    void SetChapterType(GameData::ChapterType type);
    void ShowError(const Base::ICombatParty& combatParty);
};

class PartySelectionPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/PartySelectPopup";

    Ref<HeroTabsController> TabsController;
    std::vector<Ref<TeamSlotUI>> TeamSlots;
    Ref<Text> TeamPower;
    Ref<Text> EnemyPower;
    Ref<SceneObject> EnemyPowerParent;
    Ref<SceneObject> MissionRoot;
    Ref<Text> MissionCost;
    Ref<CantStartFightError> StartError;
    Ref<GenericButton> StartFightButton;
    /// Both locked while the food falls short.
    Ref<LockableUIItem> CurrencyBasedButtonTextColorSwitcher;
    Ref<LockableUIItem> CurrencyBasedButtonTextMaterialSwitcher;
    Ref<HeroFiltersSelectionUI> FiltersSelection;
    Ref<Image> Background;
    std::string MissionBackgroundAddress;
    std::string DungeonBackgroundAddress;
    std::string ArenaBackgroundAddress;
    /// The dungeon's one heal a floor, shown while it is on offer.
    Ref<SceneObject> HealLock;
    Ref<Localization::LocalizedText> HealAmount;
    Ref<Text> HealCost;
    Ref<Localization::LocalizedText> AdSkipText;
    Ref<GenericButton> HardHealButton;
    Ref<GenericButton> AdHealButton;

    std::shared_ptr<Base::ICombatParty> CombatParty;
    std::shared_ptr<Missions::Mission> Mission;
    /// The arena's opponent, or null.
    std::shared_ptr<PvP::PvPPlayer> PvPPlayer;
    Ref<GenericButton> PvPStartFight;
    Ref<SceneObject> PvPSetDefense;
    std::shared_ptr<Base::DungeonBuilding> DungeonBuilding;
    /// The briefing that opened this popup, which closing it goes back to.
    Ref<BasePopupUI> MissionBriefOpenedOnClose;
    bool ClearOnClose = true;

    void Init() override;
    void Show() override;

    /// For the opener's init function.
    void Setup(std::shared_ptr<Base::ICombatParty> combatParty, bool clearOnClose);
    /// With `enemyPower`, the foes' power as their briefing showed it where it is not the mission's own: a floor of the
    /// dungeon run, whose foes are rolled for the attempt, stronger with each lap, and hurt from a lost fight.
    void SetMission(std::shared_ptr<Missions::Mission> mission, std::optional<int> enemyPower = std::nullopt);
    /// The arena: against that opponent, whose team has that power, or the defence's editor for none.
    void InitializeForPvP(std::shared_ptr<PvP::PvPPlayer> player, int opponentPower);
    /// For a floor of the dungeon run, whose party is the building's.
    void InitializeDungeon(std::shared_ptr<Base::DungeonBuilding> building);
    void HandleHealClick();
    void HandleAdHeal();

    /// Lays out the slots, the power and the background.
    void Setup();
    void UpdateMissionButtonState();

    void StartFight();
    void StartPvPFight();
    void OnStartFightDisabledClicked();
    void ClearTeam();
    /// Explains the party's class synergies, over this popup.
    void OpenHeroSynergies();
    void CloseAll();
    void StartMission();
    void OpenMissionBrief();

    /// The heroes of the list, in the order shown.
    std::vector<std::shared_ptr<Hero::BaseHero>> GetDisplayedHeroesInSelection() const;
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;
    /// A fight greyed while a hero of the party is away healing or training, which the card shows with the time left,
    /// waits for that time to pass. A hero healed or trained waits for the tap on Ready, which no time brings; an
    /// empty party, or the watchtower's own screen with no fight, gives no such reason either.
    std::function<bool()> GetTutorialWait(std::string_view stepID) override;

private:
    void OnPartyEdited();
    void UpdateHealButton();
    void OnHealed();

    Subscription PartyChangedListener;
    Subscription DisabledStartListener;
    Subscription HealCurrencyListener;
};

Node BuildTemplate(PartySelectionPopup& popup);

} // namespace Qel::UI

// The arena's main screen: the opponents to attack, the battles left and the cooldown with its skips, the rank, the
// defence team's power, and the defence log, the leaderboard and the rules.
#pragma once

#include "engine/scene/template.h"
#include "game/ui/popups/base_popup_ui.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Qel {
class Image;
class Text;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::PvP {
class PvPPlayer;
}
namespace Qel::Base {
class PvPArenaBuilding;
}

namespace Qel::Events {
struct PvPRestarted;
struct LeaderboardPlayerPositionUpdated;
} // namespace Qel::Events

namespace Qel::UI {

class GenericButton;
class PvPLogItemUI;
class PvPOpponentUI;
class WinScreenUI;

class PvPPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/PvPPopup";
    /// In seconds.
    static constexpr double TimeUpdateInterval = 0.5;

    Ref<SceneObject> LogPanel;
    Ref<SceneObject> PvpLogItemSpawnRoot;
    /// One row of the defence log.
    Template<PvPLogItemUI> PvpLogItemTemplate;
    std::vector<Ref<PvPOpponentUI>> PvPOpponents;
    Ref<Localization::LocalizedText> BattlesCompleted;
    Ref<Localization::LocalizedText> NextBattleInTime;
    Ref<Text> BattleTimeSkipCost;
    Ref<Localization::LocalizedText> AdSkipText;
    Ref<GenericButton> CurrencySkipButton;
    Ref<GenericButton> AdSkipButton;
    Ref<SceneObject> BattleOnCooldownArea;
    Ref<Localization::LocalizedText> RankPointsText;
    Ref<Image> RankBarFillPoints;
    Ref<Localization::LocalizedText> DefensivePower;
    Ref<SceneObject> RefreshIcon;
    Ref<SceneObject> OpponentsPanel;
    Ref<SceneObject> NoOpponentsPanel;
    Ref<Localization::LocalizedText> RefreshTime;
    Ref<SceneObject> RefreshButton;
    Ref<SceneObject> MainUI;
    Ref<SceneObject> DefenseLogEmpty;
    Ref<SceneObject> DefenseLogNotification;
    Ref<Localization::LocalizedText> RankTitle;
    Ref<Image> RankIcon;
    Ref<Localization::LocalizedText> TopPosition;
    Ref<Text> RankPoints;
    Ref<SceneObject> RegularRankArea;
    Ref<SceneObject> FinalRankArea;

    void Init() override;
    void Show() override;
    /// Closes the defence log first.
    bool Hide(bool forceClose) override;
    void OnDestroyed() override;

    void RefreshOponents();
    void UseAdSkip();
    void UseHardSkip();
    void ShowLeaderboards();
    void OpenInfo();
    void OpenDefensiveTeam();
    void OpenDefenseLog();
    void CloseDefenseLog();

private:
    void Build();
    void Dispose();
    void ShowAvailableOponents();
    void ShowOpponent(bool success, std::shared_ptr<PvP::PvPPlayer> player);
    /// A bot near the player's score for one more card, counted among those shown; null when none is left.
    std::shared_ptr<PvP::PvPPlayer> NextBot();
    void HideCards();
    void PvPRefreshTick();
    void UpdateBattleCooldownArea();
    void OnCooldownTick();
    void UpdateCurrencySkipButton();
    void UpdateRankFill();
    void UpdateDefensiveTeamPower();
    void OnDefenseLog(const std::optional<std::string>& log);
    /// Reads the log to see whether a defence has been fought since it was last read, which lights its mark.
    void LookForNewDefences();
    void OnDefencesLookedAt(const std::optional<std::string>& log);
    void OnPvpRestarted(const Events::PvPRestarted& restarted);
    void OnLeaderboardUpdated(const Events::LeaderboardPlayerPositionUpdated& updated);

    std::shared_ptr<Base::PvPArenaBuilding> ArenaBuilding;
    std::vector<Ref<PvPLogItemUI>> SpawnedItemsPool;
    std::vector<std::shared_ptr<PvP::PvPPlayer>> ShownPvPPlayers;
    bool ShowOpponents = true;
    /// The win screen of a tier that the arena found, from its request until it closes: one at a time.
    Ref<WinScreenUI> RankUpScreen;
    bool RankUpRequested = false;
    /// The log has been looked at since the screen was built.
    bool DefencesLookedFor = false;
    Subscription CurrencyUpdateListener;
    Subscription NextBattleTimer;
    Subscription PvPRestartedListener;
    Subscription LeaderboardUpdatedListener;
    Subscription PvPRefreshListener;
};

Node BuildTemplate(PvPPopup& popup);

} // namespace Qel::UI

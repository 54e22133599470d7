// The arena screen's views: an opponent's card, a row of the defence log, a hero's portrait in either, the arena's
// leaderboard and its information popup.
#pragma once

#include "foundation/date_time.h"
#include "foundation/json_fields.h"
#include "game/combat/ui/character_icon.h"
#include "game/ui/popups/base_popup_ui.h"

#include <memory>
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

namespace Qel::UI {

class GenericButton;
class LeaderboardsPopup;

/// The sprite of a rank's badge; the last badge for a rank that has none.
std::string PvPRankIconAddress(int rank);

/// A player's chosen portrait and frame.
struct AvatarImages {
    Ref<Image> Portrait;
    Ref<Image> Frame;
    Ref<Image> FrameBackground;

    /// From an avatar record; unknown or empty ids leave the images as they are.
    void Show(std::string_view avatarRecord) const;
    void UpdateIcon(std::string_view portraitId, std::string_view frameId) const;
};

class PvPCharacterUI : public CharacterIcon {
public:
    /// What only a hero has: its level.
    Ref<SceneObject> NonEmpty;
    Ref<SceneObject> EmptyFrame;

    void Initialize(std::shared_ptr<Combat::ICombatant> combatant);
    void InitializeEmpty();
};

class PvPOpponentUI : public Component {
public:
    static constexpr int PortraitCount = 5;

    Ref<Text> PlayerName;
    Ref<Localization::LocalizedText> Power;
    Ref<SceneObject> HeroesSpawnRoot;
    Ref<GenericButton> FightButton;
    Ref<Image> RankIcon;
    Ref<Text> PointsGained;
    AvatarImages Avatar;

    void Init(std::shared_ptr<PvP::PvPPlayer> player);
    /// Opens the party's editor against this opponent.
    void Select();
    void SetFightButtonEnabled(bool enabled);

    std::shared_ptr<PvP::PvPPlayer> Player;
    int TotalPower = 0;

private:
    std::vector<Ref<PvPCharacterUI>> Pool;
};

class PvPLogItemUI : public Component {
public:
    /// The points of a defence that held.
    static constexpr std::string_view AddPointsToPvPDefender = "10";

    /// One attack, as the backend writes it into the defender's "PvPDefenseLog".
    struct PvpLogItem {
        std::string Id;
        /// "1" when the defence held.
        std::string Result;
        DateTime DateTime;
        std::string PartyPower;
        /// "id:level:rank" for each hero, joined by ",".
        std::string Party;
        std::string Name;
        std::string AvatarUrl;
        std::string Tier;
        QEL_JSON(Id, Result, DateTime, PartyPower, Party, Name, AvatarUrl, Tier)
    };

    Ref<Text> PlayerName;
    Ref<Localization::LocalizedText> Power;
    Ref<SceneObject> HeroesSpawnRoot;
    Ref<Text> PointsGained;
    Ref<SceneObject> WinBanner;
    Ref<SceneObject> LoseBanner;
    Ref<Localization::LocalizedText> TimeAgo;
    Ref<SceneObject> Notification;
    Ref<Image> RankIcon;
    AvatarImages Avatar;

    /// Marked new when the attack came after `lastChecked`.
    void Init(const PvpLogItem& entry, DateTime lastChecked);

private:
    std::vector<Ref<PvPCharacterUI>> Pool;
};

class PvPLeaderboardPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/PvPLeaderboardPopup";

    Ref<LeaderboardsPopup> LeaderboardPopup;
    Ref<Localization::LocalizedText> ResetInText;
    Ref<Image> RankIcon;
    AvatarImages Avatar;

    void Init() override;
    void OpenInfo();

private:
    Subscription ResetsInTimeListener;
};

class ArenaInfoPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/ArenaInfoPopup";
};

/// Five portraits of a card or a log row.
Node PvPHeroRow(Ref<SceneObject>& root);
Node BuildTemplate(PvPCharacterUI& icon);
Node BuildTemplate(PvPOpponentUI& card);
Node BuildTemplate(PvPLogItemUI& row);
Node BuildTemplate(PvPLeaderboardPopup& popup);
Node BuildTemplate(ArenaInfoPopup& popup);

} // namespace Qel::UI

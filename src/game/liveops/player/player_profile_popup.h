// A player's public profile: name, avatar, level, leaderboard ranks and arena teams. The signed-in player may rename
// themselves and change their avatar here; another player's profile is read-only.
#pragma once

#include "engine/motion/tween.h"
#include "game/core/backend/leaderboard_types.h"
#include "game/ui/popups/bottom_bar_popup_ui.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {
class Image;
class PushButton;
class Text;
class TextField;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Player {
class PlayerProfile;
}

namespace Qel::UI {

class HeroGalleryUIItem;
class LockableUIGroup;

/// One leaderboard's current and best rank, or why there are none.
class RankInfoWidget : public Component {
public:
    LeaderboardTypes ModeType = LeaderboardTypes::PvP;
    Ref<Text> CurrentRank;
    Ref<Text> TopRank;
    Ref<LockableUIGroup> LockableDisplay;
    Ref<Localization::LocalizedText> LockedText;
    std::string NoDataLocKey = "profile.rank.no_data";
    std::string LockedLocKey = "profile.rank.locked";

    void ShowCurrentPlayer();
    /// Asks the board for the player's place unless their record says they have never stood on it.
    void ShowPlayer(const std::shared_ptr<Player::PlayerProfile>& profile);

private:
    void SetLocked(bool locked, std::string_view key);
};

/// Slides in below the name to say why a rename was refused, and back out after a while.
class NameChangeErrorUI : public Component {
public:
    Ref<SceneObject> ErrorIcon;
    Ref<SceneObject> ProfanityIcon;
    Ref<Localization::LocalizedText> ErrorText;
    Ref<SceneObject> ErrorRoot;
    float SlideOutDuration = 0.25f;
    float ErrorDisplayDuration = 2.5f;
    float SlideOutPositionY = 0;
    /// Where the panel rests, out of sight.
    float OriginalPosition = 0;

    void Start() override;
    void ShowError(const std::string& errorLocKey);

private:
    Tween Slide;
};

/// A team of the arena: its hero cards and power, or the look of a team that is missing.
class ProfileTeamUI : public Component {
public:
    Ref<SceneObject> PartyRoot;
    /// One value, the team's power.
    Ref<Localization::LocalizedText> PartyPower;
    Ref<LockableUIGroup> PartyLock;
    Ref<Localization::LocalizedText> NoPartyText;
    Ref<SceneObject> PartyLockIcon;

    /// Cards for the heroes present; a team with none shows as empty with `emptyKey`.
    void ShowHeroes(const std::vector<std::shared_ptr<Hero::BaseHero>>& heroes, std::string_view emptyKey);
    /// Without an arena there is no team to show.
    void ShowLocked(std::string_view key);

private:
    void SpawnHeroEntry(const std::shared_ptr<Hero::BaseHero>& hero, const Template<HeroGalleryUIItem>& card);

    std::vector<Ref<HeroGalleryUIItem>> Cards;
};

class PlayerProfilePopup : public BottomBarPopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/PlayerProfilePopup";

    Ref<TextField> PlayerNameInput;
    Ref<NameChangeErrorUI> NameChangeError;
    Ref<SceneObject> EditNameIcon;
    Ref<SceneObject> EditAvatarIcon;
    Ref<PushButton> EditAvatarButton;
    Ref<Image> Portrait;
    Ref<Image> Frame;
    Ref<Image> FrameBackground;
    Ref<SceneObject> AvatarNotification;
    Ref<Text> LevelText;
    Ref<Image> LevelProgressFill;
    /// Two values: the experience in the level, and the level's span.
    Ref<Localization::LocalizedText> LevelProgressText;
    /// One value, the player's id.
    Ref<Localization::LocalizedText> PlayerID;
    Ref<ProfileTeamUI> AttackingTeam;
    Ref<ProfileTeamUI> DefendingTeam;
    std::string ArenaRequiredLocKey = "profile.team.arena_required";
    std::string NoPartyLocKey = "profile.team.none";
    Ref<RankInfoWidget> ArenaRankWidget;
    Ref<RankInfoWidget> DungeonRankWidget;

    /// These open the popup over the top one, which they hide.
    static void OpenCurrentPlayer();
    static void OpenOtherPlayer(std::shared_ptr<Player::PlayerProfile> playerProfile);

    void Init() override;
    void OnDestroyed() override;

    void ShowCurrentPlayer();
    void ShowOtherPlayer(std::shared_ptr<Player::PlayerProfile> playerProfile);
    void UpdateIcon(const std::string& portraitId, const std::string& frameId);
    void OnPlayerNameEdited(const std::string& newName);
    void ChangeIcon();

private:
    void ShowOwnTeams();
    void OnPublicDataFetched();

    std::shared_ptr<Player::PlayerProfile> ShownProfile;
    Subscription PlayerNameChangeFailedListener;
    Subscription PlayerAvatarUpdatedListener;
    Subscription NameEditListener;
};

Node BuildTemplate(PlayerProfilePopup& popup);
/// The small card of a hero in a team.
Node HeroCardForProfile(HeroGalleryUIItem& card);

} // namespace Qel::UI

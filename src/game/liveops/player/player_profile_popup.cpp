/*
 * Fills the profile popup for the signed-in player or for someone else. The own profile is read at
 * once from the managers and the arena building, and bus listeners then keep the avatar current
 * and report a refused name. Another player's name and avatar show immediately, while level, ranks
 * and teams wait for the fetch of the public record to call back. The rank widgets then each ask
 * for a current position of their own. Both ways end in the same team views, which tell an empty
 * team from a locked one.
 */
#include "game/liveops/player/player_profile_popup.h"

#include "engine/motion/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "foundation/bus.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/arena/pvp_player.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/events/core_events.h"
#include "game/events/liveops_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/player/avatar_picture.h"
#include "game/liveops/player/player_avatar_customization_popup.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/liveops/player/player_profile.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/player_settings.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {
namespace {

constexpr std::string_view NoRank = "-";

// Positions count from 0 and players see them from 1: 0 shows as "1", 9 as "10", and any negative
// position as the dash. The addition saturates, so the largest int does not overflow.
std::string ShownRank(int position)
{
    return position < 0 ? std::string(NoRank) : std::to_string(SaturatingAdd(position, 1));
}

// Looked up anew on each call, so the listeners of the popup read the names and ids that hold when
// an event arrives.
const std::shared_ptr<Player::PlayerProfile>& OwnProfile()
{
    return PlayfabManager::Instance().PlayerProfile;
}

// Copies the pointers, not the heroes, so the list shares them with the party. Empty slots come
// along as null, and SpawnHeroEntry passes over them.
template <class Heroes>
std::vector<std::shared_ptr<Hero::BaseHero>> AsHeroes(const Heroes& heroes)
{
    return {heroes.begin(), heroes.end()};
}

} // namespace

// Ranks

void RankInfoWidget::SetLocked(bool locked, std::string_view key)
{
    LockableDisplay->SetLocked(locked);
    LockedText->ChangeKey(key);
}

void RankInfoWidget::ShowCurrentPlayer()
{
    const auto& buildings = Base::BuildingManager::Instance();
    // Starts locked, so a ModeType other than the two below stays locked.
    bool locked = true;
    if (ModeType == LeaderboardTypes::PvP) {
        locked = buildings.GetBuildingCountOfType(Base::BuildingType::Arena) < 1;
    } else if (ModeType == LeaderboardTypes::Dungeon) {
        locked = buildings.GetBuildingCountOfType(Base::BuildingType::Dungeon) < 1;
    }
    SetLocked(locked, LockedLocKey);
    if (locked) {
        return;
    }
    const auto& boards = LeaderboardsManager::Instance();
    // A player without a score has no place, though the cache holds position 0 for them.
    const bool isRanked = boards.GetScore(ModeType) != 0;
    CurrentRank->SetText(isRanked ? ShownRank(boards.GetPosition(ModeType)) : std::string(NoRank));
    // The best rank does not depend on the present score: a player with score 0 and a best
    // position of 4 sees a dash beside "5".
    TopRank->SetText(ShownRank(boards.GetTopPosition(ModeType)));
}

void RankInfoWidget::ShowPlayer(const std::shared_ptr<Player::PlayerProfile>& profile)
{
    // Here any mode other than PvP is read as the dungeon.
    const std::string_view feature = ModeType == LeaderboardTypes::PvP ? Player::PlayerProfile::ArenaOwnedSaveKey
                                                                       : Player::PlayerProfile::DungeonOwnedSaveKey;
    const int* owned = profile->PublicData.PublicInts.Find(std::string(feature));
    // A missing entry counts the same as a 0: the widget says that there is no data, not that a
    // building is needed.
    if (!owned || *owned == 0) {
        SetLocked(true, NoDataLocKey);
        return;
    }
    SetLocked(false, LockedLocKey);
    // The widget is unlocked before the answer comes. The callback holds its own pointer to the
    // profile, which keeps it alive while the request is pending. The fetch has by then merged the
    // new position into PublicInts, so with a stored best of 6 and a fetched 3, both ranks show
    // "4".
    profile->FetchLeaderboardPosition(
        ModeType, {*this, [this, profile] {
                       if (const int* position = profile->LeaderboardPositions.Find(ModeType)) {
                           CurrentRank->SetText(ShownRank(*position));
                       }
                       const auto& key = LeaderboardsManager::Instance().TopRanksSaveKeys.at(ModeType);
                       const int* best = profile->PublicData.PublicInts.Find(key);
                       // The best rank is filled in even if the fetch failed, from the record
                       // alone; -1 stands for a missing entry and gives the dash.
                       TopRank->SetText(ShownRank(best ? *best : -1));
                   }});
}

// The name's error

void NameChangeErrorUI::Start()
{
    // The resting height, noted before any slide has moved the root. ShowError returns to it, so
    // this has to run first.
    OriginalPosition = ErrorRoot->RequireComponent<RectTransform>().GetAnchoredPosition().y;
}

void NameChangeErrorUI::ShowError(const std::string& errorLocKey)
{
    // The key itself decides the icon: the one set for profane names gets its own, and every other
    // error shares the general one.
    const bool isProfane = errorLocKey == GameSettingsHolder::Instance().PlayerSettings.ProfanePlayerNameErrorKey;
    ProfanityIcon->SetActive(isProfane);
    ErrorIcon->SetActive(!isProfane);
    ErrorText->ChangeKey(errorLocKey);

    RectTransform& rect = ErrorRoot->RequireComponent<RectTransform>();
    const float x = rect.GetAnchoredPosition().x;
    // The running slide is stopped first, or two sequences would move the same root. The new one
    // ends at the height noted in Start, not at the present one, so an error that comes in
    // mid-slide still brings the root back to its place.
    Slide.Kill();
    Slide = Sequence(*this)
                .Append(Tweens::AnchoredMove(rect, Vec2(x, SlideOutPositionY), SlideOutDuration))
                .AppendInterval(ErrorDisplayDuration)
                .Append(Tweens::AnchoredMove(rect, Vec2(x, OriginalPosition), SlideOutDuration));
}

// A team

void ProfileTeamUI::ShowHeroes(const std::vector<std::shared_ptr<Hero::BaseHero>>& heroes, std::string_view emptyKey)
{
    const Template<HeroGalleryUIItem> card = [](HeroGalleryUIItem& shown) { return HeroCardForProfile(shown); };
    for (const auto& hero : heroes) {
        SpawnHeroEntry(hero, card);
    }
    const int power = Combat::TotalPower(heroes);
    PartyPower->ChangeValues(power);
    // Emptiness is judged by the total power, not by the length of the list, which may hold
    // nothing but empty slots.
    const bool isEmpty = power == 0;
    PartyLock->SetLocked(isEmpty);
    PartyPower->SetActive(!isEmpty);
    // An empty team uses the same lock display as a locked one, but without the icon, which is
    // left to ShowLocked.
    PartyLockIcon->SetActive(false);
    if (isEmpty) {
        NoPartyText->ChangeKey(emptyKey);
    }
}

void ProfileTeamUI::SpawnHeroEntry(const std::shared_ptr<Hero::BaseHero>& hero, const Template<HeroGalleryUIItem>& card)
{
    // An empty slot adds nothing.
    if (!hero) {
        return;
    }
    Ref<HeroGalleryUIItem> spawned = card.Instantiate(PartyRoot.Get());
    spawned->Setup(hero, hero->Id, {}, nullptr);
    spawned->ShowForPlayerProfile();
    Cards.push_back(spawned);
}

// For a team that cannot exist yet, as when there is no arena: no cards are spawned, and the icon
// sets it apart from a team that is merely empty.
void ProfileTeamUI::ShowLocked(std::string_view key)
{
    PartyLock->SetLocked(true);
    PartyPower->SetActive(false);
    PartyLockIcon->SetActive(true);
    NoPartyText->ChangeKey(key);
}

// The popup

void PlayerProfilePopup::OpenCurrentPlayer()
{
    PopupRoot::Instance().Open<PlayerProfilePopup>({&PlayerProfilePopup::ShowCurrentPlayer}, true);
}

void PlayerProfilePopup::OpenOtherPlayer(std::shared_ptr<Player::PlayerProfile> playerProfile)
{
    PopupRoot::Instance().Open<PlayerProfilePopup>({&PlayerProfilePopup::ShowOtherPlayer, std::move(playerProfile)},
                                                   true);
}

void PlayerProfilePopup::Init()
{
    BottomBarPopupUI::Init();
}

void PlayerProfilePopup::ShowCurrentPlayer()
{
    ShownProfile = OwnProfile();
    // The dot says that a portrait or a frame has been unlocked since the player last looked.
    AvatarNotification->SetActive(Goals::GoalsManager::Instance().HasNewProfileUnlockables());
    // Paired with the event that OnDestroyed publishes with true.
    Bus::Publish(Events::ShowPlayerLevel{false});

    const PlayerLevelManager& levels = PlayerLevelManager::Instance();
    // GetLevel counts from 0, so 4 shows as "5". The public record of another player already
    // counts from 1 and gets no such addition.
    LevelText->SetText(std::to_string(levels.GetLevel() + 1));
    LevelProgressFill->SetFillAmount(levels.LevelProgressPercent());
    levels.SetPlayerProgressText(*LevelProgressText);

    PlayerID->ChangeValues(ShownProfile->PlayfabId);
    PlayerNameInput->SetText(ShownProfile->DisplayName);
    UpdateIcon(ShownProfile->PortraitId, ShownProfile->FrameId);
    NameEditListener = PlayerNameInput->OnEndEdit.Subscribe(*this, &PlayerProfilePopup::OnPlayerNameEdited);

    // The refused text is still in the field when this arrives, so the name held by the profile is
    // put back along with the error.
    PlayerNameChangeFailedListener =
        Bus::Subscribe<Events::PlayerNameChangeFailed>(*this, [this](const Events::PlayerNameChangeFailed& failure) {
            NameChangeError->ShowError(failure.ErrorLocalizationKey);
            PlayerNameInput->SetText(OwnProfile()->DisplayName);
        });
    // A rename that goes through changes nothing here: the field already shows the new name.
    PlayerAvatarUpdatedListener = Bus::Subscribe<Events::PlayerAvatarUpdated>(
        *this, [this] { UpdateIcon(OwnProfile()->PortraitId, OwnProfile()->FrameId); });

    ArenaRankWidget->ShowCurrentPlayer();
    DungeonRankWidget->ShowCurrentPlayer();
    ShowOwnTeams();
}

void PlayerProfilePopup::ShowOwnTeams()
{
    const auto arena = Base::BuildingManager::GetArenaBuilding();
    // Both teams live in the arena building, so without one they are locked together, and the
    // return keeps the null pointer from being read below.
    if (!arena) {
        AttackingTeam->ShowLocked(ArenaRequiredLocKey);
        DefendingTeam->ShowLocked(ArenaRequiredLocKey);
        return;
    }
    AttackingTeam->ShowHeroes(AsHeroes(arena->AttackingParty->GetParty()), NoPartyLocKey);
    DefendingTeam->ShowHeroes(AsHeroes(arena->GetDefensiveParty()->GetParty()), NoPartyLocKey);
}

void PlayerProfilePopup::ShowOtherPlayer(std::shared_ptr<Player::PlayerProfile> playerProfile)
{
    ShownProfile = std::move(playerProfile);
    // The callback is bound to this popup. Everything set below comes from the profile as it was
    // handed over, so it shows without waiting for the answer.
    ShownProfile->FetchPublicData({*this, &PlayerProfilePopup::OnPublicDataFetched});
    // Another player's profile is for reading only: the id is hidden, and the name and avatar
    // cannot be edited.
    PlayerID->SetActive(false);
    PlayerNameInput->SetEnabled(false);
    EditNameIcon->SetActive(false);
    EditAvatarIcon->SetActive(false);
    EditAvatarButton->SetInteractable(false);
    UpdateIcon(ShownProfile->PortraitId, ShownProfile->FrameId);
    PlayerNameInput->SetText(ShownProfile->DisplayName);
}

// Runs after a failed fetch as well, so PublicData may hold a beginner's values or whatever was
// there before.
void PlayerProfilePopup::OnPublicDataFetched()
{
    const Player::PlayerProfilePublicData& data = ShownProfile->PublicData;
    AvatarNotification->SetActive(false);
    LevelText->SetText(std::to_string(data.Level));
    // At the last level the span is 0, and the bar is full.
    LevelProgressFill->SetFillAmount(data.CurrentLevelExpCap > 0 ? static_cast<float>(data.CurrentLevelExp) /
                                                                       static_cast<float>(data.CurrentLevelExpCap)
                                                                 : 1.0f);
    LevelProgressText->ChangeValues(data.CurrentLevelExp, data.CurrentLevelExpCap);
    // Must come after the record is in: the widgets look there for the arena and dungeon entries
    // before they ask for a position.
    ArenaRankWidget->ShowPlayer(ShownProfile);
    DungeonRankWidget->ShowPlayer(ShownProfile);

    // The party is null until a record has been read, so the pointer is checked beside the flag.
    // An empty list then makes ShowHeroes display the text for no party.
    const auto teamOf = [](bool has, const std::shared_ptr<PvP::PvPPlayer>& party) {
        return has && party ? AsHeroes(party->Heroes) : std::vector<std::shared_ptr<Hero::BaseHero>>();
    };
    AttackingTeam->ShowHeroes(teamOf(ShownProfile->HasAttackingParty, ShownProfile->AttackingParty), NoPartyLocKey);
    DefendingTeam->ShowHeroes(teamOf(ShownProfile->HasDefensiveParty, ShownProfile->DefensiveParty), NoPartyLocKey);
}

void PlayerProfilePopup::UpdateIcon(const std::string& portraitId, const std::string& frameId)
{
    ShowAvatar(Portrait, Frame, FrameBackground, portraitId, frameId);
}

void PlayerProfilePopup::OnPlayerNameEdited(const std::string& newName)
{
    // Only sends the request. A refusal comes back as PlayerNameChangeFailed, to which
    // ShowCurrentPlayer subscribed.
    PlayfabManager::Instance().ChangeDisplayName(newName);
}

void PlayerProfilePopup::ChangeIcon()
{
    PopupRoot::Instance().Open<PlayerAvatarCustomizationPopup>({}, true);
}

void PlayerProfilePopup::OnDestroyed()
{
    PlayerNameChangeFailedListener.Dispose();
    PlayerAvatarUpdatedListener.Dispose();
    // Sent whichever player was shown.
    Bus::Publish(Events::ShowPlayerLevel{true});
}

} // namespace Qel::UI

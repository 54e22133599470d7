/*
 * Draws one board out of LeaderboardsManager's cache into a list of reused rows, with the player's
 * own place below in a row apart. SetLeaderboard makes a board current, asks the manager for fresh
 * data and draws at once what the cache holds; the messages that Init subscribes to redraw it
 * later, if they name the current board. Init has to come first, since it puts the row already in
 * the scene at the head of the list. A tapped row opens the profile popup for the signed-in
 * player, and for others passes its entry to the popup, which shows a card.
 */
#include "game/liveops/leaderboards/leaderboards_popup.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/events/core_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/liveops/player/avatar_picture.h"
#include "game/liveops/player/player_profile.h"
#include "game/liveops/player/player_profile_popup.h"
#include "game/social/friends/friend_tooltip_ui.h"
#include "game/social/friends/friends_manager.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/widgets/image_loading.h"

#include <string>

namespace Qel::UI {
namespace {

// ShowPlace indexes its two arrays of three colours by position, so this must not grow without
// them.
constexpr int PlacesWithBadge = 3;

// A board that has no key in the manager's table leaves the text as it stands.
void SetScore(Localization::LocalizedText& text, LeaderboardTypes board, int score)
{
    if (const std::string* key = LeaderboardsManager::Instance().ScoraValueLocalizationKeys.Find(board)) {
        text.ChangeKeyAndValues(*key, score);
    }
}

} // namespace

void LeaderboardEntryUI::Setup(LeaderboardsPopup& popup, const Services::PlayerLeaderboardEntry& leaderboardEntry,
                               LeaderboardTypes leaderboardType)
{
    Leaderboard = popup;
    // The row keeps a copy, because the list it comes from is a local of RefreshLeaderboard and is
    // gone by the time the row is tapped.
    LeaderboardEntry = leaderboardEntry;
    currentLeaderboard = leaderboardType;
    NameText->SetText(LeaderboardEntry.DisplayName);
    // Positions count from zero, so position 0 reads "1".
    PositionText->SetText(std::to_string(LeaderboardEntry.Position + 1));
    SetScore(*ScoreText, leaderboardType, LeaderboardEntry.StatValue);
    ShowPlace(LeaderboardEntry.Position);
    const Player::PlayerAvatar avatar = Player::PlayerProfile::ParsePlayerAvatar(LeaderboardEntry.Profile.AvatarUrl);
    UpdateIcon(avatar.PortraitId, avatar.FrameId);
    if (ShowRank && RankIcon) {
        // The player's own row names the rank that the arena names.
        const auto arena = Base::BuildingManager::GetArenaBuilding();
        const bool own = LeaderboardEntry.PlayFabId == PlayfabManager::Instance().PlayerProfile->PlayfabId;
        // Without an arena building the own row falls back on the rank that its points give, as
        // the other rows do.
        const int tier = own && arena ? arena->GetEarnedRank()
                                      : Base::PvPArenaBuilding::GetRankTierFromPoints(LeaderboardEntry.StatValue);
        if (PictureAddress icon; GameSettingsHolder::Instance().GameSettings.PvPRankIcons.TryGetValue(tier, icon)) {
            LoadInto(*RankIcon, icon);
        }
    }
}

// Takes the position counted from zero. Position 2 shows the badge with "3" in the third colour
// and tint; position 3, or a negative one, shows the plain number that Setup has written. Each
// call switches all three objects one way or the other, because a reused row may have had a badge
// for the entry before.
void LeaderboardEntryUI::ShowPlace(int position)
{
    const bool hasBadge = position >= 0 && position < PlacesWithBadge;
    LeaderBadge->GetObject().SetActive(hasBadge);
    LeaderPositionText->GetObject().SetActive(hasBadge);
    PositionText->GetObject().SetActive(!hasBadge);
    // Past this point the position is 0, 1 or 2, which the array lookups below rely on.
    if (!hasBadge) {
        return;
    }
    const Color textColors[] = {LeaderFirstPosColor, LeaderSecondPosColor, LeaderThirdPosColor};
    const Color badgeTints[] = {LeaderFirstMat, LeaderSecondMat, LeaderThirdMat};
    LeaderPositionText->SetText(std::to_string(position + 1));
    LeaderPositionText->SetColor(textColors[position]);
    LeaderBadge->SetColor(badgeTints[position]);
}

// An id that the tables do not know, or know as the other kind, ends in the default portrait or
// frame, since ShowAvatar resolves both ids first.
void LeaderboardEntryUI::UpdateIcon(std::string_view portraitId, std::string_view frameId)
{
    ShowAvatar(Portrait, Frame, FrameBackground, portraitId, frameId);
}

void LeaderboardEntryUI::ShowPlayerProfile()
{
    const auto& signedIn = PlayfabManager::Instance().PlayerProfile;
    if (LeaderboardEntry.PlayFabId == signedIn->PlayfabId) {
        PlayerProfilePopup::OpenCurrentPlayer();
        return;
    }
    // Empty until Setup has run; a tap on another player's row then does nothing.
    if (Leaderboard) {
        Leaderboard->ShowPlayerCard(LeaderboardEntry, *this);
    }
}

void LeaderboardsPopup::Init()
{
    leaderboardUpdateListener = Bus::Subscribe<Events::LeaderboardUpdated>(
        *this, [this](const Events::LeaderboardUpdated& message) { OnLeaderboardUpdate(message.leaderboardType); });
    playerPositionUpdateListener = Bus::Subscribe<Events::LeaderboardPlayerPositionUpdated>(
        *this, [this](const Events::LeaderboardPlayerPositionUpdated& message) {
            OnPlayerPositionUpdated(message.leaderboardType);
        });
    PlayerNameText->SetText(PlayfabManager::Instance().PlayerProfile->DisplayName);
    // The prefab is a live row and not just a pattern, so entry 0 is drawn into it and rows are
    // instantiated from entry 1 on.
    SpawnedEntries = {EntryPrefab};
}

void LeaderboardsPopup::SetLeaderboard(LeaderboardTypes leaderboardType)
{
    // Set before the requests: both message handlers compare against it and both redraws read it,
    // so a message that came during the requests would otherwise be judged by the board before.
    currentLeaderboard = leaderboardType;
    LeaderboardsManager& manager = LeaderboardsManager::Instance();
    manager.RefreshLeaderboard(leaderboardType);
    manager.RefreshPositionInLeaderboard(leaderboardType);
    // Draws the cached data without waiting for the requests above, whose results are drawn when
    // their messages arrive.
    RefreshLeaderboard();
    RefreshPlayerPosition();
    LeaderboardScroll->ScrollToStart();
}

// Rows are reused and never removed here, so the list grows to the longest board shown. With five
// rows made, a board of three entries fills rows 0 to 2 and hides 3 and 4; a board of eight then
// fills all five and makes three more.
void LeaderboardsPopup::RefreshLeaderboard()
{
    const Services::Leaderboard entries = LeaderboardsManager::Instance().CachedLeaderboards.GetOr(currentLeaderboard);
    // New rows go under the prefab's own parent, which puts them in the same scrolled list.
    SceneObject* parent = EntryPrefab->GetObject().GetParent();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (SpawnedEntries.size() <= index) {
            SpawnedEntries.push_back(EntryTemplate.Instantiate(parent));
        }
        SpawnedEntries[index]->Setup(*this, entries[index], currentLeaderboard);
        SpawnedEntries[index]->GetObject().SetActive(true);
    }
    // Rows left over from a longer board would otherwise still show its players.
    for (std::size_t index = entries.size(); index < SpawnedEntries.size(); ++index) {
        SpawnedEntries[index]->GetObject().SetActive(false);
    }
    if (EmptyNotice) {
        EmptyNotice->SetActive(entries.empty());
    }
}

void LeaderboardsPopup::RefreshPlayerPosition()
{
    const Services::PlayerLeaderboardEntry own =
        LeaderboardsManager::Instance().CachedCurrentPlayer.GetOr(currentLeaderboard);
    // A score of zero counts as not being on the board: the row is hidden and its texts keep their
    // old values unseen.
    CurrentPosition->SetActive(own.StatValue != 0);
    if (own.StatValue == 0) {
        return;
    }
    PlayerPositionText->SetText(std::to_string(own.Position + 1));
    SetScore(*PlayerScoreText, currentLeaderboard, own.StatValue);
}

void LeaderboardsPopup::ShowPlayerCard(const Services::PlayerLeaderboardEntry& entry, LeaderboardEntryUI& row)
{
    // A friend is shown with the data the manager holds; for anyone else a record is put together
    // from the board's entry, with the display name set separately because it comes from the entry
    // and not from its profile.
    auto friendData = Social::FriendsManager::Instance().TryGetFriend(entry.PlayFabId, false);
    if (!friendData) {
        friendData = std::make_shared<Social::FriendData>(Services::FriendInfo{entry.PlayFabId, {}, entry.Profile});
        friendData->Profile->DisplayName = entry.DisplayName;
    }
    // Kept even when there is no tooltip to show the card.
    LastShownPlayer = friendData;
    if (Tooltip) {
        Tooltip->Show(friendData, row.GetObject(), false, true);
    }
}

void LeaderboardsPopup::OnLeaderboardUpdate(LeaderboardTypes type)
{
    // Data for another board needs no redraw, as SetLeaderboard reads the cache anew when that
    // board is chosen.
    if (type == currentLeaderboard) {
        RefreshLeaderboard();
    }
}

void LeaderboardsPopup::OnPlayerPositionUpdated(LeaderboardTypes type)
{
    if (type == currentLeaderboard) {
        RefreshPlayerPosition();
    }
}

void LeaderboardTabController::OnTabSelected(Tab& tab)
{
    // Used without a check, so the popup must be wired, and its Init run, before a tab is
    // selected.
    LeaderboardPopup->SetLeaderboard(tab.TabType);
}

} // namespace Qel::UI

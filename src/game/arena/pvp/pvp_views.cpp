/*
 * Fills the arena's views from player data, log entries and the current season. Opponent cards and
 * log rows can be filled again: their Init destroys the old portraits in Pool before it makes new
 * ones. Rank badges go through PvPRankIconAddress and avatars through AvatarImages, so the views
 * share the same fallbacks. The leaderboard popup also runs a timer near the season's end, which
 * calls its Init again when the time is up.
 */
#include "game/arena/pvp/pvp_views.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/json_convert.h"
#include "foundation/string_utility.h"
#include "foundation/timer.h"
#include "game/arena/pvp/matchmaking_manager.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/arena/pvp_player.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/liveops/leaderboards/leaderboards_popup.h"
#include "game/liveops/player/avatar_picture.h"
#include "game/liveops/player/player_profile.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"

#include <cmath>

namespace Qel::UI {
namespace {

// An unset image or an empty address is passed over, and the image keeps what it shows.
void LoadIfKnown(const Ref<Image>& image, std::string_view address)
{
    if (image && !address.empty()) {
        LoadInto(*image, address);
    }
}

void ShowRankIcon(const Ref<Image>& icon, int rank)
{
    LoadIfKnown(icon, PvPRankIconAddress(rank));
}

// A portrait may already be gone with its parent, hence the check. The list is emptied as well, so
// that no dead references stay in it.
void ClearPool(std::vector<Ref<PvPCharacterUI>>& pool)
{
    for (const Ref<PvPCharacterUI>& portrait : pool) {
        if (portrait) {
            portrait->GetObject().Destroy();
        }
    }
    pool.clear();
}

// The caller must add the result to its Pool, or the next ClearPool will leave it on screen.
Ref<PvPCharacterUI> MakePortrait(SceneObject& root)
{
    return Template<PvPCharacterUI>::Own().Instantiate(root);
}

} // namespace

std::string PvPRankIconAddress(int rank)
{
    const auto& icons = GameSettingsHolder::Instance().GameSettings.PvPRankIcons;
    // A rank outside the table, whether too high or negative, gets the last badge: with icons for
    // 0 to 5, rank 9 shows icon 5.
    if (PictureAddress address; icons.TryGetValue(rank, address)) {
        return address;
    }
    return icons.Item(icons.Count() - 1, "");
}

// Splits the record into its two ids and takes the same path as UpdateIcon, which serves callers
// that already hold the ids.
void AvatarImages::Show(std::string_view avatarRecord) const
{
    const Player::PlayerAvatar avatar = Player::PlayerProfile::ParsePlayerAvatar(avatarRecord);
    UpdateIcon(avatar.PortraitId, avatar.FrameId);
}

void AvatarImages::UpdateIcon(std::string_view portraitId, std::string_view frameId) const
{
    ShowAvatar(Portrait, Frame, FrameBackground, portraitId, frameId);
}

void PvPCharacterUI::Initialize(std::shared_ptr<Combat::ICombatant> combatant)
{
    Init(std::move(combatant), /*useBossFrame*/ false, /*hideRank*/ false);
    // Both objects are set here and in InitializeEmpty, so the result does not depend on what the
    // portrait showed before.
    NonEmpty->SetActive(true);
    EmptyFrame->SetActive(false);
}

void PvPCharacterUI::InitializeEmpty()
{
    NonEmpty->SetActive(false);
    EmptyFrame->SetActive(true);
}

// The opponent's card

void PvPOpponentUI::Init(std::shared_ptr<PvP::PvPPlayer> player)
{
    GetObject().SetActive(true);
    Player = std::move(player);
    // Other players choose their names.
    PlayerName->SetText(Player->GetName());
    ClearPool(Pool);
    // Kept in a field because Select hands it to the party popup later.
    TotalPower = Combat::TotalPower(Player->Heroes);
    // The card has five places whatever the party's size: three heroes leave two empty frames.
    // Heroes past the fifth get no portrait.
    for (int index = 0; index < PortraitCount; ++index) {
        Ref<PvPCharacterUI> portrait = MakePortrait(*HeroesSpawnRoot);
        if (index < static_cast<int>(Player->Heroes.size())) {
            portrait->Initialize(Player->Heroes[static_cast<std::size_t>(index)]);
        } else {
            portrait->InitializeEmpty();
        }
        Pool.push_back(portrait);
    }
    Power->ChangeValues(TotalPower);
    ShowRankIcon(RankIcon, Base::PvPArenaBuilding::GetRankTierFromPoints(Player->GetPoints()));
    Avatar.Show(Player->GetAvatar());
    PointsGained->SetText(std::to_string(PvP::MatchmakingManager::GetRankPointsGained(*Player)));
}

void PvPOpponentUI::Select()
{
    const auto arena = Base::BuildingManager::GetArenaBuilding();
    // Before Init there is no opponent, and without an arena there is no attacking party to edit.
    if (!arena || !Player) {
        return;
    }
    PopupRoot::Instance().Open<PartySelectionPopup>(
        {[](PartySelectionPopup& popup, std::shared_ptr<Base::ICombatParty> party,
            std::shared_ptr<PvP::PvPPlayer> opponent, int power) {
             popup.Setup(std::move(party), /*clearOnClose*/ false);
             popup.InitializeForPvP(std::move(opponent), power);
         },
         std::shared_ptr<Base::ICombatParty>(arena->AttackingParty), Player, TotalPower},
        true);
}

void PvPOpponentUI::SetFightButtonEnabled(bool enabled)
{
    FightButton->SetInteractable(enabled);
}

// A row of the defence log

void PvPLogItemUI::Init(const PvpLogItem& entry, DateTime lastChecked)
{
    GetObject().SetActive(true);
    PlayerName->SetText(entry.Name);
    // The attacker wrote all of this: the power goes into the text as a number, never as their text.
    Power->ChangeValues(PvP::ReadLoggedCount(entry.PartyPower));
    ClearPool(Pool);
    // The parsed party belongs to this loop, so its heroes can be moved out. Unlike the opponent's
    // card, a row has no empty frames for missing heroes.
    for (auto& hero : PvP::ReadLoggedParty(entry.Party)) {
        Ref<PvPCharacterUI> portrait = MakePortrait(*HeroesSpawnRoot);
        portrait->Initialize(std::move(hero));
        Pool.push_back(portrait);
    }
    // Any result other than "1" counts as a lost defence, which shows the other banner and 0
    // points.
    const bool held = entry.Result == "1";
    WinBanner->SetActive(held);
    LoseBanner->SetActive(!held);
    PointsGained->SetText(held ? std::string(AddPointsToPvPDefender) : "0");
    // An entry dated after the server's time would give a negative age; it is shown as zero
    // instead.
    const TimeSpan ago = std::max(PlayfabManager::Instance().ServerTime - entry.DateTime, TimeSpan::Zero());
    TimeAgo->ChangeValues(StringFormat::TimeSpanFormatted{ago, false, true, 2}.ToString());
    Avatar.Show(entry.AvatarUrl);
    // An attack at exactly the time of the last check is not marked as new.
    Notification->SetActive(lastChecked < entry.DateTime);
    ShowRankIcon(RankIcon, PvP::ReadLoggedCount(entry.Tier));
}

// The arena's leaderboard

void PvPLeaderboardPopup::Init()
{
    BasePopupUI::Init();
    // Init runs again when the countdown ends, and the old timer must go first or two would tick
    // side by side.
    ResetsInTimeListener.Dispose();
    LeaderboardPopup->Init();
    LeaderboardPopup->SetLeaderboard(LeaderboardTypes::PvP);
    // Returns the span that it has just written, so the timer tests the same value that the player
    // sees.
    const auto showRemaining = [this] {
        const TimeSpan remaining = GameData::Tables().PvPData.Data.EndTime - PlayfabManager::Instance().ServerTime;
        ResetInText->ChangeValues(StringFormat::TimeSpanFormatted{remaining, false, false}.ToString());
        return remaining;
    };
    const TimeSpan remaining = GameData::Tables().PvPData.Data.EndTime - PlayfabManager::Instance().ServerTime;
    // Whole days, rounded down: 2.9 days reads as 2, and 1.9 days falls through to the running
    // countdown. From two days up no timer is started, and the text stays as it was when the popup
    // opened.
    const auto days = static_cast<int>(std::trunc(remaining.TotalDays()));
    const std::string dayText =
        Localization::LocalizationManager::Instance().GetText(GameSettingsHolder::Instance().LocalizationKeys.DayKey);
    if (days >= 2) {
        ResetInText->ChangeValues(ReplaceAll(dayText, "{0}", std::to_string(days)));
    } else if (remaining.TotalDays() == 1.0) {
        ResetInText->ChangeValues(dayText);
    } else {
        showRemaining();
        // The timer keeps its own copy of showRemaining, because the local one ends with this
        // call.
        ResetsInTimeListener = Timer::Every(*this, 1, [this, showRemaining] {
            if (showRemaining() < TimeSpan::Zero()) {
                // Loads the board and the season's end time afresh. This disposes the timer that
                // is calling, so nothing here may follow it.
                Init();
            }
        });
    }
    const auto& profile = *PlayfabManager::Instance().PlayerProfile;
    Avatar.UpdateIcon(profile.PortraitId, profile.FrameId);
    // Without an arena the icon stays as it was, while the board and the avatar are still shown.
    if (const auto arena = Base::BuildingManager::GetArenaBuilding()) {
        ShowRankIcon(RankIcon, arena->GetEarnedRank());
    }
}

void PvPLeaderboardPopup::OpenInfo()
{
    PopupRoot::Instance().Open<ArenaInfoPopup>();
}

} // namespace Qel::UI

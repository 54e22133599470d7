// The records that the backend hands over about another player, which that player wrote, run through the screens
// that show them. The first byte picks the record and the rest is its text:
//
// - the arena team record: the opponent's card in the arena, and the team as a profile shows it;
// - the public profile: a friend's card, the friend's row in the social screen's list, and the profile screen, each
//   fetching it from the backend as the game does;
// - a row of the defence log, as an attacker's report leaves it.
#include "app/scenes.h"
#include "engine/assets/catalogue.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/ui/nodes.h"
#include "foundation/json_convert.h"
#include "fuzz/fuzz_target.h"
#include "game/arena/pvp/pvp_views.h"
#include "game/arena/pvp_player.h"
#include "game/core/save/save_data.h"
#include "game/liveops/player/player_profile.h"
#include "game/liveops/player/player_profile_popup.h"
#include "game/social/friends/friend_data.h"
#include "game/social/friends/friend_tooltip_ui.h"
#include "game/social/friends/friends_manager.h"
#include "game/social/friends/social_popup.h"
#include "game/ui/popups/popup_root.h"
#include "services/local/local_services.h"

#include <exception>
#include <memory>

using namespace Qel;

namespace {

enum class Record { Team, Profile, DefenceLog };
constexpr int RecordKinds = 3;
/// Enough for a reply of the backend, and for what it opens to come to life.
constexpr int FramesToSettle = 4;
constexpr float FrameSeconds = 1.0f / 30;

/// What every input is shown on. It lasts as long as the process.
struct Screens {
    SceneObject* Canvas = nullptr;
    std::string OtherPlayerId;
};

Screens& Shown()
{
    static Screens screens;
    return screens;
}

void Settle()
{
    for (int frame = 0; frame < FramesToSettle; ++frame) {
        FrameLoop::Instance().Step(FrameSeconds);
    }
}

/// The opponent's card, and the team as someone's profile shows it.
void ShowTeam(std::string_view record)
{
    const auto opponent = std::make_shared<PvP::PvPPlayer>(Services::PlayerLeaderboardEntry{.DisplayName = "Ren"});
    opponent->DeserializeTeamDataJson(record);
    const Ref<UI::PvPOpponentUI> card = Template<UI::PvPOpponentUI>::Own().Instantiate(Shown().Canvas);
    card->Init(opponent);
    Settle();
    card->GetObject().Destroy();
}

std::shared_ptr<Social::FriendData> AFriend()
{
    return std::make_shared<Social::FriendData>(
        Shown().OtherPlayerId, std::vector<std::string>{std::string(Social::FriendData::ConfirmedFriendTag)});
}

/// A friend's card, their row in the friends list with its gifts, and the profile screen, which read the record from
/// the backend themselves.
void ShowProfile(std::string_view record)
{
    Services::LocalServices& local = Services::LocalServices::Instance();
    local.Backend.ImportRecords(local.Device,
                                Json::Object({{"Public", Json::Object({{"PublicProfile", std::string(record)}})}}));

    const auto friendData = AFriend();
    const Ref<Social::FriendTooltipUI> tooltip = Template<Social::FriendTooltipUI>::Own().Instantiate(Shown().Canvas);
    tooltip->Show(friendData, *Shown().Canvas, /*useUnscaledTime*/ true, /*modifyPosition*/ false);
    Settle();
    tooltip->GetObject().Destroy();

    // A friend held from an earlier input keeps the record read then: each input lists one anew.
    Social::FriendDataList& friends = Social::FriendsManager::Instance().CurrentFriends;
    friends.clear();
    friends.push_back(AFriend());
    UI::SocialPopup::Open();
    Settle();
    UI::PopupRoot::Instance().Clear();
    Settle();

    auto profile = std::make_shared<Player::PlayerProfile>();
    profile->PlayfabId = Shown().OtherPlayerId;
    profile->DisplayName = "Ren";
    UI::PlayerProfilePopup::OpenOtherPlayer(std::move(profile));
    Settle();
    UI::PopupRoot::Instance().Clear();
    Settle();
}

void ShowDefenceLogRow(std::string_view record)
{
    const auto entry = ParseJson<UI::PvPLogItemUI::PvpLogItem>(record);
    const Ref<UI::PvPLogItemUI> row = Template<UI::PvPLogItemUI>::Own().Instantiate(Shown().Canvas);
    row->Init(entry, DateTime());
    Settle();
    row->GetObject().Destroy();
}

} // namespace

namespace Qel::Fuzz {

void Prepare()
{
    StartGame();
    Display::Instance().SetSize({1280, 720});
    AddScenes(Catalogue::Instance());
    Template<UI::PopupRoot>::Own().Instantiate();
    Shown().Canvas = &ScreenCanvas("Fuzz").Spawn();
    // The other player is this device's own account: the screens fetch what it publishes.
    Services::LocalServices& local = Services::LocalServices::Instance();
    local.Backend.LoginWithDeviceId(
        local.Device, {AppOwner(), [](const Services::LoginResult& login) { Shown().OtherPlayerId = login.PlayFabId; }},
        {});
    Settle();
}

std::vector<std::string> Seeds()
{
    const std::string team = R"({"Heroes":[{"Id":"pim","LvL":3,"Rank":1,"Items":{"Weapon":4}},null],)"
                             R"("Items":{"4":{"l":2,"i":"reed_bow","r":"Epic","s":{"fr":0.5,"sr":1}}}})";
    return {std::string(1, '\0') + team,
            std::string(1, '\1') + R"({"Level":4,"CurrentLevelExp":20,"CurrentLevelExpCap":90,)" +
                R"("PublicInts":{"top_pvp":3,"arena":1,"dung":1},"ArenaAttackingPartyJson":)" + Json(team).Write() +
                "}",
            std::string(1, '\2') + R"({"Id":"a","Result":"1","DateTime":"2030-01-07T08:00:00Z","PartyPower":"420",)"
                                   R"("Party":"pim:3:1,wren:9:0","Name":"Ren","AvatarUrl":"{}","Tier":"2"})"};
}

} // namespace Qel::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view record(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (static_cast<Record>(data[0] % RecordKinds)) {
        case Record::Team:
            ShowTeam(record);
            break;
        case Record::Profile:
            ShowProfile(record);
            break;
        case Record::DefenceLog:
            ShowDefenceLogRow(record);
            break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}

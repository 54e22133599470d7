// The records that the backend hands over about another player, which that player wrote, run through every path of
// the game that reads them. The first byte picks the record and the rest is its text:
//
// - the arena team record "PvPTeam", then the player's score on the arena's board, their name and their avatar record,
//   each after a separator: the arena screen fetches the team for the opponent's card, the party's editor opens against
//   it, and a fight of the arena's attacking party against it runs a few turns and is decided, won or lost by the first
//   byte's next bit, a win with its screen counting the points that it gave;
// - the public profile: a friend's card, the friend's row in the social screen's list, and the profile screen, each
//   fetching it from the backend as the game does;
// - the defence log "PvPDefenseLog", which attackers' reports fill: the arena screen's log shows it.
//
// The game refuses what it cannot use with a warning that gives its reason, and goes on. Anything else is a fault: an
// exception that leaves the game's own handling (the frame loop logs it as an error), any other logged error, a crash
// or a sanitizer's report. A fault prints what was logged and aborts, which libFuzzer and the stand-in both report.
#include "app/scenes.h"
#include "engine/assets/addressable_loader.h"
#include "engine/assets/catalogue.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/ui/nodes.h"
#include "foundation/json.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "foundation/singleton.h"
#include "fuzz/fuzz_target.h"
#include "game/arena/pvp/matchmaking_manager.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_combat_manager.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/arena/pvp/pvp_popup.h"
#include "game/arena/pvp/pvp_views.h"
#include "game/arena/pvp_player.h"
#include "game/base/buildings/base_building.h"
#include "game/combat/managers/combat_self_play.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/player/player_profile.h"
#include "game/liveops/player/player_profile_popup.h"
#include "game/missions/screens/win_screen_ui.h"
#include "game/social/friends/friend_data.h"
#include "game/social/friends/friend_tooltip_ui.h"
#include "game/social/friends/friends_manager.h"
#include "game/social/friends/social_popup.h"
#include "game/ui/popups/popup_root.h"
#include "services/local/local_services.h"
#include "support/arena_stage.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Qel;

namespace {

enum class Record { Team, Profile, DefenceLog };
constexpr std::size_t RecordKinds = 3;
/// Enough for a reply of the backend, and for what it opens to come to life.
constexpr int FramesToSettle = 4;
constexpr float FrameSeconds = 1.0f / 30;
/// A few turns of a fight on auto-battle, at the pace of the fights that play themselves.
constexpr int FightFrames = 40;
/// Long enough for the win screen to count through every tier.
constexpr int ResultFrames = 30;
/// The attacker's own score on the arena's board.
constexpr int OwnScore = 150;
constexpr std::int64_t PartySeed = 7;

/// What every input is shown on. It lasts as long as the process.
struct Screens {
    SceneObject* Canvas = nullptr;
    std::string OtherPlayerId;
    /// Built afresh for each input.
    std::shared_ptr<Base::PvPArenaBuilding> Arena;
};

Screens& Shown()
{
    static Screens screens;
    return screens;
}

void Settle(int frames = FramesToSettle)
{
    for (int frame = 0; frame < frames; ++frame) {
        FrameLoop::Instance().Step(FrameSeconds);
    }
}

void CloseEverything()
{
    UI::PopupRoot::Instance().Clear();
    Settle();
}

void Publish(std::string_view kind, std::string_view key, std::string_view record)
{
    Services::LocalServices& local = Services::LocalServices::Instance();
    local.Backend.ImportRecords(
        local.Device, Json::Object({{std::string(kind), Json::Object({{std::string(key), std::string(record)}})}}));
}

int ScoreOf(std::string_view text)
{
    int score = OwnScore;
    std::from_chars(text.data(), text.data() + text.size(), score);
    return score;
}

std::shared_ptr<Base::PvPArenaBuilding> Arena()
{
    return Shown().Arena;
}

/// Steps frames until every reply of the backend has come, so that none is left to reach a later input.
void SettleUntilIdle()
{
    do {
        Settle(1);
    } while (!Services::LocalServices::Instance().Backend.IsIdle());
    Settle();
}

/// An arena in a new save, with its attacking party: a few heroes of the tables, as a player might send.
void RecruitAttackers()
{
    SaveData& save = ProvideSingleton<SaveData>(std::make_unique<SaveData>());
    const auto row = GameData::Tables().BuildingData.Data.at("arena_0");
    Shown().Arena = std::static_pointer_cast<Base::PvPArenaBuilding>(
        Base::BaseBuilding::Create(PlayfabManager::Instance().ServerTime, row));
    save.WriteData("arena_slot", std::shared_ptr<Base::BaseBuilding>(Arena()));
    save.WriteData(Combat::CombatSpeedManager::autoSaveKey, true);
    const auto party = Combat::CombatSelfPlay::RandomParty(PartySeed, GameData::Configuration().MaxHeroLevel);
    for (std::size_t slot = 0; slot < party.size(); ++slot) {
        if (party[slot]) {
            save.WriteData(party[slot]->Id, party[slot]);
            Arena()->AttackingParty->AddToSlot(static_cast<int>(slot), party[slot]->Id);
        }
    }
}

/// The arena screen's card that shows the opponent, once its team has come.
UI::PvPOpponentUI* CardOf(const std::shared_ptr<PvP::PvPPlayer>& opponent)
{
    const auto* arena = UI::PopupRoot::Instance().TryGetPopupOfType<UI::PvPPopup>();
    if (!arena) {
        return nullptr;
    }
    for (const Ref<UI::PvPOpponentUI>& card : arena->PvPOpponents) {
        if (card && card->GetObject().IsActive() && card->Player == opponent) {
            return card.Get();
        }
    }
    return nullptr;
}

/// The win screen as the fight's view opens it, counting the score up to what the win gave, past tiers where it reaches
/// them.
void ShowVictory(int fromPoints, int toPoints)
{
    // A screen that comes later than this input is never made.
    const DisposableGroup waiting;
    SceneObject& stage = SceneObject::Create("Result", *Shown().Canvas);
    AddressableLoader::GetInstance<UI::WinScreenUI>(stage,
                                                    {waiting, [fromPoints, toPoints](Ref<UI::WinScreenUI> screen) {
                                                         screen->ShowPvP({AppOwner(), [] {}}, fromPoints, toPoints);
                                                     }});
    for (int frame = 0; frame < ResultFrames; ++frame) {
        FrameLoop::Instance().Step(Combat::CombatSelfPlay::FrameSeconds);
    }
    stage.Destroy();
}

/// A few turns of the attacking party against the opponent's team, and the decision.
void Fight(const std::shared_ptr<PvP::PvPPlayer>& opponent, bool won)
{
    Ref<SceneObject> root;
    const int fromPoints = LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP);
    PvP::PvPCombatManager& fight = Testing::StageArenaFight(opponent, root);
    for (int frame = 0; frame < FightFrames && !fight.CombatEnded; ++frame) {
        FrameLoop::Instance().Step(Combat::CombatSelfPlay::FrameSeconds);
    }
    if (!fight.CombatEnded) {
        if (won) {
            fight.NextWave();
        } else {
            fight.DefeatHandling(nullptr);
        }
    }
    // The score that a victory expects, before the backend's answer moves it on.
    const int toPoints = Arena()->LastReportedPoints;
    const bool victory = fight.Result > 0;
    Settle();
    root->DestroyAtOnce();
    if (victory) {
        ShowVictory(fromPoints, toPoints);
    }
}

/// The team as the arena meets it: on the card that the arena screen fills from the backend, in the party's editor
/// opened against it, and in a fight.
void ShowTeam(std::string_view input, bool won)
{
    const std::vector<std::string_view> parts = Fuzz::SplitParts(input);
    const auto part = [&parts](std::size_t index, std::string_view fallback) {
        return std::string(index < parts.size() ? parts[index] : fallback);
    };
    Publish("Public", "PvPTeam", parts[0]);
    const std::string name = part(2, "Ren");
    const auto opponent = std::make_shared<PvP::PvPPlayer>(Services::PlayerLeaderboardEntry{
        .PlayFabId = Shown().OtherPlayerId,
        .DisplayName = name,
        .StatValue = ScoreOf(part(1, "")),
        .Profile = {.DisplayName = name, .AvatarUrl = part(3, "")},
    });
    PvP::MatchmakingManager& matchmaking = PvP::MatchmakingManager::Instance();
    matchmaking.CachedOponents.clear();
    matchmaking.CachedOponents.Set(Shown().OtherPlayerId, opponent);

    UI::PopupRoot::Instance().Open<UI::PvPPopup>();
    Settle();
    // A card may show a bot instead: the team cannot be used, or the board's answer to an earlier fight came and the
    // screen met other opponents.
    if (UI::PvPOpponentUI* card = CardOf(opponent)) {
        card->Select();
        Settle();
    }
    CloseEverything();
    if (opponent->HasHeroes()) {
        Fight(opponent, won);
    }
    matchmaking.CachedOponents.clear();
    matchmaking.CurrentOpponent.reset();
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
    Publish("Public", "PublicProfile", record);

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
    CloseEverything();

    auto profile = std::make_shared<Player::PlayerProfile>();
    profile->PlayfabId = Shown().OtherPlayerId;
    profile->DisplayName = "Ren";
    UI::PlayerProfilePopup::OpenOtherPlayer(std::move(profile));
    Settle();
    CloseEverything();
}

/// The log as the arena screen's log shows it, read from the backend.
void ShowDefenceLog(std::string_view record)
{
    Publish("ReadOnly", "PvPDefenseLog", record);
    UI::PopupRoot::Instance().Open<UI::PvPPopup>();
    Settle();
    auto* arena = UI::PopupRoot::Instance().TryGetPopupOfType<UI::PvPPopup>();
    if (!arena) {
        Fuzz::Fault("the arena screen did not open");
    }
    arena->OpenDefenseLog();
    Settle();
    CloseEverything();
}

/// Puts back all that an input may have moved: the random draws, the save with its arena, and the player's score on
/// the board and as the game knows it.
void BeginInput()
{
    Random::Shared().Seed(PartySeed);
    RecruitAttackers();
    LeaderboardsManager& boards = LeaderboardsManager::Instance();
    boards.ResetLeaderboards();
    boards.SubmitScore(LeaderboardTypes::PvP, OwnScore, /*refreshLeaderboardPositions*/ false, /*forceUpdate*/ true);
    SettleUntilIdle();
    boards.CachedCurrentPlayer[LeaderboardTypes::PvP].StatValue = OwnScore;
}

/// One path for each kind of record, in the order of Record.
using Path = void (*)(std::string_view record, bool won);
constexpr std::array<Path, RecordKinds> Paths = {
    &ShowTeam,
    [](std::string_view record, bool) { ShowProfile(record); },
    [](std::string_view record, bool) { ShowDefenceLog(record); },
};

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
        local.Device.Identity(), {.CreateAccount = true},
        {AppOwner(), [](const Services::LoginResult& login) { Shown().OtherPlayerId = login.PlayFabId; }}, {});
    Settle();
}

std::vector<std::string> Seeds()
{
    const std::string team = R"({"Heroes":[{"Id":"pim","LvL":3,"Rank":1,"Items":{"Weapon":4}},null],)"
                             R"("Items":{"4":{"l":2,"i":"reed_bow","r":"Epic","s":{"fr":0.5,"sr":1}}}})";
    const std::string row = R"({"Id":"a","Result":"1","DateTime":"2030-01-07T08:00:00Z","PartyPower":"420",)"
                            R"("Party":"pim:3:1,wren:9:0","Name":"Ren","AvatarUrl":"{}","Tier":"2"})";
    // A whole party, each hero with a worn item of every kind, at levels, ranks and rolls past what the tables allow.
    const std::string party =
        R"({"Heroes":[{"Id":"aldous","LvL":30,"Rank":4,"Items":{"Weapon":1,"Medicine":2,"Damage":3,"Defence":4,)"
        R"("Relic":5}},{"Id":"brannoch","LvL":2147483647,"Rank":99},{"Id":"garrick","LvL":-5,"Rank":-1},)"
        R"({"Id":"oriel","LvL":9,"Items":{"Weapon":6}},{"Id":"pim","LvL":12}],"Items":{)"
        R"("1":{"l":39,"i":"reed_bow","r":"Legendary","s":{"fr":1e30,"sr":-1}},)"
        R"("2":{"l":1000000,"i":"mint_tea","r":"Rare","s":{"fr":0.9,"sr":0.1}},"3":{"l":5,"i":"whetstone"},)"
        R"("4":{"l":5,"i":"straw_hat","r":"None"},"5":{"l":-7,"i":"river_pearl","r":"Epic"},)"
        R"("6":{"l":2,"i":"ferry_oar","r":"Common","s":{"fr":0.5,"sr":0.5}}}})";
    const auto kind = [](Record record, int bits = 0) {
        return std::string(1, static_cast<char>(static_cast<int>(record) + bits * RecordKinds));
    };
    return {kind(Record::Team) + team + PartSeparator + "180" + PartSeparator + "Ren",
            kind(Record::Team, 1) + team + PartSeparator + "2147483647",
            kind(Record::Team) + party + PartSeparator + "-2147483648" + PartSeparator + "<b>Ren</b>" + PartSeparator +
                R"({"PortraitId":"portrait_wren","FrameId":"frame_wood"})",
            kind(Record::Profile) + R"({"Level":4,"CurrentLevelExp":20,"CurrentLevelExpCap":90,)" +
                R"("PublicInts":{"top_pvp":3,"arena":1,"dung":1},"ArenaAttackingPartyJson":)" + Json(team).Write() +
                "}",
            kind(Record::DefenceLog) + "[" + row + "," + row + "]"};
}

} // namespace Qel::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view record(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool won = (data[0] / RecordKinds) % 2 == 0;
    BeginInput();
    Paths[data[0] % RecordKinds](record, won);
    // Every reply comes within its input.
    SettleUntilIdle();
    return 0;
}

// The arena between two players on one backend: defences, attacks on bots and on each other, the cooldown and its
// skip, the clock, the defence log, a rank-up and the end of a season.
#include "drive/inspection.h"
#include "drive/paths.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/ui.h"
#include "foundation/enum_names.h"
#include "foundation/frame_time.h"
#include "game/arena/pvp/matchmaking_manager.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/arena/pvp/pvp_popup.h"
#include "game/arena/pvp_player.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/gamedata/pvp_bot_data.h"
#include "game/liveops/player/player_profile.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rewards/mission_reward.h"
#include "game/missions/screens/win_screen_ui.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_manager.h"
#include "game/ui/popups/popup_root.h"
#include "services/backend.h"
#include "services/backend/local_backend.h"
#include "services/backend_types.h"
#include "services/local/local_services.h"
#include "services/services.h"
#include "support/journey.h"

#include <functional>
#include <limits>
#include <map>

namespace Qel {
namespace {

using namespace std::chrono_literals;

class Arena : public Journey {
protected:
    /// A player of the estate with every building, on a device of their own, whose fights play themselves.
    void StartAs(const std::string& device)
    {
        Quit();
        Launch.Profile = device;
        StartFrom("established", R"({"Ints": {"CombatAuto": 1}})");
        UntilBase();
    }

    /// Back on a device that has played before.
    void ComeBackAs(const std::string& device)
    {
        Quit();
        Launch.Profile = device;
        Start();
        UntilBase();
    }

    void OpenArena(std::string_view shown = "PvPPopup/Opponents")
    {
        Tap("quarry");
        Wait(2);
        Tap("quarry/Arena");
        Wait(1);
        Tap("DungeonEnterButton");
        Until(shown);
    }

    static Base::PvPArenaBuilding& Building() { return *Base::BuildingManager::GetArenaBuilding(); }

    static void SetScore(int score)
    {
        LeaderboardsManager::Instance().SubmitScore(LeaderboardTypes::PvP, score, true, true);
    }

    /// The card of the opponent of that name, from 1; 0 when none shows it.
    int CardOf(const std::string& name)
    {
        for (int card = 1; card <= 3; ++card) {
            const std::string path = fmt::format("OpponentCard#{}/Name", card);
            if (IsShown(path) && TextOf(path) == name) {
                return card;
            }
        }
        return 0;
    }

    /// A card of a bot, which any name of the bot table is.
    int BotCard()
    {
        for (int card = 1; card <= 3; ++card) {
            const std::string path = fmt::format("OpponentCard#{}/Name", card);
            if (IsShown(path) && TextOf(path) != Rival) {
                return card;
            }
        }
        return 0;
    }

    /// A player on a device of their own, who defends with brannoch alone, and whose name becomes Rival.
    void StartAsTheRival(const std::string& device)
    {
        StartAs(device);
        Rival = PlayfabManager::Instance().PlayerProfile->DisplayName;
        OpenArena();
        Tap("EditDefence");
        Until("PartySelectionPopup");
        Tap("brannoch");
        Back();
        Until("PvPPopup/Opponents");
    }

    /// An attack on the rival in which nobody moves, until the clock runs out and the defence has held.
    void LoseToTheRivalsClock()
    {
        const int card = CardOf(Rival);
        ASSERT_GT(card, 0) << "the rival is not among the opponents";
        Attack(card);
        Tap("DisableAuto");
        // The fight's time runs on the frames: a clock moved on ends no fight.
        Wait(static_cast<float>(GameData::Configuration().PvPCombatDuration) + 1);
        Until("PvPLoseScreen/BackToBase", 10);
    }

    /// From a card, with the party of three.
    void Attack(int card)
    {
        ASSERT_GT(card, 0);
        Tap(fmt::format("OpponentCard#{}/Fight", card));
        Until("PartySelectionPopup");
        if (Building().AttackingParty->GetHeroesAmountInParty() == 0) {
            for (const char* hero : {"brannoch", "sefa", "oriel"}) {
                Tap(hero);
            }
        }
        Tap("StartPvPFight");
        Until("CombatScene/Hud");
    }

    /// Past the end of the current season, and until the next has begun for the arena.
    void SkipPastSeason()
    {
        const int seed = Building().LastPvPSeed;
        Skip(GameData::Tables().PvPData.Data.EndTime - PlayfabManager::Instance().ServerTime + 1min);
        WaitUntil([&] { return Building().LastPvPSeed != seed; }, "the next season", 60);
        Wait(2);
    }

    /// A fight against the first opponent on offer, in which nobody moves: the heroes wait for the player.
    void AttackAndStandStill()
    {
        StartAs("player");
        OpenArena();
        Until("OpponentCard#1/Fight");
        Attack(1);
        Tap("DisableAuto");
        Wait(1.5f);
    }

    /// The seconds that the fight's clock reads, also while the panel covers the fight.
    static int FightClock()
    {
        const auto all = Drive::FindAll("FightClock");
        const std::string text = all.empty() ? "" : Drive::OwnText(*all.front()).value_or("");
        const std::size_t colon = text.find(':');
        return std::stoi(text.substr(0, colon)) * 60 + std::stoi(text.substr(colon + 1));
    }

    static int ArenaMails()
    {
        int count = 0;
        for (const auto& mail : MailSystem::MailManager::Instance().CurrentMail) {
            count += mail->Content.HeaderKey == "mail.arenaheader" ? 1 : 0;
        }
        return count;
    }

    std::string Rival;
};

TEST_F(Arena, TwoPlayersAttackEachOthersDefenceThroughASeason)
{
    // The rival sets a defence and has some points.
    StartAsTheRival("rival");
    EXPECT_TRUE(SaveData::Instance().DefensivePlayerTeam->Contains("brannoch"));
    SetScore(40);
    Wait(3);
    // Points that came without a defence, here while the arena is open, light nothing on its log.
    EXPECT_FALSE(IsShown("LogNew")) << "no defence has been fought";

    // The player beats a bot, and skips the cooldown that follows.
    StartAs("player");
    OpenArena();
    Shot("arena");
    Until("OpponentCard#3/Name");
    const int bot = BotCard();
    Attack(bot);
    Until("PvPWinScreen/Next", 240);
    ExpectTheFightersHidden();
    Shot("arena_victory");
    Tap("PvPWinScreen/Next");
    Until("PvPPopup/Cooldown");
    EXPECT_EQ(Building().BattlesCount, 4);
    Until("OpponentCard#1/Fight");
    const auto fightable = [&] { return Find("OpponentCard#1/Fight").GetComponent<PushButton>()->IsInteractable(); };
    EXPECT_FALSE(fightable()) << "no attack during the cooldown";
    const int gems = SaveData::Instance().ReadDataAsInt("Premium");
    Tap("SkipWithGems");
    UntilGone("PvPPopup/Cooldown");
    EXPECT_EQ(SaveData::Instance().ReadDataAsInt("Premium"), gems - 5);
    EXPECT_TRUE(fightable());

    // Against the rival nobody moves, and the clock runs out.
    Wait(3);
    LoseToTheRivalsClock();
    Wait(1);
    ExpectTheFightersHidden();
    Shot("arena_defeat");
    Tap("PvPLoseScreen/BackToBase");
    Until("PvPPopup/Opponents");

    // The rival's log shows the defence that held, and its points.
    ComeBackAs("rival");
    OpenArena();
    EXPECT_TRUE(IsShown("LogNew"));
    Tap("DefenceLog");
    Until("LogRow");
    Wait(1);
    Shot("arena_defence_log");
    EXPECT_TRUE(IsShown("LogRow/WinBanner"));
    EXPECT_EQ(TextOf("LogRow/Points"), "10");
    EXPECT_FALSE(IsShown("LogNew"));
    EXPECT_EQ(LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP), 50);

    // A win past a tier's points ranks the player up.
    ComeBackAs("player");
    SetScore(95);
    OpenArena();
    Attack(BotCard());
    Tap("EnableAuto");
    Until("PvPWinScreen", 240);
    Tap("WinScreen/Skip");
    Tap("PvPWinScreen/Next");
    Until("WinScreen/Claim");
    Shot("arena_rank_rewards");
    EXPECT_EQ(TextOf("WinScreen/Ribbon/Title"), "Victory!");
    Tap("WinScreen/Claim");
    Until("PvPPopup/Opponents");
    EXPECT_EQ(Building().RankUpCount, 1);

    // The season ends, and its reward comes by mail, once: the next season's end, for which the player did not
    // play, brings nothing.
    EXPECT_EQ(ArenaMails(), 0);
    SkipPastSeason();
    EXPECT_EQ(ArenaMails(), 1);
    EXPECT_EQ(Building().RankUpCount, 0);
    SkipPastSeason();
    EXPECT_EQ(ArenaMails(), 1);
}

// Points won by the defence pass two tiers while the arena stays closed, and the season ends before the player opens
// it: the two tiers' rewards come by mail, then the season's reward of the rank that they reach, and neither a restart
// nor the next season pays any of them again.
TEST_F(Arena, TiersThatPointsWonAwayPassedArePaidByMailWhenTheSeasonEndsFirst)
{
    StartAs("player");
    ASSERT_EQ(Building().RankUpCount, 0);
    SetScore(Building().GetPointRequirement(0) + Building().GetPointRequirement(1) + 5);
    Wait(2);
    const auto arenaMail = [] {
        std::vector<std::string> mails;
        for (const auto& mail : MailSystem::MailManager::Instance().CurrentMail) {
            const auto& content = mail->Content;
            if (content.HeaderKey == "mail.arenaheader" || content.HeaderKey == "mail.arenarankheader") {
                mails.push_back(
                    fmt::format("{} {}", content.HeaderKey, content.DescriptionArgs.Items().at(0).AsString()));
            }
        }
        return mails;
    };
    using Base::PvPArenaBuilding;
    const std::vector<std::string> paid{"mail.arenarankheader " + PvPArenaBuilding::GetRankTitle(0),
                                        "mail.arenarankheader " + PvPArenaBuilding::GetRankTitle(1),
                                        "mail.arenaheader " + PvPArenaBuilding::GetRankTitle(2)};
    SkipPastSeason();
    EXPECT_EQ(arenaMail(), paid);
    EXPECT_EQ(Building().RankUpCount, 0) << "the new season begins at the first tier";
    Tap("MailButton");
    Until("MailInboxPopup/Tabs");
    Tap("MailInboxPopup/MailEntry/=Arena rank reward");
    Until("MailContentPopup/Description");
    // The rank is named in the player's language.
    EXPECT_THAT(TextOf("MailContentPopup/Description"),
                testing::ContainsRegex("passed the rank (Bronze|Silver) before"));
    Wait(0.5f);
    Shot("arena_season_rank_mail");
    Tap("MailContentPopup/CloseButton");
    UntilGone("MailContentPopup");
    Tap("MailInboxPopup/MailEntry/=Arena season rewards");
    Until("MailContentPopup/Description");
    EXPECT_THAT(TextOf("MailContentPopup/Description"), testing::HasSubstr("your rank is Gold."));
    Wait(0.5f);
    Shot("arena_season_mail");

    ComeBackAs("player");
    Wait(3);
    EXPECT_EQ(arenaMail(), paid);
    SkipPastSeason();
    EXPECT_EQ(arenaMail(), paid);
}

// Points won while the player was away, by the defence, pass a tier: the arena finds the rank-up as it opens, says
// so rather than "Victory!", fills the bar to the new rank, and its Claim pays the tier's rewards once and keeps the
// rank; nothing is left for the next start to find again.
TEST_F(Arena, ARankUpThatPointsWonAwayFromAFightBringShowsAsOneAndPaysItsRewardsOnce)
{
    StartAs("player");
    const int need = Building().GetPointRequirement(0);
    ASSERT_EQ(Building().RankUpCount, 0);
    const auto reward = Building().GetTierReward(0);
    ASSERT_TRUE(reward && !reward->Rewards.empty());
    SetScore(need + 5);
    const auto balance = [](const std::string& currency) {
        return Currency::CurrencyManager::Instance().GetCurrency(ParseEnum<Currency::CurrencyType>(currency));
    };
    std::map<std::string, int> before;
    for (const auto& line : reward->Rewards) {
        before[line->GetData().RewardId] = balance(line->GetData().RewardId);
    }

    OpenArena("WinScreen/Skip");
    EXPECT_EQ(TextOf("WinScreen/Ribbon/Title"), "Rank up!");
    const std::string from = TextOf("PvPWinScreen/RankTitle");
    // Nothing of the arena shows round the sheet: neither the rank that the bar is about to reach, nor a Fight beside
    // the screen's Skip.
    const std::vector<UiElement> drawn = Ui::GetElements();
    const auto drawnAt = [&drawn](const SceneObject& object) {
        return std::ranges::find(drawn, &object, [](const UiElement& element) { return &element.Box->GetObject(); }) -
               drawn.begin();
    };
    for (const char* beneath :
         {"PvPPopup/RankIcon", "PvPPopup/RankTitle", "PvPPopup/RankPoints", "OpponentCard#1/Fight"}) {
        EXPECT_TRUE(IsShown("WinScreen/Backdrop") &&
                    ScreenRectOf("WinScreen/Backdrop").Contains(ScreenRectOf(beneath)) &&
                    drawnAt(Find("WinScreen/Backdrop")) > drawnAt(Find(beneath)))
            << beneath << " shows beside the rank-up";
    }
    Wait(1);
    Shot("arena_rank_up_away");
    Tap("WinScreen/Skip");
    Until("PvPWinScreen/Next");
    const std::string reached = TextOf("PvPWinScreen/RankTitle");
    EXPECT_NE(reached, from) << "the bar fills on to the next rank";
    Tap("PvPWinScreen/Next");
    Until("WinScreen/Claim");
    EXPECT_EQ(TextOf("WinScreen/Ribbon/Title"), "Rank up!");
    EXPECT_EQ(TextOf("WinScreen/RewardsText"), "Rank rewards");
    EXPECT_EQ(Find("WinScreen").RequireComponent<UI::WinScreenUI>().GetRewardItems().size(), reward->Rewards.size());
    Shot("arena_rank_up_away_rewards");
    Tap("WinScreen/Claim");
    UntilGone("WinScreen");
    EXPECT_EQ(Building().RankUpCount, 1);
    EXPECT_EQ(TextOf("PvPPopup/RankTitle"), reached);
    for (const auto& line : reward->Rewards) {
        const std::string& id = line->GetData().RewardId;
        EXPECT_EQ(balance(id) - before[id], line->GetData().Count) << id;
    }
    EXPECT_FALSE(IsShown("LogNew")) << "the points came, but no defence is new to the log";

    ComeBackAs("player");
    OpenArena();
    Wait(2);
    EXPECT_FALSE(IsShown("WinScreen")) << "the rank-up comes once";
    EXPECT_EQ(Building().RankUpCount, 1);
    for (const auto& line : reward->Rewards) {
        const std::string& id = line->GetData().RewardId;
        EXPECT_EQ(balance(id) - before[id], line->GetData().Count) << id << " paid once";
    }
}

// The rank-up is a layer of the arena: each back, by the key or on screen, takes it one view on as its own button
// would, from the filling bar to the rewards, and from the rewards to the arena, paying them once; the next back leaves
// the arena. Home leaves the arena and the rank-up with it, and the rank-up waits, unpaid, for the arena to open again.
class RankUpBack : public Arena, public testing::WithParamInterface<bool> {
protected:
    void GoBack()
    {
        if (GetParam()) {
            Back();
        } else {
            Tap("NavigationBackButton");
        }
        Wait(1);
    }

    /// What the first tier pays, as the player owns it.
    std::map<std::string, int> Owned() const
    {
        std::map<std::string, int> owned;
        for (const auto& line : Building().GetTierReward(0)->Rewards) {
            const std::string& id = line->GetData().RewardId;
            owned[id] = Currency::CurrencyManager::Instance().GetCurrency(ParseEnum<Currency::CurrencyType>(id));
        }
        return owned;
    }
};

TEST_P(RankUpBack, EachBackTakesTheRankUpOneViewOnAndHomeLeavesItForTheNextOpening)
{
    StartAs("player");
    SetScore(Building().GetPointRequirement(0) + 5);
    const std::map<std::string, int> before = Owned();
    OpenArena("WinScreen/Skip");
    Tap("HomeButton");
    UntilGone("PvPPopup");
    Wait(1);
    EXPECT_FALSE(IsShown("WinScreen")) << "the rank-up stays over the base";
    EXPECT_EQ(Building().RankUpCount, 0);
    EXPECT_EQ(Owned(), before);

    OpenArena("WinScreen/Skip");
    GoBack();
    EXPECT_TRUE(IsShown("PvPWinScreen/Next")) << "the bar is filled";
    ASSERT_NE(UI::PopupRoot::Instance().TryGetPopupOfType<UI::PvPPopup>(), nullptr) << "the arena closed";
    GoBack();
    Until("WinScreen/Claim");
    EXPECT_EQ(Building().RankUpCount, 0) << "the rewards are paid before they show";
    GoBack();
    UntilGone("WinScreen");
    EXPECT_TRUE(IsShown("PvPPopup/Opponents"));
    EXPECT_EQ(Building().RankUpCount, 1);
    for (const auto& line : Building().GetTierReward(0)->Rewards) {
        const std::string& id = line->GetData().RewardId;
        EXPECT_EQ(Owned().at(id) - before.at(id), line->GetData().Count) << id;
    }
    GoBack();
    UntilGone("PvPPopup");
    EXPECT_FALSE(IsShown("GenericTwoButtonPopup")) << "the back asks to quit";
}

INSTANTIATE_TEST_SUITE_P(Arena, RankUpBack, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Key" : "OnScreen"; });

// A win whose report the backend never hears: the player is told, and the points shown reach the board on Retry.
TEST_F(Arena, AWinThatCannotBeReportedIsOfferedAgainUntilItsPointsReachTheBoard)
{
    StartAs("player");
    OpenArena();
    Until("OpponentCard#3/Name");
    const int before = LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP);
    Fail("UpdatePvPMatchResult", 2);
    Attack(BotCard());
    Until("ErrorPopup/=Arena result error", 240);
    Shot("arena_report_failed");
    Tap("ErrorPopup/=Retry");
    Wait(2);
    EXPECT_TRUE(IsShown("ErrorPopup/=Arena result error")) << "the second try fails too";
    Tap("ErrorPopup/=Retry");
    UntilGone("ErrorPopup");
    Wait(3);
    EXPECT_FALSE(IsShown("ErrorPopup"));
    const int gained = Building().LastReportedPoints - before;
    EXPECT_GT(gained, 0);
    EXPECT_EQ(LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP), before + gained);
}

// The result is kept the moment the fight is decided: a game closed or killed on the result screen, before the backend
// has answered, sends it at its next start, and it counts once, for the winner's points and the defender's log alike.
TEST_F(Arena, AResultNotYetAnsweredWhenTheGameEndsReachesTheBackendOnceAtTheNextStart)
{
    struct Case {
        const char* Name;
        /// Of the profiles.
        const char* Tag;
        bool Killed;
        bool AgainstTheRival;
    };
    for (const Case& row : {Case{"closed on a win", "a", false, false}, Case{"killed on a win", "b", true, false},
                            Case{"killed on a defence that held", "c", true, true}}) {
        SCOPED_TRACE(row.Name);
        const std::string player = std::string("player") + row.Tag;
        const std::string rival = std::string("rival") + row.Tag;
        int rivalScore = 0;
        if (row.AgainstTheRival) {
            StartAsTheRival(rival);
            Wait(3);
            rivalScore = LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP);
        }
        StartAs(player);
        OpenArena();
        Until("OpponentCard#3/Name");
        const int before = LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP);
        Backend().SetFault("UpdatePvPMatchResult", {.What = Services::BackendFault::Kind::Hang});
        if (row.AgainstTheRival) {
            LoseToTheRivalsClock();
        } else {
            Attack(BotCard());
            Until("PvPWinScreen/Next", 240);
        }
        const int gained = Building().LastReportedPoints - before;
        Wait(1);
        if (row.Killed) {
            Kill();
        } else {
            Quit();
        }
        for (int start = 0; start < 2; ++start) {
            ComeBackAs(player);
            Wait(3);
            EXPECT_EQ(LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP), before + gained)
                << "start " << start;
            EXPECT_TRUE(PlayfabManager::PendingMatches().empty()) << "start " << start;
        }
        if (row.AgainstTheRival) {
            ComeBackAs(rival);
            Wait(3);
            EXPECT_EQ(LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP), rivalScore + 10);
            OpenArena();
            Tap("DefenceLog");
            Until("LogRow");
            Wait(1);
            EXPECT_TRUE(IsShown("LogRow#1/WinBanner"));
            EXPECT_FALSE(IsShown("LogRow#2")) << "the defence is logged once";
        }
    }
}

// The backend took the report, but its answer was lost on the way: Retry sends it again, and it counts once.
TEST_F(Arena, AReportWhoseAnswerWasLostCountsOnceWhenSentAgain)
{
    StartAs("player");
    OpenArena();
    Until("OpponentCard#3/Name");
    const int before = LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP);
    Backend().SetFault("UpdatePvPMatchResult", {.What = Services::BackendFault::Kind::Unanswered, .Times = 1});
    Attack(BotCard());
    Until("ErrorPopup/=Arena result error", 240);
    const int gained = Building().LastReportedPoints - before;
    ASSERT_GT(gained, 0);
    Tap("ErrorPopup/=Retry");
    UntilGone("ErrorPopup");
    Wait(3);
    EXPECT_EQ(LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP), before + gained);
    EXPECT_TRUE(PlayfabManager::PendingMatches().empty());
}

// A win on a score at the very top of what a score holds stays at the top.
TEST_F(Arena, AWinAtTheTopOfWhatAScoreHoldsStaysThere)
{
    constexpr int top = std::numeric_limits<int>::max();
    StartAsTheRival("rival");
    SetScore(top);
    Wait(3);
    // Kept scores are the player's own save, which may be damaged or edited: they are sent as they stand.
    StartAs("player");
    SaveData::Instance().WriteData(LeaderboardsManager::PendingScoresSaveKey, fmt::format(R"({{"PvP": {}}})", top - 1));
    PersistentGameState::Instance().TriggerSync();
    Wait(1);
    ComeBackAs("player");
    Wait(3);
    ASSERT_EQ(LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP), top - 1);
    OpenArena();
    // The tiers that the score passed are paid first.
    Wait(2);
    for (int tiers = 0; IsShown("WinScreen") && tiers < 20; ++tiers) {
        Tap(IsShown("WinScreen/Skip")    ? "WinScreen/Skip"
            : IsShown("WinScreen/Claim") ? "WinScreen/Claim"
                                         : "PvPWinScreen/Next");
        Wait(1);
    }
    Until("OpponentCard#1/Name");
    const int card = CardOf(Rival);
    ASSERT_NE(card, 0);
    Attack(card);
    Wait(1);
    if (IsShown("EnableAuto")) {
        Tap("EnableAuto");
    }
    Until("PvPWinScreen/Next", 240);
    EXPECT_EQ(Building().LastReportedPoints, top);
    EXPECT_EQ(TextOf("PvPWinScreen/FinalRank/Score"), std::to_string(top));
    Wait(3);
    EXPECT_EQ(LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP), top);
}

// A save keeps only so many results waiting for the backend, since any of them may never have reached it. With that
// many waiting, such as won fights whose results never got through, a fight would lose one of them or keep more: the
// arena asks to send them instead, and uses no battle; sent and failing again, it asks again. Once they have gone, the
// fight starts.
TEST_F(Arena, WithTheMostResultsThatASaveKeepsWaitingTheNextFightWaitsForThemToBeSent)
{
    constexpr int Kept = static_cast<int>(PlayfabManager::MostMatchesKept);
    // Short of a rank-up, which would open over the arena.
    constexpr int Points = 1;
    StartAs("player");
    const std::string line = "00000000000000aa";
    Json reports = Json::Array();
    for (int count = 1; count <= Kept; ++count) {
        reports.Append(Json::Object({{"DefendingUserId", "bot"},
                                     {"Result", "-1"},
                                     {"Points", std::to_string(Points)},
                                     {"MatchId", Services::ArenaMatchId{.Line = line, .Count = count}.Write()},
                                     {"KeptFrom", "1"}}));
    }
    SaveData& save = SaveData::Instance();
    save.WriteData(PlayfabManager::PendingMatchResultsSaveKey, reports.Write());
    save.WriteData(PlayfabManager::MatchLineSaveKey, line);
    save.WriteData(PlayfabManager::MatchCountSaveKey, Kept);
    PersistentGameState::Instance().TriggerSync();
    Wait(1);
    const int before = LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP);
    // The next start cannot send them either.
    BeforeFirstScene = [this] { Fail("UpdatePvPMatchResult", Kept); };
    ComeBackAs("player");
    BeforeFirstScene = nullptr;
    Wait(3);
    ASSERT_EQ(PlayfabManager::PendingMatches().size(), PlayfabManager::MostMatchesKept);

    OpenArena();
    Until("OpponentCard#3/Name");
    const int battles = Building().BattlesCount;
    Tap(fmt::format("OpponentCard#{}/Fight", BotCard()));
    Until("PartySelectionPopup");
    for (const char* hero : {"brannoch", "sefa", "oriel"}) {
        Tap(hero);
    }
    Tap("StartPvPFight");
    Until("GenericTwoButtonPopup/=Results on their way");
    Shot("arena_results_waiting");
    Tap("GenericTwoButtonPopup/Button1");
    UntilGone("GenericTwoButtonPopup");
    Wait(1);
    EXPECT_EQ(Building().BattlesCount, battles);
    EXPECT_FALSE(IsShown("CombatScene/Hud"));
    EXPECT_EQ(PlayfabManager::PendingMatches().size(), PlayfabManager::MostMatchesKept);

    // Sent at the player's word, they fail again: the player is asked again, once, free to wait or to try again.
    Tap("StartPvPFight");
    Until("GenericTwoButtonPopup/=Results on their way");
    Fail("UpdatePvPMatchResult", Kept);
    Tap("GenericTwoButtonPopup/Button2");
    Wait(2);
    EXPECT_TRUE(IsShown("GenericTwoButtonPopup/=Results on their way"));
    EXPECT_FALSE(IsShown("GenericTwoButtonPopup#2")) << "once for all of them";
    EXPECT_EQ(PlayfabManager::PendingMatches().size(), PlayfabManager::MostMatchesKept);
    Tap("GenericTwoButtonPopup/Button2");
    UntilGone("GenericTwoButtonPopup");
    Wait(3);
    EXPECT_EQ(Building().BattlesCount, battles);
    EXPECT_TRUE(PlayfabManager::PendingMatches().empty());
    EXPECT_EQ(LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP), before + Kept * Points);
    Tap("StartPvPFight");
    Until("CombatScene/Hud");
    EXPECT_EQ(Building().BattlesCount, battles - 1);
}

// A score near the top of what a score holds, or past the strongest bot, shows the rank it has earned as soon as the
// arena opens, under the rank-ups that it pays, and still meets opponents: the strongest bots, where none is stronger.
TEST_F(Arena, AScoreAtTheTopShowsTheRankItHasEarnedAndMeetsOpponents)
{
    constexpr int top = std::numeric_limits<int>::max();
    StartAs("player");
    // The tables of each start are its own.
    const auto bots = [] { return GameData::Tables().PvPBotsData.Data; };
    const int band = GameData::Configuration().MaxPvPMatchmakingRankDifference;
    // Past the strongest bot by more than matchmaking looks above a score.
    const int past = std::ranges::max(bots(), {}, &GameData::PvPBotData::RankPoints)->RankPoints + band + 1;
    for (const int score : {top, top - 1, top - 50, past}) {
        SCOPED_TRACE(score);
        const std::string device = fmt::format("player{}", score);
        StartAs(device);
        SaveData::Instance().WriteData(LeaderboardsManager::PendingScoresSaveKey,
                                       fmt::format(R"({{"PvP": {}}})", score));
        PersistentGameState::Instance().TriggerSync();
        Wait(1);
        ComeBackAs(device);
        Wait(3);
        ASSERT_EQ(LeaderboardsManager::Instance().GetScore(LeaderboardTypes::PvP), score);
        OpenArena("PvPPopup/RankTitle");
        Wait(2);
        ASSERT_TRUE(IsShown("WinScreen")) << "the rank-ups are paid";
        EXPECT_EQ(TextOf("PvPPopup/RankTitle"), "Runic");
        EXPECT_EQ(TextOf("PvPPopup/FinalRank/Score"), std::to_string(score));
        // The arena's own, not the rank-up's over it.
        EXPECT_FALSE(Find("PvPPopup").RequireComponent<UI::PvPPopup>().RegularRankArea->IsActiveInHierarchy());
        if (score == top - 1) {
            Shot("arena_top_score_under_its_rank_ups");
        }
        for (int tiers = 0; IsShown("WinScreen") && tiers < 20; ++tiers) {
            Tap(IsShown("WinScreen/Skip")    ? "WinScreen/Skip"
                : IsShown("WinScreen/Claim") ? "WinScreen/Claim"
                                             : "PvPWinScreen/Next");
            Wait(1);
        }
        EXPECT_EQ(Building().RankUpCount, Base::PvPArenaBuilding::MaxRankCount);
        Until("OpponentCard#3/Name");
        EXPECT_EQ(TextOf("PvPPopup/RankTitle"), "Runic");
        const auto table = bots();
        for (int card = 1; card <= 3; ++card) {
            const std::string name = TextOf(fmt::format("OpponentCard#{}/Name", card));
            // The players of the rows before stand near the top too.
            if (const auto bot = std::ranges::find(table, name, &GameData::PvPBotData::Name); bot != table.end()) {
                EXPECT_GE((*bot)->RankPoints, past - 2 * band - 1) << name << " is among the strongest";
            }
        }
    }
}

// A damaged list of kept reports, or of kept scores, costs at most what it spoils: the game still starts, and no report
// is left kept.
TEST_F(Arena, ADamagedListOfKeptReportsOrScoresStillLetsTheGameStart)
{
    const std::string_view reports = PlayfabManager::PendingMatchResultsSaveKey;
    const std::string_view scores = LeaderboardsManager::PendingScoresSaveKey;
    const std::pair<std::string_view, const char*> damaged[] = {
        {reports, R"([{"MatchId": "7", "Result": [1]}])"},
        {reports, R"([5, {"MatchId": "8", "Result": {}}])"},
        {reports, R"({"MatchId": "9"})"},
        {reports, "[{"},
        {scores, R"({"Dungeon": "x"})"},
        {scores, R"([7])"},
        {scores, "{"},
    };
    for (const auto& [key, kept] : damaged) {
        SCOPED_TRACE(kept);
        StartAs("player");
        SaveData::Instance().WriteData(key, kept);
        PersistentGameState::Instance().TriggerSync();
        Wait(1);
        ComeBackAs("player");
        Wait(3);
        EXPECT_TRUE(PlayfabManager::PendingMatches().empty());
    }
}

TEST_F(Arena, TheFightClockKeepsRealTimeWhenTheFightIsSpedUpOrHeld)
{
    AttackAndStandStill();
    const auto clock = &Arena::FightClock;
    const int start = clock();
    EXPECT_GE(start, 297);

    Tap("SpeedControls/EnableSpeedUp");
    Wait(1);
    ASSERT_GT(Time::GetScale(), 1);
    Wait(10);
    EXPECT_NEAR(start - clock(), 11, 1) << "at " << Time::GetScale() << " times the speed";

    // Holding a fighter stops the fight, and not its clock.
    Hold("Enemy1");
    Until("CombatantInfoUI");
    Wait(1);
    ASSERT_EQ(Time::GetScale(), 0);
    Wait(10);
    EXPECT_NEAR(start - clock(), 23, 2) << "while the fight stood still";
    Back();
}

// The device's clock moved by hand during a fight neither gives it more than its length nor ends it, while time away
// from the game, minimised or paused, counts against it as the fight's own time does.
TEST_F(Arena, TheFightClockCountsTimeAwayAndNotTheDevicesClock)
{
    const struct {
        const char* Move;
        TimeSpan By;
        bool Away;
    } moves[] = {
        {"back an hour", -1h, false},
        {"back a day", -24h, false},
        {"back a year", -TimeSpan(std::chrono::days(365)), false},
        {"to the last date", TimeSpan::FromTicks(DateTime::MaxValue().Ticks()), false},
        {"a minute away", 1min, true},
    };
    for (const auto& [move, by, away] : moves) {
        SCOPED_TRACE(move);
        AttackAndStandStill();
        const int before = FightClock();
        if (away) {
            Skip(by);
        } else {
            MoveTheClock(by);
        }
        Wait(2);
        ASSERT_FALSE(Drive::FindAll("FightClock").empty()) << "the fight ended";
        EXPECT_LE(FightClock(), GameData::Configuration().PvPCombatDuration);
        EXPECT_NEAR(before - FightClock(), 2 + (away ? by.TotalSeconds() : 0), 1);
    }
}

TEST_F(Arena, AnotherPlayersBrokenTeamCostsOnlyTheirCard)
{
    StartAs("broken");
    const std::string broken = PlayfabManager::Instance().PlayerProfile->DisplayName;
    const std::string brokenId = PlayfabManager::Instance().PlayerProfile->PlayfabId;
    const Services::DeviceInfo device = Services::LocalServices::Instance().Device;

    StartAs("player");
    // Written by hand, as somebody else's client might.
    Json records = Backend().ExportRecords(device);
    records.Find("Public")->Set("PvPTeam", R"({"Heroes":[{"Id":"nobody","LvL":"<b>"}]})");
    Backend().ImportRecords(device, records);
    OpenArena();
    Until("OpponentCard#3/Name");
    ASSERT_TRUE(PvP::MatchmakingManager::Instance().CachedOponents.contains(brokenId)) << "was an opponent";
    EXPECT_EQ(CardOf(broken), 0);
    EXPECT_TRUE(CanTap("OpponentCard#1/Fight"));
    Shot("arena_without_broken");
}

TEST_F(Arena, TheBotsOnOfferDifferFromEachOtherAndFromTheOneJustFought)
{
    StartAs("player");
    const auto cards = [this] {
        std::vector<std::pair<std::string, std::string>> shown;
        for (int card = 1; card <= 3; ++card) {
            shown.emplace_back(
                TextOf(fmt::format("OpponentCard#{}/Name", card)),
                Find(fmt::format("OpponentCard#{}/Portrait", card)).GetComponent<Image>()->GetSprite().GetAddress());
        }
        return shown;
    };
    // Each time the arena is opened after a fight, with the opponent of that fight the last one fought.
    for (int visit = 0; visit < 6; ++visit) {
        OpenArena();
        Until("OpponentCard#3/Name");
        Wait(1);
        const auto shown = cards();
        if (visit == 0) {
            Shot("arena_bots");
        }
        for (std::size_t one = 0; one < shown.size(); ++one) {
            for (std::size_t other = one + 1; other < shown.size(); ++other) {
                EXPECT_NE(shown[one].first, shown[other].first) << "visit " << visit;
                EXPECT_NE(shown[one].second, shown[other].second) << shown[one].first << " and " << shown[other].first;
            }
        }
        PvP::MatchmakingManager& matchmaking = PvP::MatchmakingManager::Instance();
        if (visit > 0) {
            EXPECT_THAT(shown, testing::Not(testing::Contains(testing::Key(matchmaking.CurrentOpponent->GetName()))))
                << "the bot just fought";
        }
        for (const auto& bot : GameData::Tables().PvPBotsData.Data) {
            if (bot->Name == shown[0].first) {
                matchmaking.CurrentOpponent = bot->Team;
            }
        }
        ASSERT_TRUE(matchmaking.CurrentOpponent);
        matchmaking.ClearCachedOpponents();
        Back();
        UntilGone("PvPPopup");
        Wait(1);
    }
}

// Rolls far above the top of their range, and levels and ranks past the last, as a hand-edited record has them: the
// card shows the power of the strongest team that the tables allow, and no more.
TEST_F(Arena, AnotherPlayersInflatedTeamIsShownAsTheTablesAllow)
{
    StartAs("inflated");
    const std::string inflated = PlayfabManager::Instance().PlayerProfile->DisplayName;
    const Services::DeviceInfo device = Services::LocalServices::Instance().Device;

    StartAs("player");
    Json records = Backend().ExportRecords(device);
    const auto edit = [&records](Json roll, Json level, const std::function<Json(const std::string&)>& rank) {
        Json team = Json::Parse(records.At("Public").At("PvPTeam").AsString());
        // The first hero also wears a bow.
        team.Find("Heroes")->Items().front().Set("Items", Json::Object({{"Weapon", 90001}}));
        team.Find("Items")->Set("90001", Json::Object({{"i", "reed_bow"}, {"r", "Legendary"}}));
        for (Json& hero : team.Find("Heroes")->Items()) {
            if (hero.IsObject()) {
                hero.Set("LvL", level);
                hero.Set("Rank", rank(hero.At("Id").AsString()));
            }
        }
        for (auto& [id, item] : team.Find("Items")->Members()) {
            item.Set("l", level);
            item.Set("s", Json::Object({{"fr", roll}, {"sr", roll}}));
        }
        return team.Write();
    };
    const int lastLevel = GameData::Configuration().MaxHeroLevel - 1;
    const auto strongest = std::make_shared<PvP::PvPPlayer>();
    strongest->DeserializeTeamDataJson(
        edit(1, lastLevel, [](const std::string& hero) { return GameData::Tables().HeroData.Data.at(hero)->MaxRank; }));
    ASSERT_TRUE(strongest->HasHeroes());
    ASSERT_EQ(strongest->Items.size(), 1u) << "the bow is worn";
    const int power = Combat::TotalPower(strongest->Heroes);

    records.Find("Public")->Set("PvPTeam", edit(1e6, 2'000'000'000, [](const std::string&) { return 99; }));
    Backend().ImportRecords(device, records);
    OpenArena();
    Until("OpponentCard#3/Name");
    const int card = CardOf(inflated);
    ASSERT_GT(card, 0);
    EXPECT_EQ(TextOf(fmt::format("OpponentCard#{}/Power", card)), fmt::format("Power {}", power));
    Shot("arena_inflated_team");
}

// The log opens over the arena's page and has no back of its own: a back, by the key or on screen, leaves the log for
// the page, and the next one leaves the arena.
TEST_F(Arena, ABackLeavesTheDefenceLogForTheArenaAndTheNextOneTheArena)
{
    StartAs("player");
    OpenArena();
    ExpectABackClosesOnly("DefenceLog", "LogPanel", "PvPPopup/Opponents");
    Back();
    UntilGone("PvPPopup");
}

TEST_F(Arena, TheOpponentsComeBackWhenTheBattlesAreRefilled)
{
    StartAs("player");
    Building().BattlesCount = 0;
    OpenArena("PvPPopup/NoBattles");
    EXPECT_FALSE(IsShown("OpponentCard"));
    // The building refills at the end of the period, and starts the next one at once.
    Building().LastRefreshTime = PlayfabManager::Instance().ServerTime - TimeSpan::FromSeconds(Building().RefreshTime);
    Building().CheckPvPExpiredAfterScoreUpdate();
    ASSERT_EQ(Building().BattlesCount, 5);
    Wait(1);
    EXPECT_FALSE(IsShown("NoBattles"));
    Until("OpponentCard#1/Fight", 5);
}

} // namespace
} // namespace Qel

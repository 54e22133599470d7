// Rewards, chests, adverts and mail in the running game.
#include "foundation/log.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/rewards/lootbox_manager.h"
#include "game/economy/rewards/space_checker_factory.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/lootbox_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rewards/mission_reward_set.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_manager.h"
#include "game/social/mail/server_mail_refresher.h"
#include "game/ui/popups/generic_two_button_popup.h"
#include "game/ui/popups/popup_root.h"
#include "services/backend/player_data.h"
#include "services/local/local_services.h"
#include "support/expected_errors.h"
#include "support/journey.h"
#include "support/told.h"

#include <set>

namespace Qel {
namespace {

using Currency::CurrencyType;
using GameData::MissionRewardsData;
using GameData::RewardType;
using MailSystem::MailTypes;
using Missions::MissionRewardSet;
using Rows = std::shared_ptr<GameData::MissionRewardsSet>;
using Testing::Told;

MissionRewardsData Row(RewardType type, std::string id, int count = 1, int level = 1)
{
    MissionRewardsData row;
    row.Type = type;
    row.RewardId = std::move(id);
    row.Count = count;
    row.Level = level;
    row.IsLevelFixed = true;
    return row;
}

MissionRewardsData Food(int count)
{
    return Row(RewardType::Resources, "Food", count);
}

Rows Set(std::initializer_list<MissionRewardsData> rows)
{
    const auto set = std::make_shared<GameData::MissionRewardsSet>();
    for (const MissionRewardsData& row : rows) {
        set->AddItem(row);
    }
    return set;
}

class Rewards : public Journey {
protected:
    void SetUp() override
    {
        Start();
        UntilBase();
        SkipTutorial();
        Money().SetCurrency(CurrencyType::Food, 0);
    }

    static CurrencyManager& Money() { return CurrencyManager::Instance(); }
    static int FoodHeld() { return Money().GetCurrency(CurrencyType::Food); }
    static MailSystem::MailManager& Box() { return MailSystem::MailManager::Instance(); }
    static Services::LocalServices& Local() { return Services::LocalServices::Instance(); }

    static void LeaveRoomForFood(int room)
    {
        Money().SetCurrency(CurrencyType::Food, Money().GetCurrencyStorage(CurrencyType::Food) - room);
    }

    static void LeaveRoomForHeroes(int room)
    {
        Hero::HeroManager& heroes = Hero::HeroManager::Instance();
        heroes.ChangeStorageCap(heroes.CurrentHeroCount() + room - heroes.GetHeroStorageCap());
    }

    static std::shared_ptr<MailSystem::Mail> Post(Rows rewards)
    {
        Box().SendMail(
            {.HeaderKey = "mail.goalheader", .DescriptionKey = "mail.goalbody", .Rewards = std::move(rewards)});
        return Box().CurrentMail.back();
    }

    void PlaceNews()
    {
        SendServerMail(Json::Parse(R"({"HK": "mail.patchheader", "HA": [2], "DK": "mail.goalbody", "T": 1})"));
    }

    void WaitForPoll() { Wait(MailSystem::ServerMailRefresher::RefreshInterval + 1); }

    /// Adds the entry to the player's own record, under `key` in a map or at the end of a list.
    void StoreInTheSave(std::string_view record, const char* key, const Json& entry)
    {
        const Services::DeviceInfo& device = Local().Device;
        Json records = Backend().ExportRecords(device);
        Json& own = *records.Find("Private");
        Json stored = own.Find(record) ? Json::Parse(own[record].AsString()) : Json::Array();
        key ? stored.Set(key, entry) : stored.Append(entry);
        own.Set(record, stored.Write());
        Backend().ImportRecords(device, records);
    }

    /// The game takes news whose removal the backend never confirms: its answer is lost, or it never arrives.
    void TakeNewsWhoseRemovalIsInDoubt(Services::BackendFault::Kind kind)
    {
        PlaceNews();
        Backend().SetFault("RemoveParsedMail", {.What = kind, .Times = Services::BackendFault::Always});
        WaitForPoll();
    }

    /// The next game takes up what the last one left of the server's mail, and then what is new.
    void RestartAndPollTwice()
    {
        Restart();
        UntilBase();
        WaitForPoll();
        WaitForPoll();
    }
};

TEST_F(Rewards, StarsAndFirstCompletionDecideWhatAMissionGives)
{
    const struct {
        bool Extra;
        int Stars;
        bool First;
        int Food;
        std::size_t Items;
    } cases[] = {
        {false, 1, true, 110, 0}, {false, 2, false, 80, 0}, {false, 3, true, 150, 2},
        {true, 1, false, 60, 0},  {true, 3, false, 100, 0},
    };
    for (const auto& [extra, stars, first, food, items] : cases) {
        SCOPED_TRACE(fmt::format("extra {}, {} stars, first {}", extra, stars, first));
        Money().SetCurrency(CurrencyType::Food, 0);
        SaveData::Instance().DataItem.clear();
        Missions::Earned earned;
        MissionRewardSet(Set({Food(100), Row(RewardType::Item, "reed_bow", 2, 4)}), Set({Food(50)}))
            .Apply(extra, stars, first, &earned);
        EXPECT_EQ(FoodHeld(), food);
        EXPECT_EQ(earned.at("Food"), food);
        EXPECT_EQ(SaveData::Instance().DataItem.size(), items);
        for (const auto& [id, item] : SaveData::Instance().DataItem) {
            EXPECT_EQ(item->GetLevel(), 3) << "no screen has rolled it, and it must still have its row's level";
        }
    }
}

// The win screen's row in the briefing's order: what the first win gives, then what every win gives, each in the order
// of its rows, a currency's two shares on tiles of their own; and only what the result earns, at its stars.
TEST_F(Rewards, TheWinScreenShowsWhatTheResultEarnsInTheBriefingsOrder)
{
    const MissionRewardSet set(Set({Row(RewardType::Experience, "Experience", 10), Row(RewardType::Item, "reed_bow"),
                                    Food(100), Row(RewardType::Resources, "Trophies", 2)}),
                               Set({Row(RewardType::Item, "straw_hat"), Row(RewardType::Experience, "Experience", 20),
                                    Food(50), Row(RewardType::Item, "reed_bow")}));
    const struct {
        int Stars;
        bool First;
        std::vector<std::string> Shown;
    } cases[] = {
        {3,
         true,
         {"straw_hat 1 first", "Experience 20 first", "Food 50 first", "reed_bow 1 first", "Experience 10",
          "reed_bow 1", "Food 100", "Trophies 2"}},
        {1,
         true,
         {"straw_hat 1 first", "Experience 20 first", "Food 50 first", "reed_bow 1 first", "Food 60", "Trophies 1"}},
        {3, false, {"Experience 10", "reed_bow 1", "Food 100", "Trophies 2"}},
        {2, false, {"Food 80", "Trophies 2"}},
    };
    for (const auto& [stars, first, expected] : cases) {
        std::vector<std::string> shown;
        for (const auto& reward : set.GetRewardsToShow(stars, first)) {
            shown.push_back(fmt::format("{} {}{}", reward->GetData().RewardId, reward->GetData().Count,
                                        reward->IsOrdinary() ? "" : " first"));
        }
        EXPECT_EQ(shown, expected) << stars << " stars, " << (first ? "the first win" : "a replay");
    }
}

TEST_F(Rewards, ReplayListsOnlyTheFirstTimeHeroWhoIsMissing)
{
    const Rows firstTime = Set({Food(7), Row(RewardType::Hero, "pim"), Row(RewardType::Hero, "roadronin")});
    const Missions::AggregatedMissionRewardsData shown({Set({Food(50)}), Set({Food(50)})}, firstTime, true);
    ASSERT_EQ(shown.Rewards.size(), 3u);
    EXPECT_EQ(shown.Rewards[0]->GetData().RewardId, "pim");
    EXPECT_EQ(shown.ToRewardSet()->Data.at("Food")->Count, 100);
}

TEST_F(Rewards, SpaceCheckCountsWhatWouldBeGiven)
{
    LeaveRoomForFood(200);
    LeaveRoomForHeroes(1);
    const MissionRewardsData pim = Row(RewardType::Hero, "pim");
    const struct {
        const char* What;
        Rows Ordinary;
        Rows FirstTime;
        bool IsSkipping;
        bool Fits;
    } cases[] = {
        {"nothing", Set({}), nullptr, false, true},
        {"food less its cost", Set({Food(300)}), nullptr, false, true},
        {"food of an auto-win", Set({Food(300)}), nullptr, true, false},
        {"spent first-time food", Set({}), Set({Food(900)}), false, true},
        {"a new and an owned hero", Set({pim, Row(RewardType::Hero, "roadronin")}), nullptr, false, true},
        {"a hero and an event hero", Set({pim, Row(RewardType::EventHero, "nyx")}), nullptr, false, false},
        {"a first-time hero on a replay", Set({pim}), Set({Row(RewardType::Hero, "nyx")}), false, false},
    };
    for (const auto& [what, ordinary, firstTime, isSkipping, fits] : cases) {
        const MissionRewardSet rewards(ordinary, firstTime);
        const auto checker = UI::RewardsSpaceAvailabilityCheckerFactory::GetCheckerForRewardSet(
            {.RewardSet = &rewards,
             .Mission = UI::RewardingMission{.IsCompleted = true, .FoodCost = 100},
             .IsSkippingMission = isSkipping});
        EXPECT_EQ(checker->IsSpaceAvailable(), fits) << what;
    }
}

TEST_F(Rewards, ChestOverfillsTheStorage)
{
    GameData::Tables().LootboxData.ParseText(
        R"({"test": {"MinFood": 40, "MaxFood": 40, "RareItemsAmount": 3, "RareItems": "reed_bow"}})");
    IAP::LootboxManager::Instance().Init(GameData::Tables().LootboxData.Data);
    LeaveRoomForFood(0);
    Item::ItemManager::Instance().ChangeStorageCap(-Item::ItemManager::Instance().GetItemStorageCap());

    MissionRewardSet(Set({Row(RewardType::Lootbox, "test")}), nullptr).Apply(false, 3, false, nullptr);
    EXPECT_EQ(Money().GetRemainingSpace(CurrencyType::Food), -40);
    ASSERT_EQ(SaveData::Instance().DataItem.size(), 3u);
    EXPECT_EQ(SaveData::Instance().DataItem.begin()->second->GetRarity(), GameData::RarityType::Rare);
    EXPECT_EQ(Local().Events.Find("chest_opened").at(0)["chest_type"].AsString(), "reward");
}

TEST_F(Rewards, MailedMissionRewardIsClaimedOnceAndThenExpires)
{
    MissionRewardSet(Set({Food(100), Row(RewardType::Item, "reed_bow")}), Set({Food(50)})).SendToMail(true, true, 2);
    Restart();
    UntilBase();
    EXPECT_THAT(
        Record("Mail"),
        testing::HasSubstr(R"([{"C":{"HK":"mail.missionheader","HA":null,"DK":"mail.missionbody","DA":null,"T":0,)"
                           R"("R":{"Data":{"Food":{"SetId":"","RewardId":"Food","RewardRarity":0,"Type":2,"Count":210,)"
                           R"("Level":1,"IsLevelFixed":true}}}},"RD":)"));
    Box().CurrentMail.at(0)->MarkAsRead();
    Post(nullptr);
    PersistentGameState::Instance().ReloadGame();
    Wait(1);
    UntilBase();
    Box().ClaimAll(MailTypes::Message);
    EXPECT_EQ(FoodHeld(), 210);

    Restart({.after = 24h * 400});
    UntilBase();
    ASSERT_EQ(Box().CurrentMail.size(), 1u);
    EXPECT_TRUE(Box().HasUnreadMail());
}

TEST_F(Rewards, MailedRewardsOfAnAdvertAreTheTwoRowsThatTheWinScreenShowed)
{
    // Two stars make 5.6 of 7, shown and granted as 6 in each row; 0.8 of the 14 of both would be 11.
    const MissionRewardSet set(Set({Food(7)}), nullptr);
    int shown = 0;
    for (const bool extra : {false, true}) {
        for (const auto& reward : set.GetFilteredRewards(2, false, extra)) {
            shown += reward->GetData().Count;
        }
    }
    set.SendToMail(true, false, 2);
    ASSERT_EQ(Box().CurrentMail.size(), 1u);
    EXPECT_EQ(Box().CurrentMail.at(0)->AggregatedReward->Rewards.at(0)->GetData().Count, shown);
    EXPECT_EQ(shown, 12);
}

TEST_F(Rewards, PauseBeforeTheBoxIsLoadedLeavesItsRecordAlone)
{
    Post(nullptr);
    PersistentGameState::Instance().ReloadGame();
    Pause();
    EXPECT_EQ(Json::Parse(Record("Mail")).Items().size(), 1u);
    Resume();
}

TEST_F(Rewards, PatchNotesComeOnceTheirTextExists)
{
    Local().Device.AppVersion = "9.9";
    Box().Init();
    EXPECT_TRUE(Box().CurrentMail.empty());

    GameData::Tables().GetDataParsers().at("localization")->ParseText(R"({"patch_notes_9.9": {"en": "More frogs"}})");
    Box().Init();
    Box().Init();
    ASSERT_EQ(Box().CurrentMail.size(), 1u);
    EXPECT_EQ(Box().CurrentMail[0]->Content.GetHeaderValues().at(0).ToString(), "9.9");
}

TEST_F(Rewards, MailThatDoesNotFitRaisesOneWarning)
{
    LeaveRoomForFood(10);
    LeaveRoomForHeroes(0);
    const auto mail = Post(Set({Food(100), Row(RewardType::Hero, "pim")}));
    mail->MarkAsRead();
    Wait(1);
    Shot("storage_warning");
    Tap("CloseButton");
    Wait(1);
    EXPECT_FALSE(UI::PopupRoot::Instance().IsShown<UI::GenericTwoButtonPopup>());
    EXPECT_FALSE(mail->IsRewardClaimed);
}

TEST_F(Rewards, ClaimAllTakesWhatFitsAndAsksAboutTheRest)
{
    LeaveRoomForFood(50);
    const auto large = Post(Set({Food(100)}));
    const auto small = Post(Set({Food(20)}));
    const auto plain = Post(nullptr);
    Box().ClaimAll(MailTypes::Message);
    EXPECT_TRUE(small->IsRead);
    EXPECT_FALSE(large->IsRewardClaimed);
    Wait(1);
    Tap("Button1");
    EXPECT_EQ(Money().GetRemainingSpace(CurrencyType::Food), 0);
    EXPECT_EQ(Box().GetNextMail(plain), large);
    EXPECT_EQ(Box().GetPreviousMail(large), plain);
    Box().DeleteAllRead(MailTypes::Message);
    EXPECT_THAT(Box().CurrentMail, testing::ElementsAre(plain));
}

TEST_F(Rewards, FullRosterOffersToBuild)
{
    LeaveRoomForHeroes(0);
    EXPECT_FALSE(Hero::HeroManager::Instance().TryCreateAndAddHero("pim", 0, "shop"));
    Wait(1);
    Shot("not_enough_space");
    EXPECT_EQ(TextOf("Build/Label"), "Build");
}

TEST_F(Rewards, EarnedHeroesJoinAFullRosterAndStay)
{
    LeaveRoomForHeroes(0);
    const int cap = Hero::HeroManager::Instance().GetHeroStorageCap();
    // A first-time hero of a mission and an event hero, and a hero in mail claimed past the storage warning.
    MissionRewardSet(Set({}), Set({Row(RewardType::Hero, "pim"), Row(RewardType::EventHero, "nyx")}))
        .Apply(false, 3, true, nullptr);
    const auto mail = Post(Set({Row(RewardType::Hero, "kitt")}));
    mail->MarkAsRead();
    Wait(1);
    Shot("full_roster_warning");
    Tap("Button1");
    Wait(1);
    ASSERT_TRUE(mail->IsRewardClaimed);

    Restart();
    UntilBase();
    const Hero::HeroManager& heroes = Hero::HeroManager::Instance();
    for (const char* id : {"pim", "nyx", "kitt"}) {
        EXPECT_TRUE(heroes.HasHero(id)) << id;
    }
    EXPECT_EQ(heroes.CurrentHeroCount(), cap + 3);
}

TEST_F(Rewards, ServerMailArrivesOnceWhicheverCallFails)
{
    std::size_t placed = 0;
    for (const char* call : {"GetUserData", "RemoveParsedMail", "UpdateUserData"}) {
        PlaceNews();
        Backend().SetFault(call);
        WaitForPoll();
        WaitForPoll();
        Backend().ClearFaults();
        WaitForPoll();
        EXPECT_EQ(Box().CurrentMail.size(), ++placed) << call;
        EXPECT_EQ(Record("ServerMail"), "[]") << call;
    }
}

TEST_F(Rewards, ServerMailArrivesOnceWhenTheGameEndsBeforeItsRemovalOrItsUpload)
{
    BeforeFirstScene = [this] { Backend().ClearFaults(); };
    std::size_t placed = 0;
    for (const char* call : {"RemoveParsedMail", "UpdateUserData"}) {
        PlaceNews();
        Fail(call, -1);
        WaitForPoll();
        Restart();
        UntilBase();
        WaitForPoll();
        ASSERT_EQ(Box().CurrentMail.size(), ++placed) << call;
        EXPECT_EQ(Box().CurrentMail.back()->Content.Type, MailTypes::News) << call;
        EXPECT_EQ(Record("ServerMail"), "[]") << call;
    }
}

// Two news that read the same are two mails, also when the first one's removal lost its answer, or never went, and the
// game ended before it was sent again: the next game sends it again before it reads what is new.
TEST_F(Rewards, ServerMailThatReadsLikeOneWhoseRemovalWasInDoubtStillArrives)
{
    using Services::BackendFault;
    BeforeFirstScene = [this] { Backend().ClearFaults(); };
    std::size_t placed = 0;
    for (const BackendFault::Kind kind : {BackendFault::Kind::Unanswered, BackendFault::Kind::Fail}) {
        SCOPED_TRACE(kind == BackendFault::Kind::Fail ? "never went" : "answer lost");
        TakeNewsWhoseRemovalIsInDoubt(kind);
        ASSERT_EQ(Box().CurrentMail.size(), ++placed);
        // The same news again, which the game meets at its next start.
        PlaceNews();
        RestartAndPollTwice();
        EXPECT_EQ(Box().CurrentMail.size(), ++placed);
        EXPECT_EQ(Record("ServerMail"), "[]");
    }
}

// A game of an older version uploaded the box apart from the removal, with a receipt beside it that lists the entries
// alone: those entries are in the box already, and are removed without arriving twice, and the receipt with them.
TEST_F(Rewards, ServerMailThatAnOlderGamesReceiptListsArrivesOnce)
{
    const Json news = Json::Parse(R"({"HK": "mail.patchheader", "HA": [2], "DK": "mail.goalbody", "T": 1})");
    Backend().SetFault("RemoveParsedMail", {.Times = Services::BackendFault::Always});
    SendServerMail(news);
    WaitForPoll();
    ASSERT_EQ(Box().CurrentMail.size(), 1U);
    // The box as that game stored it, and its receipt.
    const std::string box = Box().SaveHandler.GenerateRecords().GetOr(MailSystem::MailSaveHandler::MailSaveKey);
    // The entries as it read them.
    const Json oldReceipt = Json::Parse(Record("ServerMail"));
    ASSERT_EQ(oldReceipt.Items().size(), 1U);
    BeforeFirstScene = [&] {
        Backend().ClearFaults();
        const Services::DeviceInfo& device = Local().Device;
        Json records = Backend().ExportRecords(device);
        records.Find("Private")->Set(MailSystem::MailSaveHandler::MailSaveKey, box);
        records.Find("Private")->Set(MailSystem::ServerMailRefresher::ReceiptSaveKey, oldReceipt.Write());
        Backend().ImportRecords(device, records);
    };

    Restart();
    UntilBase();
    WaitForPoll();
    EXPECT_EQ(Box().CurrentMail.size(), 1U);
    EXPECT_EQ(Record("ServerMail"), "[]");
    EXPECT_EQ(Record(MailSystem::ServerMailRefresher::ReceiptSaveKey), "[]");
}

// A record of the server's mail, or of the receipt for it, that cannot be read costs only itself: the game says why,
// once, reads the other, and takes the mail that comes after it once; the backend sets a list that it cannot deliver
// into aside, and keeps its text.
TEST_F(Rewards, ServerMailGoesOnPastARecordOfItThatCannotBeRead)
{
    using Refresher = MailSystem::ServerMailRefresher;
    const struct {
        const char* Name;
        std::string_view Key;
        std::string Text;
    } damaged[] = {
        {"mail cut short", Refresher::ServerMailSaveKey, R"([{"HK": "mail.patchheader", "T": )"},
        {"mail that is no list", Refresher::ServerMailSaveKey, R"({"HK": "mail.patchheader", "T": 1})"},
        {"receipt cut short", Refresher::ReceiptSaveKey, R"({"Removal": "1-)"},
        {"receipt of no form the game writes", Refresher::ReceiptSaveKey, R"({"Removal": 7, "Mail": "all"})"},
    };
    std::size_t placed = Box().CurrentMail.size();
    for (const auto& row : damaged) {
        SCOPED_TRACE(row.Name);
        const std::string_view key = row.Key;
        const std::string& text = row.Text;
        BeforeFirstScene = [&] {
            const Services::DeviceInfo& device = Local().Device;
            Json records = Backend().ExportRecords(device);
            records.Find("Private")->Set(key, text);
            Backend().ImportRecords(device, records);
        };
        int told = 0;
        const Log::ScopedSink sink([&](Log::Level level, std::string_view said) {
            if (level == Log::Level::Error) {
                ADD_FAILURE() << said;
            }
            told += said.starts_with(fmt::format("The record \"{}\" cannot be read", key));
        });
        Restart();
        UntilBase();
        WaitForPoll();
        EXPECT_EQ(Record(key), text) << "changed before anything was delivered or taken";
        PlaceNews();
        WaitForPoll();
        WaitForPoll();
        EXPECT_EQ(told, 1) << "said why once";
        ASSERT_EQ(Box().CurrentMail.size(), ++placed);
        EXPECT_EQ(Box().CurrentMail.back()->Content.Type, MailTypes::News);
        EXPECT_EQ(Record("ServerMail"), "[]");
        if (key == Refresher::ServerMailSaveKey) {
            EXPECT_EQ(Json::Parse(Record("SetAsideRecords"))[key].Items().back().AsString(), text);
        }
    }
}

// An entry of the server's mail that cannot be made into mail costs only itself: the mail around it arrives, and the
// entry is kept aside on the backend, untouched and once, whether the removal was answered or went again from a later
// game. So is one that would be an empty mail, with no text and no reward that the game knows: whatever it names, an
// item, a hero, a currency or a chest, of a later game or of none.
TEST_F(Rewards, AServerMailEntryThatCannotBeReadIsKeptAsideAndTheRestArrive)
{
    using Services::BackendFault;
    BeforeFirstScene = [this] { Backend().ClearFaults(); };
    const std::vector<Json> unreadable = {
        Json::Parse(R"({"HK": ["not", "a", "key"], "T": 1})"),
        Json::Parse(R"({"Subject": "A mail of another form", "Gems": 50})"),
        Json::Parse(R"({"T": 1, "R": {"Data": {"gems": {"RewardId": "gems", "Count": 0}}}})"),
        Json::Object(),
        Json::Parse(R"({"T": 1, "R": {"Data": {"nosuch": {"RewardId": "nosuch", "Count": 5}}}})"),
        Json::Parse(R"({"T": 1, "R": {"Data": {"x": {"Type": "Hero", "RewardId": "nobody", "Count": 1}}}})"),
        Json::Parse(R"({"T": 1, "R": {"Data": {"x": {"Type": "Resources", "RewardId": "Buttons", "Count": 9}}}})"),
        Json::Parse(R"({"T": 1, "R": {"Data": {"x": {"Type": "Lootbox", "RewardId": "no_chest", "Count": 1}}}})"),
    };
    const auto setAside = [this] {
        const Json records = Backend().ExportRecords(Local().Device);
        const Json* kept = records["ReadOnly"].Find("SetAsideRecords");
        return kept ? Json::Parse(kept->AsString())["ServerMail"].Items() : std::vector<Json>();
    };
    std::size_t placed = Box().CurrentMail.size();
    for (const auto& [name, fault] :
         {std::pair("answered", BackendFault::Kind::Fail), std::pair("answer lost", BackendFault::Kind::Unanswered),
          std::pair("never went", BackendFault::Kind::Fail)}) {
        SCOPED_TRACE(name);
        const std::size_t keptBefore = setAside().size();
        int told = 0;
        const Log::ScopedSink sink([&](Log::Level level, std::string_view said) {
            if (level == Log::Level::Error) {
                ADD_FAILURE() << said;
            }
            told += said.starts_with("The server mail ") && said.find("cannot be read") != std::string_view::npos;
        });
        PlaceNews();
        for (const Json& entry : unreadable) {
            SendServerMail(entry);
        }
        PlaceNews();
        if (std::string_view(name) != "answered") {
            Backend().SetFault("RemoveParsedMail", {.What = fault, .Times = BackendFault::Always});
        }
        WaitForPoll();
        placed += 2;
        ASSERT_EQ(Box().CurrentMail.size(), placed);
        if (std::string_view(name) != "answered") {
            RestartAndPollTwice();
        }
        EXPECT_EQ(Box().CurrentMail.size(), placed);
        EXPECT_EQ(Record("ServerMail"), "[]");
        // A removal that never went stored nothing of the box either: the next game meets the entries anew.
        EXPECT_EQ(told, std::ssize(unreadable) * (std::string_view(name) == "never went" ? 2 : 1));
        // The backend remembers only the latest that it kept aside. Each entry has a number of its own, so that one
        // kept twice would be there twice.
        const std::vector<Json> kept = setAside();
        ASSERT_EQ(kept.size(),
                  std::min(keptBefore + unreadable.size(), Services::Server::PlayerData::SetAsideRemembered));
        std::set<std::string> texts;
        for (const Json& text : kept) {
            texts.insert(text.AsString());
        }
        EXPECT_EQ(texts.size(), kept.size()) << "kept aside once";
        for (std::size_t at = 0; at < unreadable.size(); ++at) {
            Json entry = Json::Parse(kept[kept.size() - unreadable.size() + at].AsString());
            std::erase_if(entry.Members(), [](const JsonMember& member) {
                return member.Name == MailSystem::ServerMailRefresher::EntryNumberKey;
            });
            EXPECT_EQ(entry, unreadable[at]) << "as it was sent, but for its number";
        }
    }
}

// A server mail's reward that the game cannot give is left out of it as it is read, and the rest arrives and pays: it
// would show as a blank tile.
TEST_F(Rewards, AServerMailArrivesWithOnlyTheRewardsThatTheGameKnows)
{
    SendServerMail(Json::Parse(R"({"HK": "mail.patchheader", "HA": [2], "T": 1, "R": {"Data": {
        "Food": {"Type": "Resources", "RewardId": "Food", "Count": 30},
        "nosuch": {"RewardId": "nosuch", "Count": 5}}}})"));
    WaitForPoll();
    ASSERT_FALSE(Box().CurrentMail.empty());
    const MailSystem::MailContent& content = Box().CurrentMail.back()->Content;
    ASSERT_TRUE(content.Rewards);
    EXPECT_EQ(content.Rewards->Data.size(), 1U);
    EXPECT_TRUE(content.Rewards->Data.Find("Food"));
    Box().ClaimAll(MailTypes::News);
    EXPECT_EQ(FoodHeld(), 30);
    // What did not arrive is kept on the backend, and only that: a mail sent again from it pays nothing twice.
    Wait(10);
    const Json records = Backend().ExportRecords(Local().Device);
    const Json* kept = records["ReadOnly"].Find("SetAsideRecords");
    ASSERT_TRUE(kept) << "the reward left out is nowhere but in the log";
    const std::vector<Json> entries = Json::Parse(kept->AsString())["ServerMail"].Items();
    ASSERT_EQ(entries.size(), 1U);
    const Json entry = Json::Parse(entries[0].AsString());
    EXPECT_EQ(entry["HK"], Json("mail.patchheader"));
    EXPECT_TRUE(entry["R"]["Data"].Find("nosuch")) << entry.Write();
    EXPECT_FALSE(entry["R"]["Data"].Find("Food")) << "what was paid is kept aside too: " << entry.Write();
}

// Probe: a save that an earlier game stored, holding what it took in from a server mail as it took every type and
// rarity (a mail of no tab in the box, an item of no rarity among the items), still loads: one entry that cannot be
// read must not stop the save from loading.
TEST_F(Rewards, ASaveThatAnEarlierGameStoredWithWhatItTookFromServerMailStillLoads)
{
    const std::string box =
        R"([{"C":{"HK":"mail.patchheader","HA":["t99"],"DK":"mail.goalbody","DA":null,"T":99,"R":{"Data":{"Food":)"
        R"({"SetId":"","RewardId":"Food","RewardRarity":0,"Type":2,"Count":30,"Level":0,"IsLevelFixed":false}}}},)"
        R"("RD":"2030-01-07T09:00:07.4733456Z","ED":"0001-01-01T00:00:00Z","RO":"0001-01-01T00:00:00Z","R":false,)"
        R"("RC":false}])";
    const Json item = Json::Parse(R"({"l":12,"SL":12,"i":"ember_heart","e":false,"n":true,"g":false,"r":7,)"
                                  R"("s":{"fr":0.35,"sr":0.73},"up":false})");
    const struct {
        const char* Name;
        std::function<void(Json& records)> Store;
    } saves[] = {
        {"a mail of no tab in the box",
         [&](Json& records) { records.Find("Private")->Set(MailSystem::MailSaveHandler::MailSaveKey, box); }},
        // As an earlier game took in a server mail of a reward of the currency "None".
        {"a mail of a reward of no currency in the box",
         [&](Json& records) {
             records.Find("Private")->Set(
                 MailSystem::MailSaveHandler::MailSaveKey,
                 R"([{"C":{"HK":"mail.goalheader","HA":null,"DK":"mail.goalbody","DA":null,"T":0,"R":{"Data":{"None":)"
                 R"({"SetId":"","RewardId":"None","RewardRarity":0,"Type":2,"Count":9,"Level":0,"IsLevelFixed":false}}}},)"
                 R"("RD":"2030-01-07T09:01:07.2668012Z","ED":"0001-01-01T00:00:00Z","RO":"0001-01-01T00:00:00Z",)"
                 R"("R":false,"RC":false}])");
         }},
        {"an item of no rarity",
         [&](Json& records) {
             Json items = Json::Parse(records["Private"]["Items"].AsString());
             items.Set("990", item);
             records.Find("Private")->Set("Items", items.Write());
             records.Find("Private")->Set(MailSystem::MailSaveHandler::MailSaveKey, "[]");
         }},
    };
    for (const auto& [name, store] : saves) {
        SCOPED_TRACE(name);
        BeforeFirstScene = [&] {
            const Services::DeviceInfo& device = Local().Device;
            Json records = Backend().ExportRecords(device);
            store(records);
            Backend().ImportRecords(device, records);
        };
        const Log::ScopedSink sink([](Log::Level level, std::string_view said) {
            if (level == Log::Level::Error) {
                ADD_FAILURE() << said;
            }
        });
        Restart();
        try {
            UntilBase();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

// An entry of the player's own records that cannot be read, as a later game or a hand may store it, costs only itself:
// the game loads with the rest, says so once, and keeps the entry as it stood in its record through every upload and
// the next start.
TEST_F(Rewards, AnEntryOfTheSaveThatCannotBeReadGoesUpAgainAsItStood)
{
    const struct {
        std::string_view Record;
        /// None in a list.
        const char* Key;
        const char* Entry;
        /// What is said of it alone: the entries of the rows before stay kept beside it.
        std::string_view Told;
    } entries[] = {
        {"Mail", nullptr, R"({"C":{"HK":"mail.goalheader","T":0},"RD":"whenever","R":false,"RC":false})", "/RD: "},
        // Of a type that the box has no tab for, as an earlier game took it in.
        {"Mail", nullptr, R"({"C":{"HK":"mail.goalheader","T":99},"R":false,"RC":false})", "/C: \"99\""},
        {"Items", "990", R"({"l":1,"SL":1,"i":"lost","e":false,"n":true,"g":false,"r":0,"s":{"fr":0.5,"sr":0.5}})",
         "Items/990"},
        // Of a rarity that no item has, as an earlier game paid it from server mail.
        {"Items", "991", R"({"l":1,"SL":1,"i":"ember_heart","e":false,"n":true,"g":false,"r":7,"s":{"fr":0.5}})",
         "Items/991/r: "},
        {"Buildings", "nowhere", R"({"Type":0})", "Buildings/nowhere"},
    };
    for (const auto& [record, key, text, fragment] : entries) {
        SCOPED_TRACE(record);
        const Json entry = Json::Parse(text);
        const auto held = [&] {
            const Json stored = Json::Parse(Record(record));
            const auto same = [&](const Json& kept) { return kept.Write() == entry.Write(); };
            return key ? stored.Find(key) && same(*stored.Find(key)) : std::ranges::any_of(stored.Items(), same);
        };
        BeforeFirstScene = [&] { StoreInTheSave(record, key, entry); };
        Told told{std::string(fragment)};
        Restart();
        UntilBase();
        EXPECT_EQ(told.Count, 1) << "said once";
        Skip(1min);
        EXPECT_TRUE(held()) << "kept through an upload: " << Record(record);

        BeforeFirstScene = {};
        Restart();
        UntilBase();
        Skip(1min);
        EXPECT_EQ(told.Count, 2) << "said once at each start";
        EXPECT_TRUE(held()) << "kept through the next start: " << Record(record);
    }
}

// An item of a rarity that no item has, as an earlier game paid it from server mail, is an entry of the bag that
// cannot be read: the inventory opens clean without it, with the rest of the bag.
TEST_F(Rewards, TheInventoryOpensCleanOnABagThatHoldsAnItemOfNoRarity)
{
    StartFrom("established");
    PutOffLoginReward();
    std::vector<int> unworn;
    for (const auto& [id, item] : SaveData::Instance().DataItem) {
        if (!item->IsEquipped) {
            unworn.push_back(id);
        }
    }
    ASSERT_FALSE(unworn.empty());
    BeforeFirstScene = [&] {
        StoreInTheSave("Items", "991",
                       Json::Parse(R"({"l":12,"SL":12,"i":"ember_heart","e":false,"n":true,"g":false,"r":7,)"
                                   R"("s":{"fr":0.35,"sr":0.73},"up":false})"));
    };
    Told told("Items/991/r: ");
    Restart();
    UntilBase();
    PutOffLoginReward();
    Tap("InventoryButton");
    Until("ItemGalleryPopup");
    Wait(1);
    EXPECT_EQ(told.Count, 1);
    for (const int id : unworn) {
        EXPECT_TRUE(IsShown("ItemGalleryPopup/Item" + std::to_string(id))) << "the rest of the bag is there: " << id;
    }
    EXPECT_FALSE(IsShown("ItemGalleryPopup/Item991"));
    Shot("inventory_beside_an_item_of_no_rarity");
}

// Every field of a server mail that picks a tab of the box, a kind of reward, a rarity or a currency is the backend's
// operator's words: one that names none of the game's own makes the entry one that cannot be read, kept aside on the
// backend as it came and said once, rather than a mail in no tab, a reward in no table or a claim that fails.
TEST_F(Rewards, AServerMailOfAKindThatTheGameHasNotIsKeptAside)
{
    const char* const entries[] = {
        R"({"HK": "mail.patchheader", "HA": [2], "T": 99, "R": {"Data": {
            "Food": {"Type": "Resources", "RewardId": "Food", "Count": 30}}}})",
        R"({"HK": "mail.patchheader", "HA": [2], "T": -1})",
        R"({"HK": "mail.patchheader", "HA": [2], "T": 1, "R": {"Data": {
            "Food": {"Type": 42, "RewardId": "Food", "Count": 30}}}})",
        R"({"HK": "mail.patchheader", "HA": [2], "T": 1, "R": {"Data": {
            "x": {"Type": "Item", "RewardId": "ember_heart", "RewardRarity": 7, "Count": 1}}}})",
        R"({"T": 1, "R": {"Data": {
            "x": {"Type": "Item", "RewardId": "ember_heart", "RewardRarity": "None", "Count": 1}}}})",
        R"({"T": 1, "R": {"Data": {"x": {"Type": "Resources", "RewardId": "77", "Count": 9}}}})",
        R"({"T": 1, "R": {"Data": {"x": {"Type": "Resources", "RewardId": "None", "Count": 9}}}})",
        // Rewards of no shape that a reward has.
        R"({"HK": "mail.patchheader", "HA": [2], "T": 1, "R": [1, 2, 3]})",
        R"({"HK": "mail.patchheader", "HA": [2], "T": 1, "R": 5})",
        R"({"HK": "mail.patchheader", "HA": [2], "T": 1, "R": {"Data": [1]}})",
    };
    for (const char* text : entries) {
        SCOPED_TRACE(text);
        const Json entry = Json::Parse(text);
        Told told("set aside");
        PlaceNews();
        SendServerMail(entry);
        const std::size_t placed = Box().CurrentMail.size();
        WaitForPoll();
        WaitForPoll();
        EXPECT_EQ(Box().CurrentMail.size(), placed + 1) << "the news beside it arrives, and it does not";
        EXPECT_EQ(told.Count, 1) << "said once";
        EXPECT_EQ(Record("ServerMail"), "[]");
        const Json records = Backend().ExportRecords(Local().Device);
        const Json* setAside = records["ReadOnly"].Find("SetAsideRecords");
        if (!setAside) {
            ADD_FAILURE() << "kept nowhere";
            continue;
        }
        Json kept = Json::Parse(Json::Parse(setAside->AsString())["ServerMail"].Items().back().AsString());
        std::erase_if(kept.Members(), [](const JsonMember& member) {
            return member.Name == MailSystem::ServerMailRefresher::EntryNumberKey;
        });
        EXPECT_EQ(kept.Write(), entry.Write()) << "kept aside as it came";
    }
}

// A server mail's keys are anyone's words: a text is shown only where its key names one of the game's texts that its
// values fill. A title of no such text reads as the box's own word for a mail, a body of none is left empty, each said
// once, as the mail arrives; the mail and its reward arrive as ever, in the box and on its page.
TEST_F(Rewards, AServerMailsKeyThatNamesNoTextShowsTheBoxsOwnWord)
{
    const std::string goal = LocalizationManager::Instance().GetText("mail.goalbody");
    const struct {
        const char* Name;
        const char* Entry;
        const char* Title;
        std::string Body;
        int Told;
    } rows[] = {
        {"a title of no text", R"({"HK": "no.such.title", "DK": "mail.goalbody", "T": 1})", "Mail", goal, 1},
        {"a body of no text", R"({"HK": "mail.patchheader", "HA": [3], "DK": "no.such.body", "T": 1})",
         "New in version 3", "", 1},
        {"a title that is a number", R"({"HK": 5, "DK": "mail.goalbody", "T": 1})", "Mail", goal, 1},
        {"no title", R"({"DK": "mail.goalbody", "T": 1})", "Mail", goal, 0},
        {"texts without the values that they ask for",
         R"({"HK": "mail.patchheader", "DK": "mail.arenabody", "T": 1, "R": {"Data": {
            "Food": {"Type": "Resources", "RewardId": "Food", "Count": 30}}}})",
         "Mail", "", 2},
        {"neither of any text, but a reward", R"({"HK": "no.such.title", "DK": "no.such.body", "T": 1, "R": {"Data": {
            "Food": {"Type": "Resources", "RewardId": "Food", "Count": 30}}}})",
         "Mail", "", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        for (const auto& mail : std::vector(Box().CurrentMail)) {
            Box().Delete(mail);
        }
        Told told("names no text");
        SendServerMail(Json::Parse(row.Entry));
        WaitForPoll();
        ASSERT_EQ(Box().CurrentMail.size(), 1U) << "the mail arrives";
        Tap("MailButton");
        Tap("MailInboxPopup/News");
        EXPECT_TRUE(IsShown(std::string("MailEntry/=") + row.Title));
        Shot("mail_of_no_text");
        Tap("MailInboxPopup/MailEntry");
        Until("MailContentPopup/Description");
        EXPECT_EQ(TextOf("MailContentPopup/Title"), row.Title);
        EXPECT_EQ(TextOf("MailContentPopup/Description"), row.Body);
        Shot("mail_page_of_no_text");
        // Seen again, it is not said again.
        Tap("MailContentPopup/CloseButton");
        UntilGone("MailContentPopup");
        Tap("MailInboxPopup/MailEntry");
        Until("MailContentPopup/Description");
        EXPECT_EQ(told.Count, row.Told);
        Tap("MailContentPopup/CloseButton");
        UntilGone("MailContentPopup");
        Tap("MailInboxPopup/CloseButton");
        UntilGone("MailInboxPopup");
    }

    // With no reward either, it would be an empty mail: it is set aside.
    for (const char* entry :
         {R"({"HK": "no.such.title", "DK": "no.such.body", "T": 1})", R"({"HK": "mail.arenabody"})"}) {
        SCOPED_TRACE(entry);
        for (const auto& mail : std::vector(Box().CurrentMail)) {
            Box().Delete(mail);
        }
        Told setAside("is set aside: it holds no text");
        SendServerMail(Json::Parse(entry));
        WaitForPoll();
        EXPECT_TRUE(Box().CurrentMail.empty());
        EXPECT_EQ(setAside.Count, 1);
    }
}

// An earlier game's removal, sent again, ends the doubt only once the box stores that it is done: until uploads go
// through again, the record still holds the old receipt, and the game does not read and remove over and over.
TEST_F(Rewards, AnEarlierGamesRemovalSentAgainIsNotRepeatedWhileTheBoxCannotBeUploaded)
{
    using Services::BackendFault;
    PlaceNews();
    Backend().SetFault("RemoveParsedMail", {.What = BackendFault::Kind::Unanswered, .Times = 1});
    WaitForPoll();
    ASSERT_EQ(Box().CurrentMail.size(), 1U);
    Owner watch;
    int removals = 0;
    BeforeFirstScene = [&] {
        Backend().ClearFaults();
        Backend().SetFault("UpdateUserData", {.Times = BackendFault::Always});
        Backend().CallSent.Subscribe(watch, [&](const std::string& call) { removals += call == "RemoveParsedMail"; });
    };
    Restart();
    UntilBase();
    Wait(20);
    EXPECT_LE(removals, 1);
    EXPECT_EQ(Box().CurrentMail.size(), 1U);

    Backend().ClearFaults();
    PlaceNews();
    WaitForPoll();
    WaitForPoll();
    EXPECT_EQ(Box().CurrentMail.size(), 2U);
    EXPECT_EQ(Record("ServerMail"), "[]");
}

// Server mail whose removal is in doubt arrives once, whatever becomes of the records beside the box: with the receipt
// for it and the record of its removal both damaged, the next game still neither takes it twice nor loses it, and
// says why it cannot read each of them, leaving them as they are.
TEST_F(Rewards, ServerMailArrivesOnceWhenTheRecordsBesideTheBoxAreDamagedWhileItsRemovalIsInDoubt)
{
    using Refresher = MailSystem::ServerMailRefresher;
    using Services::BackendFault;
    constexpr std::string_view damaged = R"({"Removal": "1-)";
    std::size_t placed = Box().CurrentMail.size();
    for (const BackendFault::Kind kind : {BackendFault::Kind::Fail, BackendFault::Kind::Unanswered}) {
        SCOPED_TRACE(kind == BackendFault::Kind::Fail ? "never went" : "answer lost");
        TakeNewsWhoseRemovalIsInDoubt(kind);
        ASSERT_EQ(Box().CurrentMail.size(), ++placed);
        PersistentGameState::Instance().TriggerSync();
        Wait(1);
        BeforeFirstScene = [this, damaged] {
            Backend().ClearFaults();
            const Services::DeviceInfo& device = Local().Device;
            Json records = Backend().ExportRecords(device);
            for (const std::string_view key : {Refresher::ReceiptSaveKey, Refresher::RemovalSaveKey}) {
                records.Find("Private")->Set(key, std::string(damaged));
            }
            Backend().ImportRecords(device, records);
        };
        int told = 0;
        const Log::ScopedSink sink([&](Log::Level, std::string_view said) {
            told += said.starts_with("The record \"ServerMailTaken\" cannot be read") ||
                    said.starts_with("The record \"ServerMailRemoval\" cannot be read");
        });
        RestartAndPollTwice();
        EXPECT_EQ(Box().CurrentMail.size(), placed);
        EXPECT_EQ(Record("ServerMail"), "[]");
        EXPECT_EQ(Record(Refresher::ReceiptSaveKey), damaged);
        EXPECT_EQ(Record(Refresher::RemovalSaveKey), damaged);
        EXPECT_EQ(told, 2) << "said why once of each";
    }
}

// The wall reports its coins once, so what it reports is uploaded at once: a game killed a moment later keeps them.
TEST_F(Rewards, FirstVisitToTheOfferWallPaysOnceAndAKillAMomentLaterKeepsIt)
{
    PersistentGameState::Instance().TriggerSync();
    Wait(2);
    const int before = Money().GetCurrency(CurrencyType::Premium);
    Ads::FyberManager::ShowOfferWall();
    const auto& offer = Local().OfferWall.GetOffers().front();
    const int coins = offer.Coins;
    ASSERT_TRUE(Local().OfferWall.CompleteOffer(offer.Id));
    Local().OfferWall.Close();
    Step();
    Ads::FyberManager::RequestForOfferWallRewards();
    Wait(1);
    EXPECT_EQ(Money().GetCurrency(CurrencyType::Premium) - before, coins);
    Wait(1);
    Kill();
    Start();
    Until("BuildButton");
    EXPECT_EQ(Money().GetCurrency(CurrencyType::Premium) - before, coins);
}

TEST_F(Rewards, EachAdvertAnswersOnce)
{
    std::vector<bool> answers;
    DisposableGroup viewer;
    const Callback<bool> onDone{viewer, [&](bool rewarded) { answers.push_back(rewarded); }};
    Ads::FyberManager::ShowRewardedAd(onDone, {{"speed_up", "Food", 1}});
    Local().Adverts.Abandon();
    Wait(1);
    Ads::FyberManager::ShowRewardedAd(onDone, {{"speed_up", "Food", 1}});
    Wait(Local().Adverts.GetSecondsLeft() + 1);
    EXPECT_THAT(answers, testing::ElementsAre(false, true));
    EXPECT_EQ(Local().Events.Find("ad_watched").size(), 2u);
}

} // namespace
} // namespace Qel

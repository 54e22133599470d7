/*
 * Brings claims of several kinds within the player's reach, makes them and measures what they
 * change. A table ties each kind's name to the functions that prepare, count and make it. The
 * driver finds a kind by name, prepares it, has the game's state uploaded, notes the count and the
 * belongings, makes the claim and compares them. The outcome goes into the journal as one line,
 * from which a later start can tell whether a kill left the claim made, unmade or torn. Nothing is
 * kept here between calls: the functions ask the running game's managers anew, as preparing may
 * restart the game.
 */
#include "drive/claims.h"

#include "drive/driver.h"
#include "foundation/date_time.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_popup.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/gain_type.h"
#include "game/gamedata/iap_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/liveops/goals/goal.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/liveops/player/player_profile.h"
#include "game/social/friends/friends_manager.h"
#include "game/social/gifts/friends_gifting_manager.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_manager.h"
#include "game/store/iap/iap_manager.h"
#include "game/ui/popups/popup_root.h"
#include "services/backend/local_backend.h"
#include "services/local/local_services.h"

#include <fmt/format.h>

#include <algorithm>
#include <istream>
#include <numeric>

namespace Qel::Drive {
namespace {

using Base::PvPArenaBuilding;
using Currency::CurrencyType;
using Hero::HeroManager;
using Item::ItemManager;
using MailSystem::MailManager;
using Social::FriendsGiftingManager;

// Mail without a reward, or whose reward is claimed, does not count, so claiming moves the number
// down: of three mails, one plain and one claimed, 1 is waiting.
int MailWaiting()
{
    const auto& box = MailManager::Instance().CurrentMail;
    return static_cast<int>(std::ranges::count_if(
        box, [](const MailManager::MailPtr& mail) { return mail->AggregatedReward && !mail->IsRewardClaimed; }));
}

void PrepareMail(Driver& driver)
{
    driver.SendServerMail(Json::Parse(RewardMail));
    // The box reads server mail as the game starts, and then once a minute.
    driver.Restart();
    driver.UntilBase();
    // Any unclaimed reward ends the wait, one from before the restart included.
    driver.WaitUntil([] { return MailWaiting() > 0; }, "the server's mail");
}

int GiftsWaiting()
{
    return static_cast<int>(FriendsGiftingManager::Instance().FriendGifts.size());
}

void PrepareGift(Driver& driver)
{
    // From another player, whose request the player's game accepts: the gift goes through the backend's checks of a
    // send between friends.
    Social::FriendsManager& friends = Social::FriendsManager::Instance();
    OtherPlayers& others = driver.Others();
    const std::string sender = others.AskToBeFriends(0);
    const auto isFriend = [&friends, &sender] {
        return std::ranges::any_of(friends.CurrentFriends, [&](const auto& other) { return other->GetId() == sender; });
    };
    // The friendship outlasts the claim, so a second gift in the same game skips the request and
    // goes straight to the sending.
    if (!isFriend()) {
        friends.FriendsRefresh->FetchPendingRequests();
        // This lookup finds the sender while the request is still open; isFriend looks at the
        // accepted friends alone and would wait in vain here.
        driver.WaitUntil([&friends, &sender] { return friends.TryGetFriend(sender, false) != nullptr; },
                         "the other player's request");
        friends.AcceptFriendRequest(sender);
        driver.WaitUntil(isFriend, "the friendship");
    }
    // Counted before the sending, because earlier gifts may still wait: with 2 there, the wait
    // ends at 3, where a test for any gift would end at once.
    const int before = GiftsWaiting();
    others.SendGift(0, true);
    FriendsGiftingManager::Instance().GiftRefresh->FetchGifts();
    driver.WaitUntil([before] { return GiftsWaiting() > before; }, "a friend's gift");
}

// Adds up the counts kept per goal, so that claiming a goal a second time moves the number too:
// counts of 2 and 1 give 3.
int GoalsClaimed()
{
    const auto& claimed = GoalsManager::Instance().GoalsData.GoalsCompleted;
    return std::accumulate(claimed.begin(), claimed.end(), 0,
                           [](int sum, const auto& goal) { return sum + goal.second; });
}

// Null while no active goal is both completed and unclaimed, which PrepareGoal's wait relies on.
std::shared_ptr<Goals::Goal> GoalToClaim()
{
    const auto& goals = GoalsManager::Instance().GoalsData.ActiveGoals;
    const auto done =
        std::ranges::find_if(goals, [](const auto& goal) { return goal->IsCompleted() && !goal->IsClaimed; });
    return done == goals.end() ? nullptr : *done;
}

void PrepareGoal(Driver& driver)
{
    GoalsManager::Instance().ForceDailyGoalReadyToClaim();
    driver.WaitUntil([] { return GoalToClaim() != nullptr; }, "a goal done");
}

// Counts on PrepareGoal having waited until there is a goal to claim.
void ClaimGoal(Driver&)
{
    GoalsManager::Instance().ClaimGoalById(GoalToClaim()->Id);
}

// The first week has rewards of its own, and while they are available they alone decide.
// ClaimLoginReward must choose between the two in the same way, or it would claim from the one
// that is not due.
bool IsLoginRewardDue()
{
    const DailyRewardsManager& rewards = DailyRewardsManager::Instance();
    return rewards.FirstWeekRewardAvailability() ? rewards.CanClaimFirstWeekReward() : rewards.CanClaimReward();
}

int LoginDaysClaimed()
{
    const DailyRewardsManager& rewards = DailyRewardsManager::Instance();
    constexpr int DaysInAMonthAtMost = 100;
    // Packs two counters into one number, so that a step of either shows: day 5 with first-week
    // day 3 gives 305, and claiming the next first-week day makes it at least 400. They stay apart
    // as long as the day is below 100.
    return rewards.CurrentDay() + DaysInAMonthAtMost * rewards.CurrentFirstWeekDay();
}

void PrepareLoginReward(Driver& driver)
{
    if (!IsLoginRewardDue()) {
        // The next day, and well within the first week's streak.
        driver.Skip(TimeSpan::FromHours(24) + TimeSpan::FromMinutes(1));
    }
    driver.WaitUntil(IsLoginRewardDue, "the day's login reward");
}

void ClaimLoginReward(Driver&)
{
    DailyRewardsManager& rewards = DailyRewardsManager::Instance();
    if (!(rewards.FirstWeekRewardAvailability() ? rewards.TryClaimingFirstWeekDayReward()
                                                : rewards.TryClaimimgCurrentDayReward())) {
        // Thrown at once, so that a refused claim is named here and not as a wait that ran out.
        throw DriveError("The login reward that was due could not be claimed");
    }
}

// The experience is given in the claim itself; all there is to settle beforehand is that a next
// level exists, which ReachTheNextLevel takes for granted.
void PrepareLevel(Driver&)
{
    if (PlayerLevelManager::Instance().IsLevelMaxed()) {
        throw DriveError("The player has no level left to reach");
    }
}

void ReachTheNextLevel(Driver&)
{
    PlayerLevelManager& levels = PlayerLevelManager::Instance();
    levels.AddExperience(levels.GetExperienceRequiredToReachLevel(levels.GetLevel() + 1));
}

// Throws where there is no arena, so callers use the result without a check for null.
std::shared_ptr<PvPArenaBuilding> Arena()
{
    const auto arena = BuildingManager::GetArenaBuilding();
    if (!arena) {
        throw DriveError("The player has no arena");
    }
    return arena;
}

constexpr std::string_view RankUpClaim = "WinScreen/Claim";

// Ends with the claim button in reach but not tapped: the tap is the claim itself, and the driver
// counts what the player has between the two.
void PrepareRankUp(Driver& driver)
{
    const auto arena = Arena();
    if (arena->IsMaxRank()) {
        throw DriveError("The arena has no tier left to pass");
    }
    if (!arena->CanRankUp()) {
        // The points that the tiers passed and the next one need, as defences held would bring them.
        int points = 0;
        // The bound includes RankUpCount, the tier to pass next. With 2 passed and tiers that need
        // 100, 200 and 300, the sum is 600.
        for (int tier = 0; tier <= arena->RankUpCount; ++tier) {
            points += PvPArenaBuilding::GetPointRequirementStatic(tier);
        }
        // Raised through the driver, which also writes the points into its journal; the later
        // check of the score would otherwise take them for a report counted twice.
        driver.RaiseArenaScore(points);
    }
    driver.WaitUntil([arena] { return arena->CanRankUp(); }, "the points for the arena's next tier");
    // The arena pays the tiers that the score has passed on a screen of their own, as it opens.
    UI::PopupRoot::Instance().Open<UI::PvPPopup>();
    constexpr int MostTaps = 20;
    // The claim is looked for before the taps are counted, so it may still appear after the
    // twentieth round.
    for (int taps = 0; !driver.CanTap(RankUpClaim); ++taps) {
        if (taps == MostTaps) {
            throw DriveError("The arena's screen of the tiers passed offers no claim");
        }
        driver.Wait(1);
        for (const std::string_view on : {"WinScreen/Skip", "PvPWinScreen/Next"}) {
            if (driver.CanTap(on)) {
                driver.Tap(on);
                // One tap a round, as it may change the screen; what can be tapped is looked up
                // again a second later.
                break;
            }
        }
    }
}

int TiersPassed()
{
    return Arena()->RankUpCount;
}

/// The first offer that the predicate picks, which may be bought now.
const GameData::IAPData& FindOffer(bool (*isWanted)(const GameData::IAPData&), std::string_view what)
{
    const IAP::IAPManager& shop = IAP::IAPManager::Instance();
    for (const auto& [id, offer] : shop.IAPItems) {
        // An offer bought as often as it may be is passed over, so repeated purchases can move on
        // to another one. The reference returned points into the shop's own data.
        if (isWanted(*offer) && !offer->PurchasesMaxedOut()) {
            return *offer;
        }
    }
    throw DriveError(fmt::format("The shop sells no {}", what));
}

const GameData::IAPData& StoreOffer()
{
    return FindOffer([](const GameData::IAPData& offer) { return offer.IsStoreProduct() && offer.IsResourceBundle(); },
                     "resources for money");
}

void BuyFromTheStore(Driver& driver)
{
    OpenTheStoresSheet(driver);
    PayOnTheStoresSheet();
}

const GameData::IAPData& ChestOffer()
{
    return FindOffer(
        [](const GameData::IAPData& offer) {
            // Leaves out chests paid with money or by watching an ad, and those that cost nothing,
            // since this kind is to spend a currency.
            return offer.IsLootbox() && !offer.IsStoreProduct() && offer.Type != GameData::IAPType::AdLootbox &&
                   offer.CurrencyType != CurrencyType::None && offer.CurrencyPrice > 0;
        },
        "chest for a currency");
}

void PrepareChest(Driver&)
{
    const GameData::IAPData& offer = ChestOffer();
    CurrencyManager& wallet = CurrencyManager::Instance();
    // The higher of the two prices covers the purchase whichever one the shop charges: 300 with a
    // discount price of 240 asks for 300.
    const int price = std::max(offer.CurrencyPrice, offer.CurrencyPriceDiscount);
    if (!wallet.CanAfford(offer.CurrencyType, price)) {
        // Adds the whole price, not what is missing: 100 held and a price of 300 make 400. It
        // happens before the driver notes the belongings, so it is no part of what the claim
        // changed.
        wallet.AddCurrency(offer.CurrencyType, price, Currency::GainType::Purchase, true);
    }
}

// Equal before and after, so such a claim shows by the belongings alone.
int NoRecord()
{
    return 0;
}

// The purchase alone sets the last field: after a kill, the driver then does not accept a state in
// which it was never made. Its preparation looks the offer up just to throw early if there is
// none.
constexpr ClaimKind Kinds[] = {
    {"mail", PrepareMail, MailWaiting,
     [](Driver&) { MailManager::Instance().ClaimAll(MailSystem::MailTypes::Message); }},
    {"gift", PrepareGift, GiftsWaiting, [](Driver&) { FriendsGiftingManager::Instance().ClaimAllGifts(); }},
    {"goal", PrepareGoal, GoalsClaimed, ClaimGoal},
    {"daily", PrepareLoginReward, LoginDaysClaimed, ClaimLoginReward},
    {"level", PrepareLevel, [] { return PlayerLevelManager::Instance().GetLevel(); }, ReachTheNextLevel},
    {"rank", PrepareRankUp, TiersPassed, [](Driver& driver) { driver.Tap(RankUpClaim); }},
    {"purchase", [](Driver&) { StoreOffer(); }, NoRecord, BuyFromTheStore, true},
    {"lootbox", PrepareChest, NoRecord, [](Driver&) { IAP::IAPManager::Instance().BuyIAP(ChestOffer().ID); }},
};

} // namespace

void OpenTheStoresSheet(Driver& driver)
{
    Services::LocalStore& store = Services::LocalServices::Instance().Store;
    IAP::IAPManager::Instance().BuyIAP(StoreOffer().ID);
    // The sheet must be open before PayOnTheStoresSheet is called, so the wait belongs to this
    // step.
    driver.WaitUntil([&store] { return store.PurchaseSheet.IsOpen(); }, "the store's sheet");
}

void PayOnTheStoresSheet()
{
    Services::LocalServices::Instance().Store.Buy();
}

Belongings WhatThePlayerOwns()
{
    // A copy, so the two counts added below do not end up in the wallet.
    Belongings owned = CurrencyManager::Instance().GetCurrenciesDictionary();
    owned.Set("heroes", HeroManager::Instance().CurrentHeroCount());
    owned.Set("items", ItemManager::Instance().CurrentItemCount());
    return owned;
}

// A mail that raises Premium from 100 to 150 with 4 heroes owned gives "mail 0 1 0 2 Premium 100
// 150 heroes 4 4", where the 2 counts the triples that follow. Blanks part the words, so a name
// must not contain one. What After lacks is not written.
std::string ClaimMade::Write() const
{
    std::string line = fmt::format("{} {:d} {} {} {}", Kind, IsKeptByTheStore, RecordBefore, RecordAfter, After.size());
    for (const auto& [what, count] : After) {
        line += fmt::format(" {} {} {}", what, Before.GetOr(what), count);
    }
    return line;
}

ClaimMade ClaimMade::Read(std::istream& words)
{
    ClaimMade claim;
    std::size_t kinds = 0;
    words >> claim.Kind >> claim.IsKeptByTheStore >> claim.RecordBefore >> claim.RecordAfter >> kinds;
    // Stops at the first failed read too, so a damaged count cannot keep the loop running.
    for (std::size_t kind = 0; kind < kinds && words; ++kind) {
        std::string what;
        int before = 0;
        int after = 0;
        words >> what >> before >> after;
        claim.Before.Set(what, before);
        claim.After.Set(what, after);
    }
    // A line cut short fails here. Reaching the end of the line with the last number is no
    // failure.
    if (!words) {
        throw DriveError("The journal holds a claim that cannot be read");
    }
    return claim;
}

std::span<const ClaimKind> ClaimKinds()
{
    return Kinds;
}

const ClaimKind& FindClaimKind(std::string_view name)
{
    // Compares the whole name, case included. The reference returned stays valid throughout, as
    // the table is a constant.
    const auto kind = std::ranges::find(Kinds, name, &ClaimKind::Name);
    if (kind == std::end(Kinds)) {
        throw DriveError(fmt::format("\"{}\" is no kind of claim", name));
    }
    return *kind;
}

} // namespace Qel::Drive

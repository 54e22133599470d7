#include "game/social/gifts/friends_gifting_manager.h"

#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/singleton.h"
#include "foundation/string_utility.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/backend/retry_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/purchase_type.h"
#include "game/events/social_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/gift_rewards_data.h"
#include "game/social/friends/friends_manager.h"
#include "services/backend.h"
#include "services/services.h"

#include <algorithm>

namespace Qel::Social {
namespace {

constexpr std::string_view SaveErrorTitle = "Save sync error";
constexpr std::string_view SaveErrorText =
    "An error occured when trying to save data, check your internet connection and try again";

Json ToJsonList(const auto& list)
{
    Json array = Json::Array();
    for (const auto& entry : list) {
        array.Append(WriteJsonValue(*entry));
    }
    return array;
}

bool IsCurrentFriend(std::string_view friendId)
{
    return FriendsManager::Instance().CurrentFriends.HasFriend(friendId);
}

bool HasCooldown(const TimedGiftList& list, std::string_view friendId)
{
    return std::ranges::any_of(list, [&](const TimedGiftPtr& gift) { return gift->FriendId == friendId; });
}

std::shared_ptr<GameData::GiftRewardsSet> FindSet(const std::string& id)
{
    const auto* set = GameData::Tables().GiftRewardsData.Data.Find(id);
    return set ? *set : nullptr;
}

} // namespace

// The cooldown savers

void FriendsTimedGiftHandler::OnGiftsLoaded(TimedGiftList list)
{
    SetTimedGifts(list);
    for (const TimedGiftPtr& gift : list) {
        gift->Setup({*this, &FriendsTimedGiftHandler::OnGiftRefreshed});
    }
}

void FriendsTimedGiftHandler::OnGiftRefreshed(FriendsTimedGift& gift)
{
    std::erase_if(GetTimedGifts(), [&](const TimedGiftPtr& entry) { return entry.get() == &gift; });
    TriggerSave(false);
}

void FriendsTimedGiftHandler::TriggerSave(bool forceInstant)
{
    TimedGiftsTimer.Dispose();
    if (forceInstant) {
        Save();
    } else {
        HasUnsavedChanges = true;
        TimedGiftsTimer = Timer::After(*this, FreeGiftsSaveDelay, [this] { Save(); }, TimeMode::Unscaled);
    }
    Bus::Publish(Events::OnTimedGiftRefreshed{});
}

void FriendsTimedGiftHandler::SavePendingChanges()
{
    if (HasUnsavedChanges) {
        Save();
    }
}

void FriendsTimedGiftHandler::Save()
{
    TimedGiftsTimer.Dispose();
    HasUnsavedChanges = false;
    Services::UserData records;
    records.Add(std::string(GetSaveKey()), ToJsonList(GetTimedGifts()).Write());
    const auto onError = [this](const Services::BackendError& error) {
        HasUnsavedChanges = true;
        Log::Warning("{}", error.GenerateErrorReport());
        ShowRetryPopup(std::string(SaveErrorTitle), std::string(SaveErrorText),
                       {*this, [this] { TriggerSave(false); }});
    };
    Services::Get().Backend.UpdateUserData(std::move(records), Services::UserDataPermission::Private, {},
                                           {*this, onError});
}

TimedGiftList& FriendsFreeGiftHandler::GetTimedGifts()
{
    return FriendsGiftingManager::Instance().FreeGifts;
}

void FriendsFreeGiftHandler::SetTimedGifts(TimedGiftList list)
{
    FriendsGiftingManager::Instance().FreeGifts = std::move(list);
}

TimedGiftList& FriendsPremiumGiftHandler::GetTimedGifts()
{
    return FriendsGiftingManager::Instance().PremiumTimedGifts;
}

void FriendsPremiumGiftHandler::SetTimedGifts(TimedGiftList list)
{
    FriendsGiftingManager::Instance().PremiumTimedGifts = std::move(list);
}

// The poll

void FriendsGiftRefresher::StartGiftRefresh()
{
    FetchGifts();
    Timer::Every(*this, RefreshInterval, &FriendsGiftRefresher::FetchGifts, TimeMode::Unscaled);
}

void FriendsGiftRefresher::FetchGifts()
{
    FriendsGiftingManager& manager = FriendsGiftingManager::Instance();
    // A read now could take in a gift that the claim being written does not know of.
    if (manager.IsSavingClaims()) {
        return;
    }
    const int generation = manager.GetClaimGeneration();
    Services::Get().Backend.GetUserData(
        {.PlayFabId = {}, .Keys = {std::string(GiftsSaveKey)}},
        {*this,
         [generation](const Services::UserData& result) {
             if (const std::string* record = result.Find(GiftsSaveKey)) {
                 FriendsGiftingManager::Instance().OnGiftsFetched(*record, generation);
             }
         }},
        {*this, [](const Services::BackendError& error) { Log::Warning("{}", error.GenerateErrorReport()); }});
}

// Sending

void FriendsGiftingPlayfabAPI::SendGiftToFriend(const std::string& targetPlayfabID, const FriendsGift& gift,
                                                Callback<> onSent, Callback<> onSendFailed)
{
    const Json parameter = Json::Object({{"friendId", targetPlayfabID}, {"gift", WriteJsonValue(gift).Write()}});
    Services::Get().Backend.ExecuteCloudScript({.FunctionName = std::string(SendGiftCloudFunction),
                                                .FunctionParameter = parameter,
                                                .GeneratePlayStreamEvent = true},
                                               {AppOwner(),
                                                [onSent, onSendFailed](const Json& result) {
                                                    if (result.IsNull()) {
                                                        onSent();
                                                    } else {
                                                        onSendFailed();
                                                    }
                                                }},
                                               {AppOwner(), [onSendFailed](const Services::BackendError& error) {
                                                    Log::Warning("{}", error.GenerateErrorReport());
                                                    onSendFailed();
                                                }});
}

// The manager

FriendsGiftingManager& FriendsGiftingManager::Instance()
{
    return Singleton<FriendsGiftingManager>();
}

FriendsGiftingManager::FriendsGiftingManager() = default;
FriendsGiftingManager::~FriendsGiftingManager() = default;

void FriendsGiftingManager::Init()
{
    if (!FreeGiftHandler) {
        FreeGiftHandler = std::make_unique<FriendsFreeGiftHandler>();
    }
    if (!PremiumGiftHandler) {
        PremiumGiftHandler = std::make_unique<FriendsPremiumGiftHandler>();
    }
    GiftRefresh = std::make_unique<FriendsGiftRefresher>();
    GiftRefresh->StartGiftRefresh();
}

void FriendsGiftingManager::OnFriendsFreeGiftsLoaded(TimedGiftList list)
{
    FreeGiftHandler = std::make_unique<FriendsFreeGiftHandler>();
    FreeGiftHandler->OnGiftsLoaded(std::move(list));
}

void FriendsGiftingManager::OnFriendsPremiumGiftsLoaded(TimedGiftList list)
{
    PremiumGiftHandler = std::make_unique<FriendsPremiumGiftHandler>();
    PremiumGiftHandler->OnGiftsLoaded(std::move(list));
}

void FriendsGiftingManager::LoadTimedGiftsRecord(std::string_view key, const std::string& record)
{
    if (IsBlank(record)) {
        return;
    }
    TimedGiftList list;
    try {
        list = FromJson<TimedGiftList>(Json::Parse(record));
    } catch (const std::exception& error) {
        Log::Warning("The record {} cannot be read: {}", key, error.what());
        return;
    }
    std::erase(list, nullptr);
    if (key == "PremiumGifts") {
        OnFriendsPremiumGiftsLoaded(std::move(list));
    } else {
        OnFriendsFreeGiftsLoaded(std::move(list));
    }
}

std::shared_ptr<GameData::GiftRewardsSet> FriendsGiftingManager::FreeReward() const
{
    return FindSet(GameData::Configuration().FriendGiftFreeId);
}

std::shared_ptr<GameData::GiftRewardsSet> FriendsGiftingManager::PaidReward() const
{
    return FindSet(GameData::Configuration().FriendGiftPaidId);
}

bool FriendsGiftingManager::SendGift(const std::string& friendId, const FriendsGift& gift, bool isFree,
                                     SendResult onDone)
{
    if (!IsCurrentFriend(friendId)) {
        Log::Warning("User is currently not a friend.");
        return false;
    }
    if (isFree && HasSentFreeFriendGift(friendId)) {
        Log::Warning("User already received free gift today.");
        return false;
    }
    if (!isFree && HasSentPremiumFriendGift(friendId)) {
        Log::Warning("User already received premium gift today.");
        return false;
    }
    return SendOne(friendId, gift, isFree, onDone);
}

int FriendsGiftingManager::SendGiftAll(const FriendsGift& gift, bool isFree, SendResult onDone)
{
    int sent = 0;
    // A copy: a send may change the friends' list through its listeners.
    for (const FriendPtr& friendData : FriendDataList(FriendsManager::Instance().CurrentFriends)) {
        const bool hasCooldown =
            isFree ? HasSentFreeFriendGift(friendData->GetId()) : HasSentPremiumFriendGift(friendData->GetId());
        if (!hasCooldown && SendOne(friendData->GetId(), gift, isFree, onDone)) {
            ++sent;
        }
    }
    return sent;
}

bool FriendsGiftingManager::SendOne(const std::string& friendId, const FriendsGift& gift, bool isFree,
                                    const SendResult& onDone)
{
    FriendsTimedGiftHandler& handler = isFree ? static_cast<FriendsTimedGiftHandler&>(*FreeGiftHandler)
                                              : static_cast<FriendsTimedGiftHandler&>(*PremiumGiftHandler);
    const auto cooldown = std::make_shared<FriendsTimedGift>(PlayfabManager::Instance().ServerTime, friendId);
    handler.GetTimedGifts().push_back(cooldown);
    cooldown->Setup({handler, &FriendsTimedGiftHandler::OnGiftRefreshed});
    handler.TriggerSave(false);
    FriendsGiftingPlayfabAPI::SendGiftToFriend(friendId, gift,
                                               {*this,
                                                [this, onDone, friendId] {
                                                    OnGiftSent();
                                                    onDone(friendId, true);
                                                }},
                                               {*this, [onDone, friendId] { onDone(friendId, false); }});
    return true;
}

bool FriendsGiftingManager::BuyPremiumGift(const std::string& friendId, Callback<> onSent)
{
    const int price = GameData::Configuration().FriendGiftPrice;
    CurrencyManager& currencies = CurrencyManager::Instance();
    currencies.PayCurrency(Currency::CurrencyType::Premium, price, Currency::PurchaseType::FriendGift, "gift");
    if (SendGift(friendId, FriendsGift(PaidReward()), false, RefundOnFailure(std::move(onSent)))) {
        return true;
    }
    currencies.AddCurrency(Currency::CurrencyType::Premium, price, Currency::GainType::Refund, true);
    return false;
}

int FriendsGiftingManager::BuyPremiumGiftAll(Callback<> onSent)
{
    const int each = GameData::Configuration().FriendGiftPrice;
    const int count = GetFriendsForPremiumGiftCount();
    CurrencyManager& currencies = CurrencyManager::Instance();
    currencies.PayCurrency(Currency::CurrencyType::Premium, each * count, Currency::PurchaseType::FriendGiftAll,
                           "friend_gift_all");
    const int sent = SendGiftAll(FriendsGift(PaidReward()), false, RefundOnFailure(std::move(onSent)));
    if (sent < count) {
        currencies.AddCurrency(Currency::CurrencyType::Premium, each * (count - sent), Currency::GainType::Refund,
                               true);
    }
    return sent;
}

FriendsGiftingManager::SendResult FriendsGiftingManager::RefundOnFailure(Callback<> onSent)
{
    return {*this, [this, onSent](const std::string& friendId, bool taken) {
                if (taken) {
                    onSent();
                } else {
                    RefundPremiumGift(friendId);
                }
            }};
}

void FriendsGiftingManager::RefundPremiumGift(const std::string& friendId)
{
    CurrencyManager::Instance().AddCurrency(Currency::CurrencyType::Premium, GameData::Configuration().FriendGiftPrice,
                                            Currency::GainType::Refund, true);
    CancelCooldown(friendId, false);
}

void FriendsGiftingManager::CancelCooldown(const std::string& friendId, bool isFree)
{
    FriendsTimedGiftHandler& handler = isFree ? static_cast<FriendsTimedGiftHandler&>(*FreeGiftHandler)
                                              : static_cast<FriendsTimedGiftHandler&>(*PremiumGiftHandler);
    const auto entry = std::ranges::find(handler.GetTimedGifts(), friendId, &FriendsTimedGift::FriendId);
    if (entry != handler.GetTimedGifts().end()) {
        handler.GetTimedGifts().erase(entry);
        handler.TriggerSave(false);
    }
}

void FriendsGiftingManager::ClaimAllGifts()
{
    for (const GiftPtr& gift : std::vector(FriendGifts.rbegin(), FriendGifts.rend())) {
        OnGiftClaimed(gift);
    }
}

void FriendsGiftingManager::OnGiftClaimed(const GiftPtr& gift)
{
    gift->Claim();
    std::erase(FriendGifts, gift);
    UnsavedClaims.push_back(gift);
    ++ClaimGeneration;
    Bus::Publish(Events::OnGiftClaimed{});
    TriggerSave(true);
}

bool FriendsGiftingManager::HasFriendGifts(std::string_view friendId) const
{
    return std::ranges::any_of(FriendGifts, [&](const GiftPtr& gift) { return gift->FriendId == friendId; });
}

bool FriendsGiftingManager::HasSentFreeFriendGift(std::string_view friendId) const
{
    return HasCooldown(FreeGifts, friendId);
}

bool FriendsGiftingManager::HasSentPremiumFriendGift(std::string_view friendId) const
{
    return HasCooldown(PremiumTimedGifts, friendId);
}

bool FriendsGiftingManager::CanSendFreeGifts() const
{
    return std::ranges::any_of(FriendsManager::Instance().CurrentFriends,
                               [this](const FriendPtr& entry) { return !HasSentFreeFriendGift(entry->GetId()); });
}

bool FriendsGiftingManager::CanSendPremiumGifts() const
{
    return GetFriendsForPremiumGiftCount() > 0;
}

int FriendsGiftingManager::GetFriendsForPremiumGiftCount() const
{
    return static_cast<int>(
        std::ranges::count_if(FriendsManager::Instance().CurrentFriends,
                              [this](const FriendPtr& e) { return !HasSentPremiumFriendGift(e->GetId()); }));
}

void FriendsGiftingManager::TriggerSave(bool forceInstant)
{
    GiftDelayTimer.Dispose();
    if (forceInstant) {
        Save();
    } else {
        HasUnsavedChanges = true;
        GiftDelayTimer = Timer::After(*this, GiftSaveDelay, [this] { Save(); }, TimeMode::Unscaled);
    }
    if (FreeGiftHandler) {
        FreeGiftHandler->TriggerSave(false);
    }
}

void FriendsGiftingManager::SavePendingChanges()
{
    if (HasUnsavedChanges || !UnsavedClaims.empty()) {
        Save();
    }
    for (FriendsTimedGiftHandler* handler : {static_cast<FriendsTimedGiftHandler*>(FreeGiftHandler.get()),
                                             static_cast<FriendsTimedGiftHandler*>(PremiumGiftHandler.get())}) {
        if (handler) {
            handler->SavePendingChanges();
        }
    }
}

void FriendsGiftingManager::OnGiftSent()
{
    Bus::Publish(Events::OnGiftSent{});
}

void FriendsGiftingManager::Save()
{
    GiftDelayTimer.Dispose();
    if (IsSaving) {
        // The save under way knows nothing of the latest claims: another follows it.
        HasUnsavedChanges = true;
        return;
    }
    IsSaving = true;
    HasUnsavedChanges = false;
    // The record is read again first: it may hold gifts that have come in since the last poll.
    Services::Get().Backend.GetUserData(
        {.PlayFabId = {}, .Keys = {std::string(GiftSaveKey)}},
        {*this, [this](const Services::UserData& result) { OnRecordReread(result.GetOr(GiftSaveKey)); }},
        {*this, &FriendsGiftingManager::OnSaveFailed});
}

void FriendsGiftingManager::OnRecordReread(const std::string& record)
{
    Json stored = Json::Array();
    try {
        if (!IsBlank(record)) {
            stored = Json::Parse(record);
        }
        if (!stored.IsArray()) {
            throw JsonError("the gifts are not a list");
        }
    } catch (const std::exception& error) {
        // Written over, the record would lose whatever it holds.
        Log::Warning("The stored gifts cannot be read, so the claims are not saved: {}", error.what());
        IsSaving = false;
        HasUnsavedChanges = true;
        return;
    }
    const std::vector<GiftPtr> claims = UnsavedClaims;
    std::vector<Json> toMatch;
    for (const GiftPtr& claimed : claims) {
        toMatch.push_back(WriteJsonValue(*claimed));
    }
    Json kept = Json::Array();
    std::vector<GiftPtr> gifts;
    for (const Json& entry : stored.Items()) {
        auto gift = std::make_shared<FriendsGift>();
        try {
            ReadJsonValue(entry, *gift);
            gift->Setup();
        } catch (const std::exception& error) {
            // Kept as it stands: it is not this game's to throw away.
            Log::Warning("A gift cannot be read: {}", error.what());
            kept.Append(entry);
            continue;
        }
        if (const auto match = std::ranges::find(toMatch, WriteJsonValue(*gift)); match != toMatch.end()) {
            toMatch.erase(match);
            continue;
        }
        kept.Append(entry);
        gifts.push_back(std::move(gift));
    }
    FriendGifts = std::move(gifts);
    Bus::Publish(Events::OnGiftsRefreshed{});

    Services::UserData records;
    records.Add(std::string(GiftSaveKey), kept.Write());
    const auto onSaved = [this, claims] {
        IsSaving = false;
        std::erase_if(UnsavedClaims,
                      [&](const GiftPtr& gift) { return std::ranges::find(claims, gift) != claims.end(); });
        ++ClaimGeneration;
        if (HasUnsavedChanges) {
            Save();
        }
    };
    Services::Get().Backend.UpdateUserData(std::move(records), Services::UserDataPermission::Private, {*this, onSaved},
                                           {*this, &FriendsGiftingManager::OnSaveFailed});
}

void FriendsGiftingManager::OnSaveFailed(const Services::BackendError& error)
{
    IsSaving = false;
    HasUnsavedChanges = true;
    Log::Warning("{}", error.GenerateErrorReport());
    ShowRetryPopup(std::string(SaveErrorTitle), std::string(SaveErrorText), {*this, [this] { TriggerSave(false); }});
}

void FriendsGiftingManager::OnGiftsFetched(const std::string& record, int claimGeneration)
{
    // Asked before a claim was saved, it may still hold the claimed gifts.
    if (claimGeneration != ClaimGeneration || IsSaving) {
        return;
    }
    std::vector<GiftPtr> gifts = ReadGifts(record);
    if (gifts.empty()) {
        return;
    }
    FriendGifts = std::move(gifts);
    Bus::Publish(Events::OnGiftsRefreshed{});
}

std::vector<GiftPtr> FriendsGiftingManager::ReadGifts(const std::string& record)
{
    std::vector<GiftPtr> gifts;
    if (IsBlank(record)) {
        return gifts;
    }
    try {
        const Json list = Json::Parse(record);
        for (const Json& entry : list.Items()) {
            auto gift = std::make_shared<FriendsGift>();
            ReadJsonValue(entry, *gift);
            gift->Setup();
            gifts.push_back(std::move(gift));
        }
    } catch (const std::exception& error) {
        Log::Warning("The gifts cannot be read: {}", error.what());
    }
    return gifts;
}

} // namespace Qel::Social

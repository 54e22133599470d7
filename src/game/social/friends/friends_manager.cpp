#include "game/social/friends/friends_manager.h"

#include "foundation/bus.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/core/save/persistent_game_state.h"
#include "game/events/social_events.h"
#include "game/social/friends/friends_playfab_api.h"

#include <algorithm>

namespace Qel::Social {

void FriendsRefresher::StartPendingRequestsRefresh()
{
    FetchPendingRequests();
    FriendsRefreshTimer = Timer::Every(
        *this, RefreshInterval,
        [this] {
            // Each would be refused, until the word's Retry starts the game again.
            if (PersistentGameState::Instance().IsPlayedElsewhere()) {
                return;
            }
            // The friends first, so that a request accepted meanwhile moves over as one entry.
            RefreshCurrentFriends();
            FetchPendingRequests();
        },
        TimeMode::Unscaled);
}

void FriendsRefresher::FetchPendingRequests()
{
    const int changes = FriendsManager::Instance().ChangesMade();
    FriendsPlayfabAPI::GetPendingFriendRequests({*this,
                                                 [changes](const FriendsPlayfabAPI::FriendList& list) {
                                                     FriendsManager::Instance().UpdatePendingFriendRequests(list,
                                                                                                            changes);
                                                 }},
                                                {});
}

void FriendsRefresher::RefreshCurrentFriends()
{
    const int changes = FriendsManager::Instance().ChangesMade();
    FriendsPlayfabAPI::GetCurrentFriends({*this,
                                          [changes](const FriendsPlayfabAPI::FriendList& list) {
                                              FriendsManager::Instance().UpdateCurrentFriends(list, changes);
                                          }},
                                         {});
}

FriendsManager& FriendsManager::Instance()
{
    return Singleton<FriendsManager>();
}

FriendsManager::FriendsManager() = default;
FriendsManager::~FriendsManager() = default;

void FriendsManager::Init()
{
    FriendsRefresh = std::make_unique<FriendsRefresher>();
    FriendsRefresh->StartPendingRequestsRefresh();
    FriendsRefresh->RefreshCurrentFriends();
    FriendsPlayfabAPI::GetMaxFriendsAmount({*FriendsRefresh, [this](int amount) { MaxFriendsAmount = amount; }});
}

namespace {

bool Lists(const std::vector<Services::FriendInfo>& records, const std::string& id)
{
    return std::ranges::find(records, id, &Services::FriendInfo::FriendPlayFabId) != records.end();
}

} // namespace

void FriendsManager::UpdatePendingFriendRequests(const std::vector<Services::FriendInfo>& records, int changesWhenSent)
{
    if (changesWhenSent != Changes) {
        return;
    }
    for (const FriendPtr& gone : std::vector(PendingRequests)) {
        if (!Lists(records, gone->GetId())) {
            RemovePendingRequest(gone->GetId());
        }
    }
    for (const Services::FriendInfo& record : records) {
        if (PendingRequests.HasFriend(record.FriendPlayFabId)) {
            continue;
        }
        auto entry = std::make_shared<FriendData>(record);
        entry->GetFullProfileInfo();
        PendingRequests.push_back(std::move(entry));
        Bus::Publish(Events::OnFriendRequestsChanged{});
    }
}

void FriendsManager::UpdateCurrentFriends(const std::vector<Services::FriendInfo>& records, int changesWhenSent)
{
    if (changesWhenSent != Changes) {
        return;
    }
    bool changed = false;
    for (const FriendPtr& gone : std::vector(CurrentFriends)) {
        if (!Lists(records, gone->GetId())) {
            gone->OnFriendRemoved.Emit();
            std::erase(CurrentFriends, gone);
            changed = true;
        }
    }
    for (const Services::FriendInfo& record : records) {
        if (CurrentFriends.HasFriend(record.FriendPlayFabId)) {
            continue;
        }
        // A request that the other side has accepted since: the one entry moves over, so that a screen which shows
        // it sees the friendship.
        const auto pending = std::ranges::find(PendingRequests, record.FriendPlayFabId, &FriendData::GetId);
        FriendPtr entry;
        if (pending != PendingRequests.end()) {
            entry = *pending;
            entry->FriendInfo.Tags = record.Tags;
            PendingRequests.erase(pending);
            Bus::Publish(Events::OnFriendRequestsChanged{});
        } else {
            entry = std::make_shared<FriendData>(record);
            entry->GetFullProfileInfo();
        }
        CurrentFriends.push_back(std::move(entry));
        changed = true;
    }
    if (changed) {
        Bus::Publish(Events::OnCurrentFriendsChanged{});
    }
}

void FriendsManager::SendFriendRequest(FriendPtr friendData, Callback<> onRequestSent, Callback<> onRequestFailed)
{
    const std::string id = friendData->GetId();
    FriendsPlayfabAPI::SendFriendRequest(id,
                                         {AppOwner(),
                                          [this, friendData, onRequestSent] {
                                              ++Changes;
                                              friendData->FriendInfo.Tags.emplace_back(
                                                  FriendData::FriendRequestReceiverTag);
                                              PendingRequests.push_back(friendData);
                                              onRequestSent();
                                          }},
                                         std::move(onRequestFailed));
}

void FriendsManager::AcceptFriendRequest(const std::string& targetId, Callback<> onRequestAccepted,
                                         Callback<> onFailedToAccept)
{
    const auto onAccepted = [this, targetId, onRequestAccepted] {
        ++Changes;
        const auto pending = std::ranges::find(PendingRequests, targetId, &FriendData::GetId);
        const FriendPtr entry = pending != PendingRequests.end()
                                    ? *pending
                                    : std::make_shared<FriendData>(targetId, std::vector<std::string>{});
        // Whatever it was tagged while it waited, it is a friend now: rows and searches go by this tag. A poll may
        // have found the friendship first.
        entry->FriendInfo.Tags = {std::string(FriendData::ConfirmedFriendTag)};
        if (!CurrentFriends.HasFriend(targetId)) {
            CurrentFriends.push_back(entry);
        }
        RemovePendingRequest(targetId);
        Bus::Publish(Events::OnCurrentFriendsChanged{});
        onRequestAccepted();
    };
    FriendsPlayfabAPI::AcceptFriendRequest(targetId, {AppOwner(), onAccepted}, std::move(onFailedToAccept));
}

void FriendsManager::DeclineFriendRequest(const std::string& targetId, Callback<> onRequestDeclined,
                                          Callback<> onFailedToDecline)
{
    FriendsPlayfabAPI::DeclineFriendRequest(targetId,
                                            {AppOwner(),
                                             [this, targetId, onRequestDeclined] {
                                                 ++Changes;
                                                 RemovePendingRequest(targetId);
                                                 onRequestDeclined();
                                             }},
                                            std::move(onFailedToDecline));
}

void FriendsManager::RemoveFriend(const std::string& targetId)
{
    FriendsPlayfabAPI::RemoveFriend(targetId,
                                    {AppOwner(),
                                     [this, targetId] {
                                         ++Changes;
                                         const auto entry =
                                             std::ranges::find(CurrentFriends, targetId, &FriendData::GetId);
                                         if (entry == CurrentFriends.end()) {
                                             return;
                                         }
                                         const FriendPtr removed = *entry;
                                         removed->OnFriendRemoved.Emit();
                                         std::erase(CurrentFriends, removed);
                                         Bus::Publish(Events::OnCurrentFriendsChanged{});
                                     }},
                                    {});
}

void FriendsManager::RemovePendingRequest(std::string_view targetId)
{
    const auto entry = std::ranges::find(PendingRequests, targetId, &FriendData::GetId);
    if (entry == PendingRequests.end()) {
        return;
    }
    PendingRequests.erase(entry);
    Bus::Publish(Events::OnFriendRequestsChanged{});
}

FriendPtr FriendsManager::TryGetFriend(std::string_view targetId, bool checkDisplayName) const
{
    if (FriendPtr entry = CurrentFriends.TryGetFriend(targetId, checkDisplayName)) {
        return entry;
    }
    return PendingRequests.TryGetFriend(targetId, checkDisplayName);
}

bool FriendsManager::HasReceivedRequests() const
{
    return std::ranges::any_of(PendingRequests, &FriendData::IsReceivedRequest);
}

} // namespace Qel::Social

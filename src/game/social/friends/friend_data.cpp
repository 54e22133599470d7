#include "game/social/friends/friend_data.h"

#include "foundation/string_utility.h"
#include "game/liveops/player/player_profile.h"

#include <algorithm>

namespace Qel::Social {
namespace {

std::string Upper(std::string_view text)
{
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

} // namespace

FriendData::FriendData(Services::FriendInfo friendInfo)
    : FriendInfo(std::move(friendInfo)), Profile(std::make_shared<Player::PlayerProfile>())
{
    Profile->PlayfabId = FriendInfo.FriendPlayFabId;
    if (FriendInfo.Profile) {
        Profile->DisplayName = FriendInfo.Profile->DisplayName;
        Profile->DeserializePlayerAvatar(FriendInfo.Profile->AvatarUrl);
    }
}

FriendData::FriendData(std::string playfabId, std::vector<std::string> tags)
    : FriendData(Services::FriendInfo{std::move(playfabId), std::move(tags), std::nullopt})
{
}

FriendData::FriendData(const Services::UserAccountInfo& account) : FriendData(account.PlayFabId, {})
{
    Profile->DisplayName = account.TitleInfo.DisplayName;
    Profile->DeserializePlayerAvatar(account.TitleInfo.AvatarUrl);
}

FriendData::~FriendData() = default;

bool FriendData::HasTag(std::string_view tag) const
{
    return std::ranges::find(FriendInfo.Tags, tag) != FriendInfo.Tags.end();
}

void FriendData::GetFullProfileInfo(Callback<const Player::PlayerProfile&> onFullInfoReceived)
{
    if (HasFullProfileInfo) {
        onFullInfoReceived(*Profile);
        return;
    }
    if (onFullInfoReceived) {
        OnProfileInfoReceived.push_back(std::move(onFullInfoReceived));
    }
    if (IsPullingProfileInfo) {
        return;
    }
    IsPullingProfileInfo = true;
    // A profile screen may keep the profile after the entry has gone.
    Profile->FetchPublicData({*this, &FriendData::OnPublicDataParsed});
}

void FriendData::OnPublicDataParsed()
{
    HasFullProfileInfo = true;
    IsPullingProfileInfo = false;
    // A waiter may ask again from within; it then finds the record there.
    const auto waiting = std::exchange(OnProfileInfoReceived, {});
    for (const auto& callback : waiting) {
        callback(*Profile);
    }
}

bool FriendDataList::HasFriend(std::string_view playfabId) const
{
    return std::ranges::any_of(*this, [&](const FriendPtr& entry) { return entry->GetId() == playfabId; });
}

FriendPtr FriendDataList::TryGetFriend(std::string_view query, bool checkDisplayName) const
{
    const std::string key(Trim(query));
    const std::string upperKey = Upper(key);
    for (const FriendPtr& entry : *this) {
        if (entry->GetId().find(key) != std::string::npos) {
            return entry;
        }
        const auto& profile = entry->FriendInfo.Profile;
        if (checkDisplayName && profile && !IsBlank(profile->DisplayName) &&
            Upper(profile->DisplayName).find(upperKey) != std::string::npos) {
            return entry;
        }
    }
    return nullptr;
}

} // namespace Qel::Social

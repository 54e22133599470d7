// The messages of mail, friends and gifts.
#pragma once

#include <memory>
#include <string>

namespace Qel::MailSystem {
class Mail;
}

namespace Qel::Events {

struct OnMailReceived {
    std::shared_ptr<MailSystem::Mail> newMail;
};

struct OnMailRead {};

struct OnCurrentFriendsChanged {};

struct OnFriendRequestsChanged {};

struct OnGiftSent {};

struct OnGiftClaimed {
    std::string FriendId;
};

struct OnGiftsRefreshed {};

struct OnTimedGiftRefreshed {};

} // namespace Qel::Events

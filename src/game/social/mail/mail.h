// One mail. It becomes read only once its rewards are claimed, and expires some days after that.
#pragma once

#include "foundation/date_time.h"
#include "foundation/json_fields.h"
#include "foundation/signal.h"
#include "game/social/mail/mail_content.h"

#include <memory>

namespace Qel::Missions {
class AggregatedMissionRewardsData;
}
namespace Qel::UI {
class CompositeRewardsSpaceAvailabilityChecker;
class IRewardsSpaceAvailabilityChecker;
} // namespace Qel::UI

namespace Qel::MailSystem {

class Mail;

/// Dates a mail as it is read, and raises its OnMailExpired on that date.
class MailExpirationHandler : public Owner {
public:
    /// The longest that a mail outlives its date while the game runs.
    static constexpr double RecheckSeconds = 60;

    explicit MailExpirationHandler(Mail& mail);

private:
    static int ExpirationDays();
    bool ShouldExpire() const;
    void OnMarkedAsRead();
    void StartExpirationTimer();
    void Expire();

    Mail& WatchedMail;
    Subscription ExpirationTimer;
};

/// Always held by a shared_ptr.
class Mail : public Owner, public std::enable_shared_from_this<Mail> {
public:
    /// An empty mail to be read into; Setup must follow.
    Mail() = default;
    /// Received now. The reward rows are copied, since those of a table may be scaled later.
    explicit Mail(MailContent content);

    void Setup();
    /// Makes its rewards, if it has none made; throws where the game cannot give one of them.
    void MakeRewards();

    /// Claims the rewards first. Those that do not fit leave the mail unread: their checker joins `spaceChecker`, or
    /// without one a warning offers to claim regardless. With `claimAllUsed` the caller announces and saves.
    void MarkAsRead(UI::CompositeRewardsSpaceAvailabilityChecker* spaceChecker = nullptr,
                    bool ignoreStorageCheck = false, bool claimAllUsed = false);
    TimeSpan ExpirationTimeRemaining() const;

    MailContent Content;
    DateTime ReceivedDate;
    /// The minimum date until the mail is read.
    DateTime ExpirationDate;
    /// When it was read, kept as it was, so that a table with other days moves no time the game has seen. The minimum
    /// date for a mail unread, or read before the box kept it.
    DateTime ReadDate;
    bool IsRead = false;
    /// True from the start for a plain message.
    bool IsRewardClaimed = false;
    QEL_JSON(JsonAs("C", Content), JsonAs("RD", ReceivedDate), JsonAs("ED", ExpirationDate), JsonAs("RO", ReadDate),
             JsonAs("R", IsRead), JsonAs("RC", IsRewardClaimed))

    /// Null for a plain message.
    std::shared_ptr<Missions::AggregatedMissionRewardsData> AggregatedReward;
    Signal<> OnMarkedAsRead;
    /// Removes the mail from the box; deleting raises it too.
    Signal<Mail&> OnMailExpired;

private:
    /// Whether the rewards fit. If not, it goes on as MarkAsRead describes.
    bool CheckSpace(UI::CompositeRewardsSpaceAvailabilityChecker* spaceChecker);
    void ClaimReward();

    std::shared_ptr<UI::IRewardsSpaceAvailabilityChecker> AvailabilityChecker;
    std::unique_ptr<MailExpirationHandler> ExpirationHandler;
};

} // namespace Qel::MailSystem

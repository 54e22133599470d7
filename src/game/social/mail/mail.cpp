/*
 * Takes a mail from unread through claimed and read to expired. MarkAsRead claims the rewards
 * first, then sets the read flag and emits OnMarkedAsRead, on which the expiration handler writes
 * the dates and starts its timer. Once the date has passed, the handler emits OnMailExpired and
 * leaves the removal to the subscribers. Setup builds the reward object and the handler; the
 * constructor that takes content calls it itself.
 */
#include "game/social/mail/mail.h"

#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/economy/rewards/space_checker_factory.h"
#include "game/events/social_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/social/mail/mail_manager.h"

#include <algorithm>
#include <utility>

namespace Qel::MailSystem {

MailExpirationHandler::MailExpirationHandler(Mail& mail) : WatchedMail(mail)
{
    // A mail already read may be past its date, and then expires inside this constructor. It must
    // be held by a shared_ptr by then, or shared_from_this in Expire throws.
    if (mail.IsRead) {
        StartExpirationTimer();
    } else {
        mail.OnMarkedAsRead.Subscribe(*this, &MailExpirationHandler::OnMarkedAsRead);
    }
}

int MailExpirationHandler::ExpirationDays()
{
    return GameData::Configuration().MailExpirationDays;
}

bool MailExpirationHandler::ShouldExpire() const
{
    return PlayfabManager::Instance().ServerTime > WatchedMail.ExpirationDate;
}

void MailExpirationHandler::OnMarkedAsRead()
{
    WatchedMail.ReadDate = PlayfabManager::Instance().ServerTime;
    // Must be set before the timer starts, which reads it. With 7 days in the table, a mail read
    // on 1 March at 10:00 expires on 8 March at 10:00.
    WatchedMail.ExpirationDate = WatchedMail.ReadDate.AddDays(ExpirationDays());
    StartExpirationTimer();
}

void MailExpirationHandler::StartExpirationTimer()
{
    if (ShouldExpire()) {
        Expire();
        return;
    }
    // The server clock jumps on when the game comes back from a pause, and a timer does not: it looks again at least
    // every so often.
    const double wait = std::min(WatchedMail.ExpirationTimeRemaining().TotalSeconds(), RecheckSeconds);
    // With 150 seconds left it looks again after 60, after another 60, and after the last 30.
    ExpirationTimer = Timer::After(*this, wait, &MailExpirationHandler::StartExpirationTimer, TimeMode::Unscaled);
}

void MailExpirationHandler::Expire()
{
    // The box may be the last holder of the mail, and so of this handler.
    const std::shared_ptr<Mail> mail = WatchedMail.shared_from_this();
    mail->OnMailExpired.Emit(*mail);
}

Mail::Mail(MailContent content)
    : Content(std::move(content)),
      ReceivedDate(PlayfabManager::Instance().ServerTime),
      IsRewardClaimed(!Content.Rewards)
{
    if (Content.Rewards) {
        // The member gets a fresh set before the loop, so the rows go into this mail's own set and
        // the sender's is only read.
        const auto given = std::exchange(Content.Rewards, std::make_shared<GameData::MissionRewardsSet>());
        for (const auto& [id, row] : given->Data) {
            Content.Rewards->AddItem(*row);
        }
    }
    Setup();
}

void Mail::Setup()
{
    MakeRewards();
    ExpirationHandler = std::make_unique<MailExpirationHandler>(*this);
}

void Mail::MakeRewards()
{
    if (Content.Rewards && !AggregatedReward) {
        AggregatedReward =
            std::make_shared<Missions::AggregatedMissionRewardsData>(std::vector{Content.Rewards}, nullptr, true);
    }
}

void Mail::MarkAsRead(UI::CompositeRewardsSpaceAvailabilityChecker* spaceChecker, bool ignoreStorageCheck,
                      bool claimAllUsed)
{
    const std::shared_ptr<Mail> keptAlive = shared_from_this();
    // The null test must stand before CheckSpace, which dereferences AggregatedReward.
    if (!IsRewardClaimed && (ignoreStorageCheck || !AggregatedReward || CheckSpace(spaceChecker))) {
        ClaimReward();
    }
    // ClaimReward calls this method again, so after a claim made just above the mail is already
    // read and the outer call ends here.
    if (IsRead || !IsRewardClaimed) {
        return;
    }
    IsRead = true;
    OnMarkedAsRead.Emit();
    if (!claimAllUsed) {
        Bus::Publish(Events::OnMailRead{});
        MailManager::Instance().SaveHandler.TriggerSave();
    }
}

TimeSpan Mail::ExpirationTimeRemaining() const
{
    // A mail keeps the days it was given when read; one read before the box kept the date has the table's.
    const TimeSpan lifetime = ReadDate != DateTime() ? ExpirationDate - ReadDate
                                                     : TimeSpan::FromDays(GameData::Configuration().MailExpirationDays);
    // For a mail with a ReadDate the start comes out as that date. Otherwise it is worked back: an
    // expiry on 10 March with 7 days in the table counts from 3 March.
    return TimeLeft(ExpirationDate - lifetime, lifetime, PlayfabManager::Instance().ServerTime);
}

bool Mail::CheckSpace(UI::CompositeRewardsSpaceAvailabilityChecker* spaceChecker)
{
    if (!AvailabilityChecker) {
        AvailabilityChecker =
            UI::RewardsSpaceAvailabilityCheckerFactory::GetCheckerForAggregatedReward(*AggregatedReward);
    }
    if (AvailabilityChecker->IsSpaceAvailable()) {
        return true;
    }
    if (spaceChecker) {
        spaceChecker->AddChecker(AvailabilityChecker);
    } else if (auto warning = AvailabilityChecker->ShowInsufficientSpacePopupIfNeeded({*this, &Mail::ClaimReward})) {
        warning->TryShowPopupFrom(*AvailabilityChecker);
    }
    return false;
}

void Mail::ClaimReward()
{
    const std::shared_ptr<Mail> keptAlive = shared_from_this();
    // Two warnings for one mail may both be accepted.
    if (std::exchange(IsRewardClaimed, true)) {
        return;
    }
    if (AggregatedReward) {
        AggregatedReward->ApplyInFull(Currency::GainType::Mail);
    }
    // An accepted warning calls ClaimReward directly, so the mail is marked as read from here. The
    // claimed flag is already set, which passes over the space check.
    MarkAsRead();
}

} // namespace Qel::MailSystem

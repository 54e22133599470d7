// A rewarded advert that is only a short countdown.
#pragma once

#include "foundation/ordered_set.h"
#include "services/adverts.h"
#include "services/local/local_settings.h"
#include "services/local/sheet.h"

namespace Qel::Services {

/// The countdown runs in real time whether or not the sheet is drawn, and its end earns the reward.
class LocalAdverts final : public IAdverts, public Owner {
public:
    explicit LocalAdverts(AdvertSettings settings) : Settings(settings) {}

    void Start(const std::string&, Callback<const std::string&>) override {}
    void SetUserId(const std::string&) override {}
    void SetRewardedListener(RewardedListener listener) override { Listener = std::move(listener); }
    void Request(const std::string& placementId) override;
    bool IsAvailable(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;
    /// There is no network to check: logs a line with the countdown's settings and the placements asked for.
    void ShowTestSuite() override;

    Sheet AdvertSheet;
    /// 0 while no advert runs.
    float GetSecondsLeft() const;
    /// The sheet's buttons. They do nothing once it is closed.
    void Click();
    void Abandon() { Finish(false); }

    AdvertSettings Settings;

private:
    void Finish(bool rewarded);
    void TellNextFrame(const RewardedListener::OnPlacement& callback, const std::string& placementId);

    RewardedListener Listener;
    OrderedSet<std::string> Requested;
    std::string ShownPlacement;
    double EndsAt = 0;
    Subscription Countdown;
};

} // namespace Qel::Services

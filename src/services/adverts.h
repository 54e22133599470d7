// The advert network's rewarded videos.
#pragma once

#include "foundation/callback.h"

#include <string>

namespace Qel::Services {

/// Each callback gets the placement id.
struct RewardedListener {
    using OnPlacement = Callback<const std::string&>;

    OnPlacement OnRequestStart;
    OnPlacement OnAvailable;
    OnPlacement OnUnavailable;
    OnPlacement OnShow;
    OnPlacement OnShowFailure;
    OnPlacement OnClick;
    /// Also gets whether the reward was earned.
    Callback<const std::string&, bool> OnCompletion;
    OnPlacement OnHide;
};

class IAdverts {
public:
    virtual ~IAdverts() = default;

    virtual void Start(const std::string& appId, Callback<const std::string&> onNativeError) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetRewardedListener(RewardedListener listener) = 0;

    /// Needed once: a placement refills itself after each advert.
    virtual void Request(const std::string& placementId) = 0;
    virtual bool IsAvailable(const std::string& placementId) const = 0;
    /// Ends in exactly one OnCompletion or OnShowFailure.
    virtual void Show(const std::string& placementId) = 0;
    /// The network's own screen for checking that adverts are wired up.
    virtual void ShowTestSuite() = 0;
};

} // namespace Qel::Services

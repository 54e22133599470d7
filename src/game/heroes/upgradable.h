// Something that is improved one level at a time in a building's slot, against the server's clock.
#pragma once

#include "foundation/date_time.h"

namespace Qel::Base {
class BaseBuilding;
}

namespace Qel {

/// The durations follow from the present level, so ask before completing the step.
class IUpgradable {
public:
    virtual ~IUpgradable() = default;

    /// True strictly after the step's duration.
    virtual bool IsUpgradeDone(DateTime startTime, const Base::BaseBuilding& building) const = 0;
    /// In whole seconds; 0 or less once done.
    virtual int GetUpgradeTimeRemaining(DateTime startTime, const Base::BaseBuilding& building) const = 0;
    virtual int GetLevel() const = 0;
    virtual bool IsUpgrading() const = 0;
    virtual void CompleteUpgrading() = 0;
};

} // namespace Qel

// One hero or item in a slot of the hospital, the training yard or the workshop.
#pragma once

#include "foundation/date_time.h"

#include <memory>
#include <string>

namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Item {
class BaseItem;
}

namespace Qel::Base {

template <class T>
struct TimedActionInformation {
    /// On the server clock. A speed-up moves it earlier.
    DateTime StartTime;
    /// The hero's id, or the item's instance id.
    std::string Id;
    std::shared_ptr<T> Reference;
    /// Empty, "ad", "premium" or "premium_party"; for analytics.
    std::string SpeedUpType;
};

/// Shared, because the screens still show an entry after it has left its building.
using HeroEntry = std::shared_ptr<TimedActionInformation<Hero::BaseHero>>;
using ItemEntry = std::shared_ptr<TimedActionInformation<Item::BaseItem>>;

} // namespace Qel::Base

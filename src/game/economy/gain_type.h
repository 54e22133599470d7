// Where a gain of currency came from.
#pragma once

namespace Qel::Currency {

enum class GainType : int {
    Purchase,
    AdWatched,
    MissionFinished,
    Goal,
    Lootbox,
    Offerwall,
    ScrapItem,
    Collect,
    CancelUpgrade,
    LevelUp,
    DailyReward,
    SellHero,
    Mail,
    Gift,
    /// Given back for something paid that did not happen.
    Refund
};

} // namespace Qel::Currency

// What currency was spent on.
#pragma once

namespace Qel::Currency {

// Names the reasons for spending, numbered from 0 in the order written, so inserting one before
// the end shifts those after it.
enum class PurchaseType : int {
    TrainHero,
    AutoWin,
    ConstructionFinish,
    NewHero,
    NewBuilding,
    MissionStart,
    ItemPurchase,
    HealHero,
    RefreshItemShop,
    ClearDistrict,
    EvolveHero,
    IAPPurchase,
    ItemSlotUnlock,
    UpgradeHero,
    UpgradeItem,
    InstantUpgradeItem,
    DungeonHeal,
    DungeonRestart,
    PvPWaitSkip,
    FriendGift,
    FriendGiftAll
};

} // namespace Qel::Currency

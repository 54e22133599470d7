// One item or hero of an offer.
#pragma once

#include "foundation/owner.h"
#include "game/gamedata/enums/rarity_type.h"

#include <string>

namespace Qel::GameData {

class IIAPRewardRollInfo {
public:
    virtual ~IIAPRewardRollInfo() = default;

    const std::string& GetId() const { return Id; }
    RarityType GetRarity() const { return Rarity; }
    int GetLevel() const { return Level; }
    /// Called once the entry has been granted.
    virtual void CleanUp() {}
    /// Empty when the id names no record.
    virtual std::string GetIcon() const = 0;

protected:
    IIAPRewardRollInfo(std::string id, int level, RarityType rarity) : Id(std::move(id)), Level(level), Rarity(rarity)
    {
    }

    std::string Id;
    int Level;
    RarityType Rarity;
};

/// An item.
class IAPRewardRollInfo : public IIAPRewardRollInfo {
public:
    IAPRewardRollInfo(std::string id, int level, RarityType rarity) : IIAPRewardRollInfo(std::move(id), level, rarity)
    {
    }

    std::string GetIcon() const override;
};

/// A hero at a fixed level.
class IAPRewardHeroInfo : public IIAPRewardRollInfo {
public:
    IAPRewardHeroInfo(std::string id, int level);

    std::string GetIcon() const override;
};

/// A hero whose level follows the player's best heroes, from the end of loading until it is granted.
class IAPRewardHeroScaledInfo : public IAPRewardHeroInfo {
public:
    explicit IAPRewardHeroScaledInfo(std::string id);

    void CleanUp() override { LevelRefreshDisposable.Dispose(); }

private:
    void RefreshLevel();

    /// What keeps the level in step with the player's heroes until the offer has been granted.
    DisposableGroup LevelRefreshDisposable;
};

} // namespace Qel::GameData

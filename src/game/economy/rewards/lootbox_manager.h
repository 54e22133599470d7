// Opens chests. All is rolled and granted at once, past any storage cap; the popup only shows what was given.
#pragma once

#include "foundation/ordered_map.h"
#include "game/events/hero_events.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel::Audio {
enum class SfxType : int;
}
namespace Qel::Currency {
enum class CurrencyType : int;
}
namespace Qel::GameData {
enum class RarityType : int;
struct IAPData;
struct IAPRewardData;
struct LootboxData;
} // namespace Qel::GameData

namespace Qel::IAP {

class LootboxManager {
public:
    using Catalogue = OrderedMap<std::string, std::shared_ptr<GameData::LootboxData>>;

    /// Levels count from 0, and both ends are included.
    struct LevelRange {
        int MinLevel = 0;
        int MaxLevel = 0;
    };

    static LootboxManager& Instance();

    void Init(Catalogue data) { Lootboxes = std::move(data); }

    /// A chest of a store offer, which decides how it is reported and how it sounds.
    void GiveLootbox(const std::string& lootboxId, const GameData::IAPData& itemData);
    /// An unknown id is logged, and nothing else happens.
    void GiveLootbox(const std::string& lootboxId, const std::string& lootboxType, Audio::SfxType sfxType);
    /// Grants an offer's fixed contents past any storage cap, and shows them as a chest's, without the chest.
    void GiveRewardAsLootbox(const GameData::IAPRewardData& rewardData, Audio::SfxType sfxType);

    /// These two grant what they roll.
    static int RollResource(Currency::CurrencyType currencyType, int minAmount, int maxAmount);
    static std::vector<Events::ItemAcquired> RollItemIds(int itemsAmount, const std::vector<std::string>& possibleItems,
                                                         GameData::RarityType rarity);
    /// It follows the player's best hero.
    static LevelRange GetItemsLevelRange(GameData::RarityType rarity);

    Catalogue Lootboxes;
};

} // namespace Qel::IAP

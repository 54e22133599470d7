// The one way for a hero to join the player's roster, and the questions asked about it. The heroes live in the save.
#pragma once

#include "game/gamedata/enums/class_type.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Qel {
class IItemDataProvider;
}
namespace Qel::GameData {
struct HeroData;
}

namespace Qel::Hero {

class BaseHero;

class HeroManager {
public:
    static HeroManager& Instance();

    HeroManager() { CleanUp(); }

    /// Puts the cap back to its base, to which the storage buildings then add. Every load of the save starts with this.
    void CleanUp();
    void ChangeStorageCap(int number) { HeroStorageCap += number; }
    int GetHeroStorageCap() const { return HeroStorageCap; }
    int CurrentHeroCount() const;

    /// A hero that is already owned counts as granted, and nothing happens. A full roster opens the storage-full popup
    /// and refuses. `source` goes into the message and the analytics: "mission", "shop" and the like.
    bool TryCreateAndAddHero(const std::string& heroId, int level, const std::string& source, bool isNew = true,
                             bool ignoreStorageCap = false);
    /// A hero outside the roster. Throws for an id that the table lacks.
    std::shared_ptr<BaseHero> CreateHero(const std::string& id, int level, IItemDataProvider& itemProvider) const;
    std::shared_ptr<BaseHero> CreateHero(const std::string& id, int level) const;

    // The hero table
    bool IsValidHeroID(std::string_view heroID) const;
    /// Throws unless IsValidHeroID.
    std::shared_ptr<GameData::HeroData> GetHero(std::string_view heroID) const;
    /// The id under which the table holds this very record; none for a record that is not the table's.
    std::optional<std::string> GetHeroID(const GameData::HeroData& data) const;

    // The roster
    bool HasHero(std::string_view id) const;
    /// Throws unless HasHero.
    std::shared_ptr<BaseHero> GetHeroInstance(std::string_view heroID) const;
    /// Null when nobody wears the item.
    std::shared_ptr<BaseHero> GetHeroWithEquippedItem(int itemInstanceId) const;
    /// ClassType::None stands for any class.
    bool HasHeroOfClass(GameData::ClassType heroClass) const;
    /// Some hero could put on an item that nobody wears (BaseHero::HasUnwornItem): an unworn item of a level that no
    /// hero has reached, or for a class that nobody has, counts for nothing.
    bool AnyHeroHasUnwornItem() const;
    int GetCurrentHeroMaxLevel() const;
    int GetMaxLevelHeroCount() const;
    /// Rounded down, and over as many of them as there are.
    int GetTopHeroesAverageLevel(int topHeroesAmount) const;
    bool InventoryContainsNewHeroes() const;
    bool AreUpgradesAvailable() const;

    /// Heals the wounded to full, except those who have fallen or lie in the hospital.
    void HealAfterCombat();

private:
    int HeroStorageCap = 0;
};

} // namespace Qel::Hero

// The party for a timed event's mission: the event's own heroes, who cannot be removed, and then the player's.
#pragma once

#include "game/base/buildings/base_combat_party.h"
#include "game/core/save/item_data_provider.h"

namespace Qel::GameData {
class MissionData;
}
namespace Qel::Missions {
class Mission;
}

namespace Qel::TimedEvents {

/// The event's heroes exist only in here, and wear nothing. The player's choice is saved at every change, and carries
/// over to the next party.
class TimedEventParty final : public Base::BaseCombatParty, public IItemDataProvider {
public:
    static constexpr std::string_view PartySaveKey = "EventParty";

    /// The mission may be null.
    explicit TimedEventParty(std::shared_ptr<Missions::Mission> mission);

    /// Failing the mission given, the event's first that is not completed, or its last. Null if it has none.
    std::shared_ptr<GameData::MissionData> CurrentEventMission() const;

    bool CanEditSlot(int partySlotIndex, std::string& errorMessage) const override;
    /// Without the player's own copies of the event's heroes.
    HeroMap GetAllHeroes() const override;
    HeroPtr TryGetHero(std::string_view heroId) const override;

    std::shared_ptr<Item::BaseItem> GetItem(int /*id*/) const override { return nullptr; }
    bool AllowItemEquip() const override { return false; }

    const std::shared_ptr<Missions::Mission> OpenedWithMission;

private:
    void OnPartyChanged() override { SaveParty(); }
    void LoadParty();
    void SaveParty() const;

    /// They fill the first positions.
    std::vector<std::string> EventHeroIds;
};

} // namespace Qel::TimedEvents

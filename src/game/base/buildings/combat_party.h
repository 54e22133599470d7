// A party of heroes as the screens and the fights see it, whoever holds it.
#pragma once

#include "foundation/ordered_map.h"
#include "game/base/buildings/party_availability_state.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::GameData {
struct BuildingData;
}
namespace Qel::Hero {
class BaseHero;
}

namespace Qel::Base {

/// Held by shared_ptr. A holder derives from BaseCombatParty.
class ICombatParty {
public:
    using HeroPtr = std::shared_ptr<Hero::BaseHero>;
    using HeroMap = OrderedMap<std::string, HeroPtr>;

    static constexpr int MaxPartySize = 5;

    virtual ~ICombatParty() = default;

    /// How many of the positions may be filled.
    virtual int TeamSize() const = 0;
    /// The row of the building behind the party, or null.
    virtual std::shared_ptr<GameData::BuildingData> GetData() const = 0;
    /// By position; null where it is empty.
    virtual const std::vector<HeroPtr>& GetParty() const = 0;

    /// Publishes nothing: the caller lays the slots out again.
    virtual void ClearParty() = 0;
    virtual void ClearHero(std::string_view id) = 0;
    virtual bool Contains(std::string_view heroId) const = 0;
    /// Puts the hero into the first free position. The index only says which position an empty id clears.
    virtual void AddToSlot(int partySlotIndex, std::string_view heroId) = 0;

    /// The heroes are copies with a health of their own.
    virtual bool ClonedHeroParty() const = 0;
    /// Whether the cards show who is training or in hospital.
    virtual bool ShowHeroStatus() const = 0;
    /// The message is a localisation key, empty when the answer is yes.
    virtual bool CanEditSlot(int partySlotIndex, std::string& errorMessage) const = 0;
    /// Those whom the party may pick from.
    virtual HeroMap GetAllHeroes() const = 0;
    /// Null for an unknown id.
    virtual HeroPtr TryGetHero(std::string_view heroId) const = 0;
    virtual PartyAvailabilityState GetPartyAvailability() const = 0;
};

/// The powers of the heroes in its positions, added up.
int PartyPower(const ICombatParty& party);

} // namespace Qel::Base

namespace Qel {
using Base::ICombatParty;
using Base::PartyAvailabilityState;
using Base::PartyPower;
} // namespace Qel

// The arena's two parties of the player's own heroes: the one that attacks, which the arena building keeps, and the
// one that defends, which the save store keeps and publishes as the player's public team.
#pragma once

#include "game/base/buildings/base_combat_party.h"

namespace Qel::PvP {

class AttackingPvPParty : public Base::BaseCombatParty {
public:
    AttackingPvPParty()
        : BaseCombatParty({.AddHero = "add_hero_pvp_attack",
                           .DeleteHero = "delete_hero_pvp_attack",
                           .ClearAll = "clear_all_pvp_attack"})
    {
    }
};

/// Always ready: the heroes defend whatever they are doing.
class DefensivePvPParty : public Base::BaseCombatParty {
public:
    DefensivePvPParty()
        : BaseCombatParty({.AddHero = "add_hero_pvp_defense",
                           .DeleteHero = "delete_hero_pvp_defense",
                           .ClearAll = "clear_all_pvp_defense"})
    {
    }

    bool ShowHeroStatus() const override { return false; }
    Base::PartyAvailabilityState GetPartyAvailability() const override
    {
        return Base::PartyAvailabilityState::Available;
    }

    /// The first five of the heroes, in their order.
    void FillParty(const HeroMap& heroes);
    /// Reads the "Heroes" array of a team record: null, or an object whose "Id" names one of the player's heroes,
    /// for each position. Anything else leaves the position empty.
    void Parse(const Json& heroes);
};

} // namespace Qel::PvP

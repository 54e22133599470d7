/*
 * Fills the arena's defending party, either from the player's heroes or from a saved team record.
 */
#include "game/arena/pvp/pvp_parties.h"

#include "foundation/json.h"
#include "game/core/save/save_data.h"

namespace Qel::PvP {

void DefensivePvPParty::FillParty(const HeroMap& heroes)
{
    int slot = 0;
    for (const auto& [heroId, hero] : heroes) {
        if (slot >= MaxPartySize) {
            break;
        }
        AddToSlot(slot++, heroId);
    }
}

void DefensivePvPParty::Parse(const Json& heroes)
{
    const std::vector<Json> none;
    const std::vector<Json>& slots = heroes.IsArray() ? heroes.Items() : none;
    // Walks the party's positions, not the record's, so a short or missing array still overwrites
    // each position, and entries beyond the party's size are ignored.
    for (std::size_t index = 0; index < Party.size(); ++index) {
        HeroPtr hero;
        if (index < slots.size() && slots[index].IsObject()) {
            const Json* id = slots[index].Find("Id");
            if (id && id->IsString()) {
                hero = SaveData::Instance().ReadDataHero(id->AsString());
            }
        }
        Party[index] = std::move(hero);
    }
}

} // namespace Qel::PvP

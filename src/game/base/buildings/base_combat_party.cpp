/*
 * Edits, queries and saves the fixed row of party positions, where a null pointer is an empty one.
 * Edits pass through IsEditable, which checks the range and asks the virtual CanEditSlot, and then
 * call OnPartyChanged, so that a holder can save before any message goes out. ParseParty fills the
 * positions directly, without that hook.
 */
#include "game/base/buildings/base_combat_party.h"

#include "foundation/bus.h"
#include "foundation/json.h"
#include "game/base/buildings/building_analytics.h"
#include "game/core/save/save_data.h"
#include "game/events/base_events.h"
#include "game/heroes/hero/base_hero.h"

#include <algorithm>

namespace Qel::Base {
namespace {

void SendTeamAction(std::string_view action)
{
    DevToDevManager::SendCustomEvent("team_action", {{"action", action}, MissionsFinished()});
}

} // namespace

int PartyPower(const ICombatParty& party)
{
    // GetParty may hold nulls for empty positions, and they are passed on as they are.
    return Combat::TotalPower(party.GetParty());
}

void BaseCombatParty::AddToSlot(int partySlotIndex, std::string_view heroId)
{
    // An empty id means emptying the given position; the message goes out even if that position
    // could not be edited.
    if (heroId.empty()) {
        KickFromSlot(partySlotIndex);
        Bus::Publish(Events::OnHeroPartyEdited{});
        return;
    }
    SendTeamAction(Actions.AddHero);
    const HeroPtr hero = GetAllHeroes().GetOr(heroId);
    if (!hero) {
        return;
    }
    // The requested index plays no part here: with positions 0 and 1 taken, a hero asked for at 4
    // lands in 2 if that one is editable. A full party stays as it is.
    for (int index = 0; index < TeamSize(); ++index) {
        if (IsEditable(index) && !Party[index]) {
            Party[index] = hero;
            OnPartyChanged();
            AnnounceHeroAdded(std::string(heroId));
            return;
        }
    }
}

void BaseCombatParty::AnnounceHeroAdded(const std::string& heroId)
{
    Bus::Publish(Events::OnHeroPartyEdited{heroId});
}

void BaseCombatParty::ClearHero(std::string_view id)
{
    const int index = GetPartyIndexOf(id);
    // A hero who is not in the party has index -1, which IsEditable refuses, so nothing is sent or
    // changed.
    if (!IsEditable(index)) {
        return;
    }
    // The id may live in the hero who is about to be let go.
    const Events::OnHeroPartyEdited edited{std::string(id)};
    SendTeamAction(Actions.DeleteHero);
    Party[index] = nullptr;
    OnPartyChanged();
    Bus::Publish(edited);
}

void BaseCombatParty::ClearParty()
{
    SendTeamAction(Actions.ClearAll);
    for (int index = 0; index < MaxPartySize; ++index) {
        if (IsEditable(index)) {
            Party[index] = nullptr;
        }
    }
    // Called once for the whole clearing, not for each position.
    OnPartyChanged();
}

void BaseCombatParty::KickFromSlot(int slotIndex)
{
    if (IsEditable(slotIndex)) {
        Party[slotIndex] = nullptr;
        OnPartyChanged();
    }
}

void BaseCombatParty::KickByHeroId(std::string_view heroId)
{
    if (const int index = GetPartyIndexOf(heroId); index >= 0) {
        KickFromSlot(index);
    }
}

bool BaseCombatParty::CanEditSlot(int /*partySlotIndex*/, std::string& errorMessage) const
{
    errorMessage.clear();
    return true;
}

bool BaseCombatParty::IsEditable(int slotIndex) const
{
    std::string errorMessage;
    // The range is tested first, so CanEditSlot is not asked about -1 or an index past the end.
    // Its error message is dropped here.
    return slotIndex >= 0 && slotIndex < MaxPartySize && CanEditSlot(slotIndex, errorMessage);
}

ICombatParty::HeroMap BaseCombatParty::GetAllHeroes() const
{
    return SaveData::Instance().DataHero;
}

int BaseCombatParty::GetPartyIndexOf(std::string_view heroId) const
{
    const auto found = std::ranges::find_if(Party, [&](const HeroPtr& hero) { return hero && hero->Id == heroId; });
    return found == Party.end() ? -1 : static_cast<int>(found - Party.begin());
}

std::vector<ICombatParty::HeroPtr> BaseCombatParty::GetMembers() const
{
    // Works on a copy, so the party's own positions keep their gaps.
    std::vector<HeroPtr> members = Party;
    std::erase(members, nullptr);
    return members;
}

bool BaseCombatParty::CountsAsHealing(const Hero::BaseHero& hero) const
{
    return hero.IsInHospital;
}

PartyAvailabilityState BaseCombatParty::GetPartyAvailability() const
{
    const std::vector<HeroPtr> members = GetMembers();
    if (members.empty()) {
        return PartyAvailabilityState::Empty;
    }
    bool isTraining = false;
    bool isHealing = false;
    for (const HeroPtr& hero : members) {
        // Training is looked at first, so a hero who is both training and in hospital counts only
        // as training. GenericError therefore takes two heroes, one in training and another
        // healing.
        if (hero->IsInTraining) {
            isTraining = true;
        } else if (CountsAsHealing(*hero)) {
            isHealing = true;
        }
    }
    if (isHealing) {
        return isTraining ? PartyAvailabilityState::GenericError : PartyAvailabilityState::Healing;
    }
    return isTraining ? PartyAvailabilityState::Training : PartyAvailabilityState::Available;
}

Json BaseCombatParty::PartyToJson() const
{
    Json heroIds = Json::Array();
    for (const HeroPtr& hero : Party) {
        // Empty positions are written too, so that the ids after them keep their index.
        heroIds.Append(hero ? hero->Id : std::string());
    }
    return heroIds;
}

void BaseCombatParty::ParseParty(const Json& heroIds)
{
    const std::vector<Json>& saved = heroIds.Items();
    for (std::size_t index = 0; index < Party.size(); ++index) {
        // A short array empties the rest: three saved ids leave positions 3 and 4 empty. Entries
        // beyond the party's size are ignored.
        Party[index] = index < saved.size() ? TryGetHero(saved[index].AsString()) : nullptr;
    }
}

} // namespace Qel::Base

// The five positions of a party and the rules for editing them, shared by every holder of one.
#pragma once

#include "game/base/buildings/combat_party.h"

namespace Qel {
class Json;
}

namespace Qel::Base {

/// As it stands, a party of five of the player's own heroes with no building behind it. A holder names its analytics
/// actions and overrides what differs. Positions that CanEditSlot refuses are never filled or emptied.
class BaseCombatParty : public ICombatParty {
public:
    /// The "action" of the "team_action" event for each edit.
    struct ActionNames {
        std::string_view AddHero;
        std::string_view DeleteHero;
        std::string_view ClearAll;
    };

    int TeamSize() const override { return MaxPartySize; }
    std::shared_ptr<GameData::BuildingData> GetData() const override { return nullptr; }
    const std::vector<HeroPtr>& GetParty() const override { return Party; }

    void ClearParty() override;
    void ClearHero(std::string_view id) override;
    bool Contains(std::string_view heroId) const override { return GetPartyIndexOf(heroId) >= 0; }
    void AddToSlot(int partySlotIndex, std::string_view heroId) override;

    bool ClonedHeroParty() const override { return false; }
    bool ShowHeroStatus() const override { return true; }
    bool CanEditSlot(int partySlotIndex, std::string& errorMessage) const override;
    HeroMap GetAllHeroes() const override;
    HeroPtr TryGetHero(std::string_view heroId) const override { return GetAllHeroes().GetOr(heroId); }
    PartyAvailabilityState GetPartyAvailability() const override;

    /// These two send no message and no analytics.
    virtual void KickFromSlot(int slotIndex);
    void KickByHeroId(std::string_view heroId);

    /// -1 when the hero is not in the party.
    int GetPartyIndexOf(std::string_view heroId) const;
    /// In position order, without the empty ones.
    std::vector<HeroPtr> GetMembers() const;
    int GetHeroesAmountInParty() const { return static_cast<int>(GetMembers().size()); }

    /// An array of hero ids, with "" for an empty position.
    Json PartyToJson() const;
    /// Reads such an array. A hero whom TryGetHero does not know leaves the position empty.
    void ParseParty(const Json& heroIds);

protected:
    explicit BaseCombatParty(ActionNames actions) : Actions(actions) {}

    /// After every edit and before its message; the place to save.
    virtual void OnPartyChanged() {}
    /// Publishes OnHeroPartyEdited.
    virtual void AnnounceHeroAdded(const std::string& heroId);
    /// Whether the hero's wounds keep the party from fighting.
    virtual bool CountsAsHealing(const Hero::BaseHero& hero) const;

    /// Always MaxPartySize long.
    std::vector<HeroPtr> Party = std::vector<HeroPtr>(MaxPartySize);

private:
    bool IsEditable(int slotIndex) const;

    ActionNames Actions;
};

} // namespace Qel::Base

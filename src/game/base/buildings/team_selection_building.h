// The watchtower: holds the party that goes on missions, and makes room for more heroes as it grows.
#pragma once

#include "game/base/buildings/base_building.h"
#include "game/base/buildings/base_combat_party.h"

namespace Qel::GameData {
struct HeroData;
}

namespace Qel::Base {

class TeamSelectionBuilding : public BaseBuilding, public BaseCombatParty {
public:
    TeamSelectionBuilding();

    BuildingType GetBuildingType() const override { return BuildingType::TeamSelection; }
    Audio::AmbientType GetAmbientType() const override;
    void DataTransfer(const BaseBuilding* old) override;
    /// The tutorial has the player finish the first two levels by hand.
    bool ShouldPauseConstruction() const override;

    /// During an upgrade, that of the level below.
    int TeamSize() const override { return Constructed.Get() ? GetPartySize(*Data) : OldTeamSize; }
    static int GetPartySize(const BuildingData& data);
    std::shared_ptr<BuildingData> GetData() const override { return Data; }
    void KickFromSlot(int slotIndex) override;

    /// Gives each of the player's heroes the health perks of this party, and anyone outside it none: a hero's power
    /// is the same on every screen, from the start, after an edit and after a fight with another party.
    void ApplyPerkBonuses() const;
    /// Counted from 0; also 0 for an empty party.
    int GetCurrentHeroMaxLevelInParty() const;
    std::vector<std::shared_ptr<GameData::HeroData>> GetHeroesInParty() const;

private:
    void Init(Origin origin) override;
    void AddDataToJson(Json& record) const override;
    void ParseValue(std::string_view name, const Json& value) override;

    void OnPartyChanged() override { ApplyPerkBonuses(); }
    void AnnounceHeroAdded(const std::string& heroId) override;
    bool CountsAsHealing(const Hero::BaseHero& hero) const override;
    void ReportPartySize() const;

    int OldTeamSize = 0;
};

} // namespace Qel::Base

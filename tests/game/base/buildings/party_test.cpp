/*
 * Checks the mission party held by a watchtower: which position a hero takes, when an edit is
 * announced and when the party is ready. The fixture seats Ada and Bo through the team selection
 * building, so its tests begin with two filled positions. Edits are recorded inside a test, after
 * that seating, so their counts leave it out.
 */
#include "game/base/buildings/estate_fixture.h"
#include "game/base/buildings/team_selection_building.h"

namespace Qel::Testing {
namespace {

class MissionParty : public EstateFixture {
protected:
    MissionParty()
    {
        Stand("watchtower_0");
        // Both adds ask for position 4 but land in 0 and 1, since a hero goes to the first free
        // position. Ada and Bo are members, initialised before this body runs, so their ids are
        // ready here.
        Party().AddToSlot(4, Ada->Id);
        Party().AddToSlot(4, Bo->Id);
    }

    static Base::TeamSelectionBuilding& Party() { return *Manager().GetTeamSelectionBuilding(); }
    static std::string Positions() { return Party().PartyToJson().Write(); }

    const std::shared_ptr<BaseHero> Ada = Recruit("ada", 3);
    const std::shared_ptr<BaseHero> Bo = Recruit("bo");
};

TEST_F(MissionParty, GrowsOnlyWhenItsUpgradeIsCollected)
{
    const auto& edits = Record<Events::OnHeroPartyEdited>();
    const auto goal = WatchGoal(GoalConditionType::HeroesInParty);
    Recruit("cy");
    Upgrade("watchtower_0");
    // Two heroes fill this watchtower's party until the upgrade is collected, so the add is
    // refused and publishes no edit.
    Party().AddToSlot(2, "cy");
    EXPECT_TRUE(edits.empty());

    Collect("watchtower_0");
    Party().AddToSlot(0, "cy");
    EXPECT_EQ(Positions(), R"(["ada","bo","cy","",""])");
    EXPECT_EQ(edits.size(), 1u);
    EXPECT_EQ(goal->CurrentValue, 3);
    EXPECT_EQ(Party().GetCurrentHeroMaxLevelInParty(), 3);
}

TEST_F(MissionParty, EmptiesPositionsInPlace)
{
    const auto& edits = Record<Events::OnHeroPartyEdited>();
    // Cy is not in the party, so this publishes nothing; the two edits counted below come from ada
    // and the empty id.
    Party().ClearHero("cy");
    Party().ClearHero("ada");
    EXPECT_EQ(Positions(), R"(["","bo","","",""])");
    EXPECT_EQ(LastEvent("team_action"), R"({"action":"delete_hero","missions_finished":0})");
    Party().AddToSlot(1, "");
    EXPECT_EQ(Party().GetPartyAvailability(), PartyAvailabilityState::Empty);
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].HeroId, "ada");
    EXPECT_EQ(edits[1].HeroId, "");
}

TEST_F(MissionParty, IsHeldBackByTrainingAndWounds)
{
    using enum PartyAvailabilityState;
    // Health 0 counts as Healing even outside the hospital, while a trainee beside a patient gives
    // GenericError.
    const std::tuple<bool, bool, float, PartyAvailabilityState> cases[] = {{false, false, 1, Available},
                                                                           {true, false, 1, Training},
                                                                           {false, true, 1, Healing},
                                                                           {false, false, 0, Healing},
                                                                           {true, true, 1, GenericError}};
    for (const auto& [adaTrains, boIsInHospital, boHealth, state] : cases) {
        Ada->IsInTraining = adaTrains;
        Bo->IsInHospital = boIsInHospital;
        Bo->SetHealth(boHealth);
        EXPECT_EQ(Party().GetPartyAvailability(), state);
    }
}

TEST_F(MissionParty, AnotherHolderCanLockPositions)
{
    struct Escort : Base::BaseCombatParty {
        explicit Escort(HeroPtr leader) : BaseCombatParty({"add", "delete", "clear"}) { Party[0] = std::move(leader); }
        bool CanEditSlot(int partySlotIndex, std::string&) const override { return partySlotIndex > 0; }
    } escort(Ada);

    // Position 0 is locked, yet bo gets in because the first free position is 1. The clear and the
    // kick then leave ada seated, and ClearParty removes bo alone.
    escort.AddToSlot(0, "bo");
    escort.ClearHero("ada");
    escort.KickByHeroId("ada");
    EXPECT_THAT(escort.GetMembers(), testing::ElementsAre(Ada, Bo));
    escort.ClearParty();
    EXPECT_THAT(escort.GetMembers(), testing::ElementsAre(Ada));
}

} // namespace
} // namespace Qel::Testing

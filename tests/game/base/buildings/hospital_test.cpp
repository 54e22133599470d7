/*
 * Checks how the hospital shares healing time between its slots and the queue behind them, and
 * what finishing early costs and reports. Wound recruits heroes and announces them, Pass or
 * Restart lets time go by, and Healths reads the result from the save. Ward and Patient look their
 * object up on each call, so they work after a restart, but the hospital must stand and the hero
 * must be recruited first.
 */
#include "game/base/buildings/estate_fixture.h"
#include "game/base/buildings/hospital_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/core/loading/scene_tracker.h"

namespace Qel::Testing {
namespace {

using testing::ElementsAre;

/// Heroes have 300 health, so a slot heals 3 a second.
class Hospital : public EstateFixture {
protected:
    static Base::HospitalBuilding& Ward() { return *Manager().GetHospitalBuilding(); }
    static BaseHero& Patient(std::string_view id) { return *SaveData::Instance().ReadDataHero(id); }

    static void Wound(const OrderedMap<std::string, float>& healths)
    {
        for (const auto& [id, health] : healths) {
            Recruit(id)->SetHealth(health);
        }
        // Sent once after the whole group is recruited, so the hospital takes them in together.
        Bus::Publish(Events::HeroesNeedHealing{});
    }

    static std::vector<float> Healths()
    {
        std::vector<float> healths;
        for (const auto& [id, hero] : SaveData::Instance().DataHero) {
            healths.push_back(hero->GetCurrentHealth());
        }
        return healths;
    }
};

TEST_F(Hospital, SlotsPassTheirSpareTimeDownTheQueue)
{
    Stand("hospital_1");
    Wound({{"ada", 0}, {"bo", 0}, {"cy", 0}, {"di", 270}, {"ed", 150}});
    EXPECT_EQ(Ward().GetEntryCount(), 2);
    EXPECT_TRUE(Patient("cy").IsInHospital);
    Pass(10s);
    EXPECT_THAT(Healths(), ElementsAre(30, 30, 0, 270, 150));

    Restart(114s);
    Pass(1s);
    // Of the 115 seconds, ada and bo each need 270 / 3 = 90, which leaves 25 in both slots. Cy
    // gets 25 seconds, or 75 health. Di needs 10, and the 15 left over give ed 45.
    EXPECT_THAT(Healths(), ElementsAre(300, 300, 75, 300, 195));
    EXPECT_EQ(Ward().NotificationStatus.Get(), Bubble::HealingDone);

    const auto& claimed = Record<Events::HospitalHeroClaimed>();
    Ward().ClaimAction();
    EXPECT_EQ(claimed.size(), 2u);
    EXPECT_FALSE(Patient("ada").IsInHospital);
    EXPECT_TRUE(Ward().IsObjectInSlot("cy"));
    EXPECT_EQ(Ward().NotificationStatus.Get(), Bubble::None);
    Pass(80s);
    EXPECT_FALSE(Ward().BuildingActive.Get());
}

TEST_F(Hospital, KeepsOfflineTimeUntilASceneIsThere)
{
    Stand("hospital_0");
    Wound({{"ada", 0}});
    Restart(40s);
    Overlay->DestroyAtOnce();
    Pass(9s);
    EXPECT_THAT(Healths(), ElementsAre(0));
    OpenScene();
    Pass(1s);
    // The 40 seconds away, the 9 without an overlay and the last one all count: 50 * 3 = 150.
    EXPECT_THAT(Healths(), ElementsAre(150));
}

TEST_F(Hospital, LeavesThoseWhoFightAlone)
{
    Stand("hospital_1");
    Wound({{"ada", 0}, {"bo", 100}, {"cy", 100}});
    Pass(10s);
    // Let go before she was well, she keeps her slot and may join the party.
    Ward().CompleteSingle(Patient("ada"));
    ASSERT_TRUE(Ward().IsObjectInSlot("ada"));
    const auto party = Stand<Base::TeamSelectionBuilding>("watchtower_0");
    party->AddToSlot(0, "ada");
    party->AddToSlot(0, "bo");
    // Joining raises her health by as much as her party's perks raise her maximum; the infirmary adds nothing more.
    const std::vector<float> asSheJoined = Healths();
    ASSERT_GE(asSheJoined[0], 30);
    SceneTracker::Instance().ActiveScene = SceneTracker::Scene::CombatScene;
    Pass(10s);
    // Ada and bo, who held the slots, gain nothing in these ten seconds, and cy moves from 100 to
    // 130 in their place.
    EXPECT_THAT(Healths(), ElementsAre(asSheJoined[0], 130, 130));
}

TEST_F(Hospital, HealsNobodyWhileItIsBuilt)
{
    Place("hospital_0", "plot");
    Wound({{"ada", 0}});
    Pass(70s);
    Collect("plot");
    Pass(2s);
    // Only the 2 seconds after collecting heal; the 70 before are not made up for.
    EXPECT_THAT(Healths(), ElementsAre(6));
}

TEST_F(Hospital, PricesSlotsAndQueueTogether)
{
    Stand("hospital_0");
    // The newcomer's own price is half a gem for each second left.
    const std::tuple<std::string, float, int> steps[] = {
        {"ada", 0, 50}, {"bo", 150, 56}, {"cy", 225, 43}, {"di", 299, 44}};
    // Each step adds a hero, and the total covers them all. Two heroes take off a quarter: (50 +
    // 25) * 0.75 = 56.25 gives 56. From three on it is half, so about 87 gives 43. Di's third of a
    // second counts as a whole gem, which makes 44.
    for (const auto& [id, health, total] : steps) {
        Wound({{id, health}});
        EXPECT_EQ(Ward().GetPremiumBulkFinishCost(), total) << id;
    }
}

TEST_F(Hospital, FinishesSingleHeroesEarly)
{
    Stand("hospital_0");
    Wound({{"ada", 0}, {"bo", 0}, {"cy", 0}});
    Ward().CompleteSingle(Patient("ada"));
    EXPECT_TRUE(Ward().IsObjectInSlot("ada")) << "still wounded";

    // Unlike CompleteSingle, this frees the slot of a hero who is still wounded, and bo moves up
    // from the queue.
    Ward().ForceCompleteHealing(Patient("ada"));
    EXPECT_TRUE(Ward().IsObjectInSlot("bo"));
    EXPECT_EQ(LastEvent("hero_healing_finished"), "none");
    Ward().CompleteInQueue(Patient("cy"), false, "premium_party");
    EXPECT_THAT(Healths(), ElementsAre(300, 0, 300));
    EXPECT_EQ(Ward().GetTotalHeroesInTheHospital(), 1);
    EXPECT_EQ(LastEvent("hero_healing_finished"),
              R"({"hero_name":"cy","hero_level":0,"speed_up":"premium_party","missions_finished":0})");
    EXPECT_EQ(LastEvent("hero_healing_speed_up"),
              R"({"speed_up_type":"premium","number_occupied_slots":"1_1","missions_finished":0})");
}

} // namespace
} // namespace Qel::Testing

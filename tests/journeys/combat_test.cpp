#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/missions/rules/mission_manager.h"
#include "support/journey.h"

namespace Qel {
namespace {

class Fight : public Journey {
protected:
    /// The way into a fight until the missions have their screens.
    void StartFight(std::string_view missionId)
    {
        Missions::MissionManager::Instance().StartMission(missionId);
        Until("CombatScene/Hud");
    }
};

TEST_F(Fight, ATwoWaveFightByHand)
{
    StartFrom("established");
    StartFight("01_03");
    Wait(2.2f);
    Shot("combat_taunt");
    Wait(6);
    Shot("combat_first_look");
}

} // namespace
} // namespace Qel

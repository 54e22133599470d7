// Fights as a player plays them: by hand, on auto, lost and revived, and run from.
#include "foundation/bus.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_move.h"
#include "game/combat/ui/status_bar_ui.h"
#include "game/combat/view/combat_layout.h"
#include "game/core/loading/scene_tracker.h"
#include "game/events/combat_events.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "support/journey.h"

namespace Qel {
namespace {

using Combat::CombatCharacter;
using Combat::MoveSlot;

class Fight : public Journey, public Owner {
protected:
    /// Counts the messages of a type from now on.
    template <class Message>
    const int& Count()
    {
        auto count = std::make_shared<int>(0);
        Counts.push_back(count);
        Bus::Subscribe<Message>(*this, [count] { ++*count; });
        return *count;
    }

    /// The way into a fight until the missions have their screens.
    void StartFight(std::string_view missionId)
    {
        Missions::MissionManager::Instance().StartMission(missionId);
        Until("CombatScene/Hud");
        Spawner = Find("CombatScene").RequireComponent<Combat::CombatManagerSpawner>();
    }

    Combat::CombatManager& Manager() const { return *Spawner->CombatManager; }

    bool InFight() const
    {
        return SceneTracker::Instance().ActiveScene == SceneTracker::Scene::CombatScene && Spawner &&
               Spawner->CombatManager && !Manager().CombatEnded;
    }

    /// The name of a living fighter's slot on that side.
    std::string LivingSlot(bool player) const
    {
        for (const Ref<CombatCharacter>& slot : Spawner->Characters) {
            if (slot->IsPlayer == player && slot->IsAlive()) {
                return slot->GetObject().GetName();
            }
        }
        return {};
    }

    /// Takes one turn by hand when it is the player's: a healer mends a friend, anyone else strikes an enemy.
    bool TakeTurnByHand()
    {
        if (!InFight() || !Manager().PlayerTurn || !IsShown("ActionBar/Basic/Button")) {
            return false;
        }
        CombatCharacter& hero = *Manager().ActiveCharacter;
        const auto special = hero.GetMove(MoveSlot::Special);
        const bool mends =
            special && special->CanUse() && special->GetRequiredTarget() == Combat::TargetSelectionMode::Ally;
        if (mends) {
            Tap("ActionBar/Special/Button");
            Tap(LivingSlot(true));
            ++AllyMoves;
        } else {
            Tap("ActionBar/Basic/Button");
            if (Manager().PlayerTurn && Manager().CurrentTargetSelectionMode != Combat::TargetSelectionMode::None) {
                Tap(LivingSlot(false));
            }
        }
        ++TurnsByHand;
        return true;
    }

    bool AnyStatusShown() const
    {
        for (const Ref<CombatCharacter>& slot : Spawner->Characters) {
            const auto* view = slot->GetObject().GetComponent<Combat::FighterSlotView>();
            if (view && !view->StatusBar->GetUsed().empty()) {
                return true;
            }
        }
        return false;
    }

    Ref<Combat::CombatManagerSpawner> Spawner;
    std::vector<std::shared_ptr<int>> Counts;
    int TurnsByHand = 0;
    int AllyMoves = 0;
};

TEST_F(Fight, TwoWavesByHandWithATauntStatusesAndAHeal)
{
    StartFrom("after_tutorial",
              R"({"Heroes": {"maelis": {"Level": 4}}, "Party": ["maelis", "breacher", "roadronin"]})");
    const int& taunts = Count<Events::OnTauntsEnded>();
    const int& numbers = Count<Events::ShowFloatingCombatText>();
    StartFight("01_03");
    Until("Taunts/Layer/TauntPivot/Bubble");
    Wait(1.5f);
    Shot("combat_taunt");
    TapAt({960, 540});
    Step(2);
    EXPECT_EQ(taunts, 1) << "a tap ends the exchange";

    bool sawStatus = false;
    bool sawSecondWave = false;
    bool Pictured = false;
    int Result = -1;
    for (int second = 0; second < 600 && InFight(); ++second) {
        if (IsShown("DialogueScreen/Skip")) {
            Shot("combat_dialogue");
            Tap("DialogueScreen/Skip");
        } else if (!TakeTurnByHand()) {
            Wait(0.5f);
        }
        sawStatus = sawStatus || AnyStatusShown();
        if (Spawner && Spawner->CombatManager) {
            Result = Manager().Result;
        }
        sawSecondWave = sawSecondWave || (InFight() && Manager().CurrentWave == 1);
        if (TurnsByHand == 3 && !Pictured) {
            Pictured = true;
            Shot("combat_by_hand");
        }
    }
    if (InFight()) {
        ADD_FAILURE() << "turns " << TurnsByHand << " player " << Manager().PlayerTurn << " mode "
                      << int(Manager().CurrentTargetSelectionMode) << " active "
                      << (Manager().ActiveCharacter ? Manager().ActiveCharacter->GetObject().GetName() : "-")
                      << " stopped " << Manager().IsCombatStopped() << " wait " << Manager().WaitingForNextWave
                      << " assists " << Manager().ActiveAssists << " trying " << int(Manager().TryingToUseMove);
    }
    ASSERT_FALSE(InFight()) << "the fight ends";
    EXPECT_GT(TurnsByHand, 3);
    EXPECT_GT(AllyMoves, 0) << "the healer mended a friend";
    EXPECT_TRUE(sawStatus);
    EXPECT_TRUE(sawSecondWave);
    EXPECT_GT(numbers, 5);
    EXPECT_GT(Result, 0) << "won";
    UntilBase();
}

} // namespace
} // namespace Qel

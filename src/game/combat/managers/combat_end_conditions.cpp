/*
 * Watches for a mission's special endings. The handler builds one condition per record, each
 * condition builds its parts, and a part that completes calls back up the same chain to the win or
 * lose callback given to Init. CleanUp goes down the chain and drops the parts' subscriptions.
 */
#include "game/combat/managers/combat_end_conditions.h"

#include "foundation/bus.h"
#include "foundation/debug_logger.h"
#include "game/events/combat_events.h"
#include "game/gamedata/mission_data.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"

#include <algorithm>
#include <utility>

namespace Qel::Combat {

void CombatEndConditionComponent::Setup(GameData::MissionEndConditionComponent componentData,
                                        std::function<void()> onComponentCompleted)
{
    ComponentData = std::move(componentData);
    OnCompleted = std::move(onComponentCompleted);
    InitializeComponentCondition();
}

void CombatEndConditionComponent::OnConditionMet()
{
    // Set before the callback, because OnComponentCompleted asks the parts whether they are met,
    // this one included.
    IsCompleted = true;
    if (OnCompleted) {
        OnCompleted();
    }
}

void HeroDeathCombatEndComponent::InitializeComponentCondition()
{
    OnHeroDiedListener = Bus::Subscribe<Events::OnCombatHeroDied>(
        *this, [this](const Events::OnCombatHeroDied& died) { OnHeroDied(died); });
}

void HeroDeathCombatEndComponent::OnHeroDied(const Events::OnCombatHeroDied& died)
{
    if (died.HeroId == ComponentData.TargetHero) {
        // Disposed first, so that a second death of the same hero cannot complete the part again.
        OnHeroDiedListener.Dispose();
        OnConditionMet();
    }
}

void CombatEndCondition::Setup(std::shared_ptr<GameData::MissionEndConditionData> conditionData, OnMet onConditionMet)
{
    ConditionData = std::move(conditionData);
    OnConditionMet = std::move(onConditionMet);
    Components.clear();
    for (const GameData::MissionEndConditionComponent& record : ConditionData->Components) {
        if (record.Type == GameData::MissionEndComponentTypes::HeroDeath) {
            Components.push_back(std::make_unique<HeroDeathCombatEndComponent>());
        } else {
            DebugLogger::Log("Combat end component type not set");
            // The null keeps both lists at the same index, which the loop below relies on.
            Components.push_back(nullptr);
        }
    }
    // A second pass, so that the list is whole before a part can report.
    for (std::size_t index = 0; index < Components.size(); ++index) {
        if (Components[index]) {
            Components[index]->Setup(ConditionData->Components[index], [this] { OnComponentCompleted(); });
        }
    }
}

void CombatEndCondition::OnComponentCompleted()
{
    // An unknown part counts as met: of hero A, an unknown part and hero B, the deaths of A and B
    // suffice. Without RequiresAll each completing part reports, so the receiver must bear
    // repeated calls.
    const bool allMet =
        std::ranges::all_of(Components, [](const auto& part) { return !part || part->IsComponentMet(); });
    if (ConditionData->RequiresAll && !allMet) {
        return;
    }
    if (OnConditionMet) {
        OnConditionMet(*this);
    }
}

void CombatEndCondition::CleanUp()
{
    for (const auto& part : Components) {
        if (part) {
            part->CleanUp();
        }
    }
}

void CombatEndConditionsHandler::Init(CombatEndCondition::OnMet onWin, CombatEndCondition::OnMet onLose)
{
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    if (Initialised || !mission) {
        return;
    }
    Initialised = true;
    OnWin = std::move(onWin);
    OnLose = std::move(onLose);
    for (const auto& record : mission->Data->MissionEndConditions) {
        if (!record) {
            continue;
        }
        // Held by pointer, since the parts' callbacks capture the condition's address and the list
        // may still grow.
        auto& condition = CombatEndConditions.emplace_back(std::make_unique<CombatEndCondition>());
        // A record of any type but Win leads to the lose callback.
        const bool win = record->Type == GameData::MissionEndConditionTypes::Win;
        condition->Setup(record, win ? OnWin : OnLose);
    }
}

void CombatEndConditionsHandler::CleanUp()
{
    for (const auto& condition : CombatEndConditions) {
        condition->CleanUp();
    }
}

} // namespace Qel::Combat

// A mission's own ways to end a fight, such as a defeat when a named hero falls, watched for one fight.
#pragma once

#include "foundation/callback.h"
#include "foundation/owner.h"
#include "game/gamedata/mission_end_condition_data.h"

#include <functional>
#include <memory>
#include <vector>

namespace Qel::Events {
struct OnCombatHeroDied;
}

namespace Qel::Combat {

class CombatEndCondition;

/// One part of a condition. It completes at most once.
class CombatEndConditionComponent : public Owner {
public:
    virtual ~CombatEndConditionComponent() = default;

    void Setup(GameData::MissionEndConditionComponent componentData, std::function<void()> onComponentCompleted);
    bool IsComponentMet() const { return IsCompleted; }
    virtual void CleanUp() = 0;

    GameData::MissionEndConditionComponent ComponentData;

protected:
    void OnConditionMet();
    virtual void InitializeComponentCondition() = 0;

private:
    std::function<void()> OnCompleted;
    bool IsCompleted = false;
};

/// Met when the hero named by the part falls.
class HeroDeathCombatEndComponent : public CombatEndConditionComponent {
public:
    void CleanUp() override { OnHeroDiedListener.Dispose(); }

protected:
    void InitializeComponentCondition() override;

private:
    void OnHeroDied(const Events::OnCombatHeroDied& died);

    Subscription OnHeroDiedListener;
};

class CombatEndCondition {
public:
    using OnMet = std::function<void(const CombatEndCondition&)>;

    void Setup(std::shared_ptr<GameData::MissionEndConditionData> conditionData, OnMet onConditionMet);
    void CleanUp();

    std::shared_ptr<GameData::MissionEndConditionData> ConditionData;
    /// One per part of the record; null where the record's kind is unknown.
    std::vector<std::unique_ptr<CombatEndConditionComponent>> Components;

private:
    void OnComponentCompleted();

    OnMet OnConditionMet;
};

/// The conditions of the current mission, for one fight.
class CombatEndConditionsHandler {
public:
    /// Does nothing without a current mission, or when it has no conditions.
    void Init(CombatEndCondition::OnMet onWin, CombatEndCondition::OnMet onLose);
    void CleanUp();

    std::vector<std::unique_ptr<CombatEndCondition>> CombatEndConditions;

private:
    CombatEndCondition::OnMet OnWin;
    CombatEndCondition::OnMet OnLose;
    bool Initialised = false;
};

} // namespace Qel::Combat

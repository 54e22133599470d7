// A small estate with round numbers, on bare slots and a server clock that only the test moves.
#pragma once

#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_slot.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/enums/goal_type.h"
#include "game/heroes/heroes_fixture.h"
#include "game/liveops/goals/goal.h"

#include <gmock/gmock.h>

#include <functional>

namespace Qel::Testing {

using namespace std::chrono_literals;
using Base::BaseBuilding;
using Base::BuildingType;
using Currency::CurrencyType;
using GameData::GoalConditionType;
using Bubble = Base::BuildingNotificationType;

/// The rows are NAME_0, NAME_1 ...; level N costs 100 materials or 10 gems times N + 1, and takes 60 seconds.
/// The clock starts at "03/01/2030 12:00:00", the council at level 1, and the purse with 1000 materials and 100 gems.
class EstateFixture : public HeroesFixture {
protected:
    EstateFixture();
    void TearDown() override;

    static BuildingManager& Manager() { return BuildingManager::Instance(); }
    static CurrencyManager& Purse() { return CurrencyManager::Instance(); }
    static int Materials() { return Purse().GetCurrency(CurrencyType::Materials); }
    static BuildingManager::Row Row(std::string_view id);
    static DateTime& Now();

    /// Lets the game run for that long, a frame a second.
    static void Pass(TimeSpan time);
    /// Closes the game, and starts it again from its records that much later, once `edit` has had its way with them.
    void Restart(TimeSpan later = {}, const std::function<void(UserData::Records&)>& edit = {});

    /// Made on first use. Those whose id starts with "big" are big.
    Base::BuildingSlot& Slot(const std::string& id);
    std::shared_ptr<BaseBuilding> At(const std::string& slotId) { return Slot(slotId).GetBuildingAtSlot(); }

    /// A finished building, unpaid, on a slot that is named after its row.
    template <class Building = BaseBuilding>
    std::shared_ptr<Building> Stand(const std::string& rowId)
    {
        Manager().CreateAndWriteToSaveData(rowId, rowId);
        Occupy(rowId);
        return std::static_pointer_cast<Building>(At(rowId));
    }

    /// These act as the player does, and wait for the view or the site.
    void Place(std::string_view rowId, const std::string& slotId);
    bool Upgrade(const std::string& slotId, CurrencyType currency = CurrencyType::Materials);
    void Cancel(const std::string& slotId);
    void Collect(const std::string& slotId);

    /// A goal that counts every report of that kind.
    static std::shared_ptr<Goals::Goal> WatchGoal(GoalConditionType condition);
    /// The parameters of the last event of that name, as JSON.
    std::string LastEvent(std::string_view name) const;

    /// The popup root and the tutorial overlay that every scene has.
    void OpenScene();
    Ref<SceneObject> Overlay;

private:
    void Occupy(const std::string& slotId);

    OrderedMap<std::string, Ref<Base::BuildingSlot>> Slots;
};

} // namespace Qel::Testing

/*
 * Registers the council with the building manager when it starts and reports the level that
 * counts.
 */
#include "game/base/buildings/council_building.h"

#include "game/base/buildings/building_manager.h"
#include "game/core/audio/loop_types.h"
#include "game/gamedata/building_data.h"

namespace Qel::Base {

void CouncilBuilding::Init(Origin /*origin*/)
{
    BuildingManager::Instance().SetCouncilBuilding(SharedAs<CouncilBuilding>());
}

Audio::AmbientType CouncilBuilding::GetAmbientType() const
{
    return AmbientType::Council;
}

int CouncilBuilding::GetUnlockedLevel() const
{
    // A level 3 still under construction gives 2, and an unfinished level 0 gives -1.
    return Constructed.Get() ? Data->Level : Data->Level - 1;
}

} // namespace Qel::Base

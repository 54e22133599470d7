/*
 * Holds the unlocked features in memory and writes the whole list to the save store at each new
 * unlock and at the clean-up. Init loads it, then unlocks HeroLevelUp at once if a HeroTraining
 * building is counted, or else waits for one to be finished.
 */
#include "game/core/save/feature_lock_manager.h"

#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "foundation/singleton.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/base_events.h"
#include "game/events/core_events.h"

#include <algorithm>

namespace Qel::UserData {

FeatureLockManager& FeatureLockManager::Instance()
{
    return Singleton<FeatureLockManager>();
}

void FeatureLockManager::Init()
{
    // A listener left from an earlier Init would otherwise outlive the early returns below.
    ConstructionFinishedListener.Dispose();
    Unreadable = {};
    if (const std::string saved = SaveData::Instance().ReadDataAsString(UnlockedFeaturesSaveKey); !saved.empty()) {
        // Read apart, so that a list that throws leaves UnlockedFeatures as it was.
        std::vector<LockedFeature> read;
        ReadJsonEntries(Json::Parse(saved), read, Unreadable);
        UnlockedFeatures = std::move(read);
        SaveData::TellUnreadable(UnlockedFeaturesSaveKey, Unreadable);
    }
    if (IsFeatureUnlocked(LockedFeature::HeroLevelUp)) {
        return;
    }
    if (Base::BuildingManager::Instance().GetBuildingCountOfType(Base::BuildingType::HeroTraining) > 0) {
        UnlockFeature(LockedFeature::HeroLevelUp);
        return;
    }
    using Finished = Events::BuildingContstructionFinished;
    ConstructionFinishedListener = Bus::Subscribe<Finished>(*this, [this](const Finished& finished) {
        if (finished.Building->GetBuildingType() == Base::BuildingType::HeroTraining) {
            ConstructionFinishedListener.Dispose();
            UnlockFeature(LockedFeature::HeroLevelUp);
        }
    });
}

void FeatureLockManager::CleanUp()
{
    ConstructionFinishedListener.Dispose();
    UnlockedFeatures.clear();
    // Without this, WriteToSave would put the kept entries back into the emptied list.
    Unreadable = {};
    WriteToSave();
}

void FeatureLockManager::UnlockFeature(LockedFeature feature)
{
    if (IsFeatureUnlocked(feature)) {
        return;
    }
    // Added before the event, so that a listener that asks IsFeatureUnlocked is told yes.
    UnlockedFeatures.push_back(feature);
    Bus::Publish(Events::FeatureUnlocked{feature});
    WriteToSave();
}

bool FeatureLockManager::IsFeatureUnlocked(LockedFeature feature) const
{
    return std::ranges::find(UnlockedFeatures, feature) != UnlockedFeatures.end();
}

void FeatureLockManager::WriteToSave() const
{
    Json written = ToJson(UnlockedFeatures);
    // Entries that this game could not read go back in, else the next unlock would drop them from
    // the save.
    Unreadable.WriteInto(written);
    SaveData::Instance().WriteData(UnlockedFeaturesSaveKey, written.Write());
}

} // namespace Qel::UserData

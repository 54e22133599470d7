// Keeps the set of features that the player has unlocked.
#pragma once

#include "foundation/json_convert.h"
#include "foundation/owner.h"
#include "game/core/save/locked_feature.h"

#include <string_view>
#include <vector>

namespace Qel::UserData {

class FeatureLockManager : public Owner {
public:
    static constexpr std::string_view UnlockedFeaturesSaveKey = "UnlockedFeatures";

    static FeatureLockManager& Instance();

    /// Reads the saved list, and sees to it that the first training yard unlocks HeroLevelUp. Throws for a list that
    /// cannot be read; an entry of it that names no feature, as a later game may save, is kept as it stood.
    void Init();
    /// Empties the list, also in the save store.
    void CleanUp();

    /// Publishes FeatureUnlocked, the first time only.
    void UnlockFeature(LockedFeature feature);
    bool IsFeatureUnlocked(LockedFeature feature) const;

private:
    void WriteToSave() const;

    /// In the order of unlocking.
    std::vector<LockedFeature> UnlockedFeatures;
    JsonKeptEntries Unreadable;
    Subscription ConstructionFinishedListener;
};

} // namespace Qel::UserData

namespace Qel {
using UserData::FeatureLockManager;
}

// The training yard: raises up to three heroes by a level each, over time.
#pragma once

#include "game/base/buildings/time_action_building.h"

namespace Qel::Events {
struct HeroAssignedToTraining;
}

namespace Qel::Base {

/// Why a hero cannot train in a yard: the first reason that holds, in this order.
enum class TrainingBlock { None, LevelMaxed, YardLevelRequired, RankTooLow, InHospital };

struct TrainingCheck {
    TrainingBlock Block = TrainingBlock::None;
    /// For YardLevelRequired: the yard level, as levels are shown, that trains the hero further.
    int RequiredYardLevel = 0;
};

/// Whoever assigns a hero pays for the training; a cancel here refunds it.
class HeroTrainingBuilding : public HeroActionBuilding {
public:
    BuildingType GetBuildingType() const override { return BuildingType::HeroTraining; }
    Audio::AmbientType GetAmbientType() const override;
    int InitialSlots() const override { return 3; }
    void DataTransfer(const BaseBuilding* old) override { TakeOverEntries(old); }
    void StartAction() override { WatchUpgrades(NotificationType::TrainingComplete); }

    /// The highest level, as levels are shown, that heroes train to here.
    int GetTrainingLvlCap() const { return LevelCapOf(*Data); }
    /// The same for another row of the yard, such as its next level.
    static int GetTrainingLvlCap(const GameData::BuildingData& row) { return LevelCapOf(row); }
    /// As far as this building's level cap goes.
    bool CanLevelUpHero(const Hero::BaseHero& hero) const;
    /// A hero above what the last yard level trains counts as trained to the top.
    TrainingCheck CheckTraining(const Hero::BaseHero& hero) const;
    bool HasEmptySlots() const { return GetEntryCount() < InitialSlots(); }
    bool AssignHero(const std::string& heroId);

    /// The entries that are not done.
    int GetActiveSlotCount() const override;
    bool IsTraining() const { return GetActiveSlotCount() > 0; }

    /// Opens the level-up popup for all who are done.
    void ClaimAction() override;
    using HeroActionBuilding::CompleteSingle;
    void CompleteSingle(Entry entry) override;
    void CancelSingle(Entry entry);
    void CancelSingle(const Hero::BaseHero& hero) { CancelSingle(GetActionInformation(hero)); }

    int GetPremiumFinishCost(const Entry& entry) const override;
    /// 0 when the hero has no entry.
    int GetPremiumFinishCost(const Hero::BaseHero& hero) const;
    void LogTrainingSpeedUpAnalytics(std::string_view speedupType, bool bulkSpeedUp) const;

private:
    void Init(Origin origin) override;
    void InitializeSubscriptions();
    void OnHeroAssignedToTraining(const Events::HeroAssignedToTraining& message);
};

} // namespace Qel::Base

// Heals wounded heroes over time, also while the game is closed.
#pragma once

#include "game/base/buildings/time_action_building.h"

namespace Qel::Events {
struct HeroesNeedHealing;
}

namespace Qel::Base {

/// Fallen heroes take the slots. Every other wounded hero waits in the queue, and gets the time that a slot can spare.
class HospitalBuilding : public HeroActionBuilding {
public:
    using HeroPtr = std::shared_ptr<Hero::BaseHero>;

    BuildingType GetBuildingType() const override { return BuildingType::Hospital; }
    Audio::AmbientType GetAmbientType() const override;
    int InitialSlots() const override { return 1; }

    /// Fills the free slots and starts healing.
    void StartAction() override;
    void AddSingleHeroToSlot(const std::string& id, const HeroPtr& hero);

    /// The entries whose hero is still wounded.
    int GetActiveSlotCount() const override;
    bool IsHealing() const { return GetActiveSlotCount() > 0; }
    std::vector<HeroPtr> GetHeroesInHospitalQueue() const;
    int GetTotalHeroesInTheHospital() const;

    /// The seconds from no health to full.
    float GetHealTime() const { return GetHealtTime(*Data); }
    static float GetHealtTime(const BuildingData& data);
    int GetSlotCount() const { return GetSlotCount(*Data); }
    static int GetSlotCount(const BuildingData& data);

    /// In seconds.
    int GetHealingTimeRemaining(const Hero::BaseHero& hero) const;
    int GetPremiumCompleteCost(const Hero::BaseHero& hero) const;
    int GetPremiumFinishCost(const Entry& entry) const override;
    /// For the slots and the queue together.
    int GetPremiumBulkFinishCost() const override;

    /// Releases everyone who is well again.
    void ClaimAction() override;
    void ForEachTime(const EachKeptTime& each) override;
    using HeroActionBuilding::CompleteSingle;
    void CompleteSingle(Entry entry) override;
    /// Releases one hero who is well again, from a slot or from the queue; one still wounded stays.
    void ClaimHero(Hero::BaseHero& hero);
    /// Heals and releases a hero who has a slot, without a word to anyone.
    void ForceCompleteHealing(Hero::BaseHero& hero);
    /// Heals and releases a hero who has none.
    void CompleteInQueue(Hero::BaseHero& hero, bool isSelling, std::string_view analyticsSkipType);
    /// Heals everyone at once. With `discharge` all go home; without, those in a bed stay in it until they are claimed
    /// from it, while those who wait for a bed have none to be claimed from and go home at once.
    void HealAll(bool discharge);

    void LogHealingSpeedUpAnalytics(std::string_view speedupType, bool bulkSpeedUp) const;
    /// Heals by the time since the last tick at once, rather than at the next tick: at a start, the time that the game
    /// was closed has made well whom it has before anyone asks who is still hurt.
    void HealUpToNow();

    /// Healing has been applied up to this moment.
    DateTime LastTickTime;

private:
    void Init(Origin origin) override;
    void OnHeroesNeedHealing(const Events::HeroesNeedHealing& message);
    void AddDataToJson(Json& record) const override;
    void ParseValue(std::string_view name, const Json& value) override;

    void OnConstructedValueChanged(bool constructed);
    void AdmitFallenHeroes();
    void HealingTick();
    /// Gives every slot that much time. True when nobody is left wounded in one.
    bool HealFor(float seconds);
    void Discharge(const Entry& entry);
    void ResumeAfterClaim();
};

} // namespace Qel::Base

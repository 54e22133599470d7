// The buildings that make food and materials, also while the game is closed, and hold them until they are collected.
#pragma once

#include "game/base/buildings/base_building.h"
#include "game/economy/currency_type.h"

namespace Qel::Base {

/// The farm, and the base of the other generator.
class ProductionBuilding : public BaseBuilding {
public:
    BuildingType GetBuildingType() const override { return BuildingType::FoodProduction; }
    Audio::AmbientType GetAmbientType() const override;
    void ClaimAction() override;
    void DataTransfer(const BaseBuilding* old) override;
    void SetAsDefaultBuilding() override;
    void ForEachTime(const EachKeptTime& each) override;

    virtual NotificationType GetProductionNotification() const { return NotificationType::Food; }
    virtual Currency::CurrencyType GetCurrencyType() const { return Currency::CurrencyType::Food; }

    /// As much of the stock as the storage has room for.
    int GetClaimValue() const;
    float GetGeneratedPerSecond() const;
    float GetGeneratedPerHour() const { return GetGeneratedPerHour(*Data); }
    static float GetGeneratedPerHour(const BuildingData& data);
    float GetCapacity() const { return GetCapacity(*Data); }
    static float GetCapacity(const BuildingData& data);

    /// The stock that waits to be collected.
    Observable<int> GeneratedValue;
    /// Production has been credited up to this moment.
    DateTime LastGenerateTickTime;

protected:
    virtual int GetStartingStock() const;

private:
    void Init(Origin origin) override;
    void AddDataToJson(Json& record) const override;
    void ParseValue(std::string_view name, const Json& value) override;

    /// The seconds that one unit takes.
    float GetInterval() const { return 1 / GetGeneratedPerSecond(); }
    void StartProducing();
    void ProduceSingle();
    void CreditElapsedTime(int leastUnits);
    void SendNotification();

    Subscription LoadingListener;
};

class MaterialProductionBuilding : public ProductionBuilding {
public:
    BuildingType GetBuildingType() const override { return BuildingType::MaterialProduction; }
    Audio::AmbientType GetAmbientType() const override;
    NotificationType GetProductionNotification() const override { return NotificationType::Materials; }
    Currency::CurrencyType GetCurrencyType() const override { return Currency::CurrencyType::Materials; }

private:
    int GetStartingStock() const override;
};

} // namespace Qel::Base

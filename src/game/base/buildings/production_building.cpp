#include "game/base/buildings/production_building.h"

#include "foundation/bus.h"
#include "foundation/json.h"
#include "foundation/numbers.h"
#include "foundation/timer.h"
#include "game/core/audio/loop_types.h"
#include "game/core/backend/playfab_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/core_events.h"
#include "game/events/economy_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"

#include <algorithm>
#include <cmath>

namespace Qel::Base {
namespace {

using GameData::Configuration;

constexpr float SecondsPerMinute = 60;
constexpr float MinutesPerHour = 60;
constexpr float Percent = 100;

float GeneratedPerSecond(const BuildingData& data)
{
    return data.Value0 / static_cast<float>(Configuration().ResourceProductionTime);
}

} // namespace

void ProductionBuilding::Init(Origin origin)
{
    if (origin == Origin::Placed) {
        LastGenerateTickTime = BuildTime().AddSeconds(Data->BuildDuration);
    }
    if (Data->Value0 <= 0) {
        return;
    }
    if (origin == Origin::Loaded) {
        // The time away is credited once loading is over, after the start has caught up with what the clock did
        // meanwhile (PlayfabManager::CatchUpWithSavedTime).
        LoadingListener = Bus::Subscribe<Events::LoadingActionsComplete>(*this, [this] {
            LoadingListener.Dispose();
            StartProducing();
        });
    } else {
        StartProducing();
    }
}

void ProductionBuilding::StartProducing()
{
    const auto onChanged = [this](const auto& message) {
        if (message.Type == GetCurrencyType()) {
            SendNotification();
        }
    };
    Bus::Subscribe<Events::StorageUpdated>(*this, onChanged);
    Bus::Subscribe<Events::CurrencyUpdated>(*this, onChanged);

    if (LastGenerateTickTime < PlayfabManager::Instance().ServerTime) {
        CreditElapsedTime(0);
    }
    // Every tick yields a unit, so a fight at double speed must not bring more of them.
    Timer::Every(*this, GetInterval(), &ProductionBuilding::ProduceSingle, TimeMode::Unscaled);
}

void ProductionBuilding::ProduceSingle()
{
    if (Constructed.Get()) {
        CreditElapsedTime(1);
    }
}

void ProductionBuilding::CreditElapsedTime(int leastUnits)
{
    const DateTime now = PlayfabManager::Instance().ServerTime;
    if (now < LastGenerateTickTime) {
        // The clock has been set back: what it had reached is paid for, so nothing is made until it is there again.
        return;
    }
    // No int before the cap has been applied: a record without a date catches up from the year 1.
    const double intervals = std::floor((now - LastGenerateTickTime).TotalSeconds() / GetInterval());
    const double stock = GeneratedValue.Get() + std::max<double>(leastUnits, intervals);
    GeneratedValue.Set(TruncateToInt(Clamp<double>(stock, 0, GetCapacity())));
    LastGenerateTickTime = now;
    SendNotification();
}

void ProductionBuilding::SendNotification()
{
    const float fill = static_cast<float>(GeneratedValue.Get()) / GetCapacity() * Percent;
    if (fill >= static_cast<float>(Configuration().MinResourceGeneratedForBubble)) {
        ClaimActionLocked.Set(GetClaimValue() < 1);
        NotificationStatus.Set(GetProductionNotification());
    }
}

int ProductionBuilding::GetClaimValue() const
{
    const int space = CurrencyManager::Instance().GetRemainingSpace(GetCurrencyType());
    return std::max(0, std::min(GeneratedValue.Get(), space));
}

void ProductionBuilding::ClaimAction()
{
    if (GeneratedValue.Get() == 0) {
        return;
    }
    const int claim = GetClaimValue();
    GeneratedValue.Set(GeneratedValue.Get() - claim);
    // The counter waits for the icons that fly to it.
    CurrencyManager::Instance().AddCurrency(GetCurrencyType(), claim, CurrencyManager::GainType::Collect,
                                            /*canOverflow*/ false, /*updateDisplay*/ false);
    NotificationStatus.Set(NotificationType::None);
}

void ProductionBuilding::DataTransfer(const BaseBuilding* old)
{
    if (const auto* generator = dynamic_cast<const ProductionBuilding*>(old)) {
        GeneratedValue.Set(generator->GeneratedValue.Get());
        LastGenerateTickTime = generator->LastGenerateTickTime;
    }
}

void ProductionBuilding::SetAsDefaultBuilding()
{
    GeneratedValue.Set(GetStartingStock());
    SendNotification();
}

void ProductionBuilding::AddDataToJson(Json& record) const
{
    record.Set("LastGenerateTickTime", LastGenerateTickTime.ToString());
    record.Set("GeneratedValue", GeneratedValue.Get());
}

void ProductionBuilding::ParseValue(std::string_view name, const Json& value)
{
    if (name == "LastGenerateTickTime") {
        LastGenerateTickTime = DateTime::Parse(value.AsString());
    } else if (name == "GeneratedValue") {
        GeneratedValue.Set(value.AsInt());
    } else {
        LogUnknownProperty(name);
    }
}

float ProductionBuilding::GetGeneratedPerSecond() const
{
    return GeneratedPerSecond(*Data);
}

float ProductionBuilding::GetGeneratedPerHour(const BuildingData& data)
{
    return GeneratedPerSecond(data) * SecondsPerMinute * MinutesPerHour;
}

float ProductionBuilding::GetCapacity(const BuildingData& data)
{
    return data.Value1;
}

Audio::AmbientType ProductionBuilding::GetAmbientType() const
{
    return AmbientType::Farm;
}

int ProductionBuilding::GetStartingStock() const
{
    return Configuration().StartingFood;
}

Audio::AmbientType MaterialProductionBuilding::GetAmbientType() const
{
    return AmbientType::Workshop;
}

int MaterialProductionBuilding::GetStartingStock() const
{
    return Configuration().StartingMaterials;
}

void ProductionBuilding::ForEachTime(const EachKeptTime& each)
{
    BaseBuilding::ForEachTime(each);
    // Placed new, the tick is set to when the construction will end; only a building that stands has ticked.
    each(LastGenerateTickTime, Constructed.Get() ? KeptTime::HasBeen : KeptTime::Planned);
}

} // namespace Qel::Base

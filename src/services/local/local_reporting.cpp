/*
 * Turns the game's analytics, attribution and crash reporting calls into entries of one event log.
 * Each entry carries the name of its service, the name of the event and a JSON object of its
 * values. Most analytics calls go through the private Write, which adds the service name. Two
 * calls have an answer to give, the attribution start and the dependency check, and they give it
 * on the next frame.
 */
#include "services/local/local_reporting.h"

#include "foundation/json_convert.h"
#include "foundation/timer.h"
#include "services/local/event_log.h"

namespace Qel::Services {
namespace {

// These three keep the services' entries apart in the log that they share.
constexpr const char* Analytics = "analytics";
constexpr const char* Attribution = "attribution";
constexpr const char* Crash = "crash";

} // namespace

void LocalAnalytics::SetUserId(const std::string& userId)
{
    Write("SetUserId", {{"userId", userId}});
}

void LocalAnalytics::SetApplicationVersion(const std::string& version)
{
    Write("SetApplicationVersion", {{"version", version}});
}

void LocalAnalytics::Start(const std::string&, const std::string&)
{
    Write("Start", {});
}

void LocalAnalytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters)
{
    Json object = Json::Object();
    for (const auto& [key, value] : parameters) {
        // A parameter's value is a variant, and the visit builds the JSON from the type it holds,
        // so a number stays a number and is not turned into text.
        object.Set(key, std::visit([](const auto& held) { return Json(held); }, value));
    }
    // Written under the caller's own name, with nothing to mark it as custom: an event named
    // "LevelUp" has the same service and event name as one from LevelUp below.
    Events.Write(Analytics, name, std::move(object));
}

void LocalAnalytics::CurrencyAccrual(int amount, const std::string& currencyName, AccrualType type)
{
    // The type is logged as the enum's number, so reordering the values of AccrualType would
    // change what the logged numbers mean.
    Write("CurrencyAccrual", {{"amount", amount}, {"currency", currencyName}, {"type", static_cast<int>(type)}});
}

void LocalAnalytics::InAppPurchase(const std::string& purchaseId, const std::string& purchaseType, int amount,
                                   int price, const std::string& currency)
{
    Write("InAppPurchase",
          {{"id", purchaseId}, {"type", purchaseType}, {"amount", amount}, {"price", price}, {"currency", currency}});
}

void LocalAnalytics::RealPayment(const std::string& paymentId, float price, const std::string& productName,
                                 const std::string& isoCurrencyCode)
{
    Write("RealPayment",
          {{"id", paymentId}, {"price", price}, {"product", productName}, {"currency", isoCurrencyCode}});
}

void LocalAnalytics::LevelUp(int level, const ResourceAmounts& balances)
{
    // Logs all the balances handed in, not just those that the level changed.
    Write("LevelUp", {{"level", level}, {"balances", ToJson(balances)}});
}

void LocalAnalytics::Tutorial(int step)
{
    Write("Tutorial", {{"step", step}});
}

void LocalAnalytics::StartProgression(const std::string& name, const ResourceAmounts& spent)
{
    Write("StartProgression", {{"name", name}, {"spent", ToJson(spent)}});
}

void LocalAnalytics::EndProgression(const std::string& name, const ProgressionResult& result)
{
    Write("EndProgression", {{"name", name},
                             {"successful", result.Successful},
                             {"seconds", result.DurationSeconds},
                             {"earned", ToJson(result.Earned)}});
}

void LocalAnalytics::Write(const std::string& name, std::initializer_list<JsonMember> parameters)
{
    Events.Write(Analytics, name, Json::Object(parameters));
}

void LocalAttribution::Initialize(const std::string&, AttributionListener listener)
{
    // A second call replaces the listener, and an answer still waiting for its frame then goes to
    // the new one.
    Listener = std::move(listener);
}

void LocalAttribution::Start()
{
    // The listener is looked up when the frame runs, so it has to be in place by then rather than
    // at this call.
    Timer::NextFrame(*this, [this] { Listener.OnConversionData(Json::Object({{"status", "Organic"}})); });
}

void LocalAttribution::SetCustomerUserId(const std::string& userId)
{
    Events.Write(Attribution, "SetCustomerUserId", Json::Object({{"userId", userId}}));
}

void LocalAttribution::SetAdditionalData(const AttributionValues& data)
{
    Events.Write(Attribution, "SetAdditionalData", ToJson(data));
}

void LocalAttribution::SendEvent(const std::string& name, const AttributionValues& values)
{
    Events.Write(Attribution, name, ToJson(values));
}

void LocalCrashReports::CheckAndFixDependencies(Callback<const DependencyStatus&> onDone)
{
    // Status is read when the frame runs, so a change made to it after the call still shows in the
    // answer.
    Timer::NextFrame(*this, [this, onDone] { onDone(Status); });
}

void LocalCrashReports::SetUserId(const std::string& userId)
{
    Events.Write(Crash, "SetUserId", Json::Object({{"userId", userId}}));
}

void LocalCrashReports::SetCustomKey(const std::string& key, const std::string& value)
{
    Events.Write(Crash, "SetCustomKey", Json::Object({{key, value}}));
}

} // namespace Qel::Services

// Analytics, attribution and crash reporting that write to the event log. They drop the keys they are started with.
#pragma once

#include "services/analytics.h"
#include "services/attribution.h"
#include "services/crash_reports.h"

namespace Qel::Services {

// The name is enough here, since the classes below hold the log by reference. They do not own it,
// so it has to outlive them.
class EventLog;

// Each call except SetLogging writes one event before it returns. With no answer to give on a
// later frame, this class has no need to be an Owner as the other two are.
class LocalAnalytics final : public IAnalytics {
public:
    explicit LocalAnalytics(EventLog& events) : Events(events) {}

    // The switch has no effect: events are written whether logging is on or off.
    void SetLogging(bool) override {}
    void SetUserId(const std::string& userId) override;
    void SetApplicationVersion(const std::string& version) override;
    void Start(const std::string& appId, const std::string& secretKey) override;
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void CurrencyAccrual(int amount, const std::string& currencyName, AccrualType type) override;
    void InAppPurchase(const std::string& purchaseId, const std::string& purchaseType, int amount, int price,
                       const std::string& currency) override;
    void RealPayment(const std::string& paymentId, float price, const std::string& productName,
                     const std::string& isoCurrencyCode) override;
    void LevelUp(int level, const ResourceAmounts& balances) override;
    void Tutorial(int step) override;
    void StartProgression(const std::string& name, const ResourceAmounts& spent) override;
    void EndProgression(const std::string& name, const ProgressionResult& result) override;

private:
    // Serves the events whose parameter names are fixed in the code. CustomEvent goes around it,
    // because its names are known only at run time.
    void Write(const std::string& name, std::initializer_list<JsonMember> parameters);

    EventLog& Events;
};

/// Every install counts as organic, and the app is never opened by a link.
class LocalAttribution final : public IAttribution, public Owner {
public:
    explicit LocalAttribution(EventLog& events) : Events(events) {}

    void SetDebug(bool) override {}
    void Initialize(const std::string& developerKey, AttributionListener listener) override;
    void Start() override;
    void SetCustomerUserId(const std::string& userId) override;
    void SetAdditionalData(const AttributionValues& data) override;
    void SendEvent(const std::string& name, const AttributionValues& values) override;

private:
    EventLog& Events;
    // Empty until Initialize is called. Of its callbacks only OnConversionData is used.
    AttributionListener Listener;
};

// Records the user id and the custom keys as events of their own. The dependency check inspects
// nothing and hands back Status, which can be set from outside to try out another answer.
class LocalCrashReports final : public ICrashReports, public Owner {
public:
    explicit LocalCrashReports(EventLog& events) : Events(events) {}

    void CheckAndFixDependencies(Callback<const DependencyStatus&> onDone) override;
    void SetUserId(const std::string& userId) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;

    /// What the check answers.
    DependencyStatus Status{true, "Available"};

private:
    EventLog& Events;
};

} // namespace Qel::Services

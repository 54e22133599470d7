/*
 * Starts crash reporting through an asynchronous dependency check and forwards the user id and
 * test ids to the service. The answer to the check arrives in a singleton, whose flag
 * IsInitialized reads.
 */
#include "game/core/analytics/crashlytics_manager.h"

#include "foundation/debug_logger.h"
#include "foundation/singleton.h"
#include "services/crash_reports.h"
#include "services/services.h"

namespace Qel::Analytics {
namespace {

struct CrashService : Owner {
    // False means either that the check has not answered yet or that it failed; only the log tells
    // the two apart.
    bool Initialized = false;

    void OnDependenciesChecked(const Services::DependencyStatus& status)
    {
        if (status.Available) {
            Initialized = true;
            DebugLogger::Log("Firebase crashlytics initialized succesfully");
        } else {
            DebugLogger::LogErrorFormat(
                "Failed to initialize Firebase crashlytics.\nCould not resolve all Firebase dependencies: {0}",
                status.Name);
        }
    }
};

} // namespace

void CrashlyticsManager::Init()
{
    Services::Get().CrashReports.CheckAndFixDependencies(
        {Singleton<CrashService>(), &CrashService::OnDependenciesChecked});
}

bool CrashlyticsManager::IsInitialized()
{
    return Singleton<CrashService>().Initialized;
}

// Goes straight to the service and does not look at Initialized, as does SetAbTestIDs.
void CrashlyticsManager::SetUserId(const std::string& userId)
{
    Services::Get().CrashReports.SetUserId(userId);
}

void CrashlyticsManager::SetAbTestIDs(const std::string& abTestID, const std::string& abTestDataVariantID)
{
    // The same two key names are used by the analytics event "ab_test", so rename them in both
    // places.
    Services::Get().CrashReports.SetCustomKey("test_id", abTestID);
    Services::Get().CrashReports.SetCustomKey("data_variant_id", abTestDataVariantID);
}

} // namespace Qel::Analytics

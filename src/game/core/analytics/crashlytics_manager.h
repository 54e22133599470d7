// Starts the crash-reporting service, and tags its reports with the player and their A/B test.
#pragma once

#include <string>

namespace Qel::Analytics {

class CrashlyticsManager {
public:
    /// Once, when the app starts. The tags may be set without waiting for it.
    static void Init();
    static bool IsInitialized();

    static void SetUserId(const std::string& userId);
    static void SetAbTestIDs(const std::string& abTestID, const std::string& abTestDataVariantID);
};

} // namespace Qel::Analytics

namespace Qel {
using Analytics::CrashlyticsManager;
}

// What the game may know about the device and the build that it runs on.
#pragma once

#include "foundation/json_fields.h"

#include <string>

namespace Qel::Services {

/// The device that a login or a link by device names to the backend. Its identifier is what leads to the account.
struct DeviceIdentity {
    /// The model.
    std::string AndroidDevice;
    std::string AndroidDeviceId;
    std::string OS;
};

struct DeviceInfo {
    std::string Model;
    /// Outlasts a save reset.
    std::string UniqueIdentifier;
    std::string OperatingSystem;
    /// "Linux".
    std::string Platform;
    /// Two lower-case letters: "en", "es".
    std::string SystemLanguage;
    /// "1.0.0".
    std::string AppVersion;

    DeviceIdentity Identity() const { return {Model, UniqueIdentifier, OperatingSystem}; }
};

/// The keys and addresses of a build. They are never shown or logged.
struct DeploymentSettings {
    std::string AnalyticsAppId;
    std::string AnalyticsAppSecret;
    std::string AttributionDevKey;
    std::string FeedbackEndPoint;

    QEL_JSON(AnalyticsAppId, AnalyticsAppSecret, AttributionDevKey, FeedbackEndPoint)
};

} // namespace Qel::Services

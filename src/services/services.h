// The one place where the game reaches the outside services.
//
// All of them are called on the main thread and answer there, on a later frame. Include the header of the one you use.
#pragma once

namespace Qel::Services {

class IAdverts;
class IAnalytics;
class IAttribution;
class IBackend;
class ICrashReports;
class IFeedback;
class IGamesService;
class INotifications;
class IOfferWall;
class IStore;
class ISupport;
struct DeploymentSettings;
struct DeviceInfo;

/// The app provides this singleton before the first scene (see LocalServices::Start).
struct ServiceSet {
    IBackend& Backend;
    IGamesService& Games;
    IStore& Store;
    IAdverts& Adverts;
    IOfferWall& OfferWall;
    IAnalytics& Analytics;
    IAttribution& Attribution;
    ICrashReports& CrashReports;
    ISupport& Support;
    INotifications& Notifications;
    IFeedback& Feedback;
    const DeviceInfo& Device;
    const DeploymentSettings& Deployment;
};

/// `Services::Get().Backend.GetTime(...)`. Throws when no services have been started.
const ServiceSet& Get();

} // namespace Qel::Services

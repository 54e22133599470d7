#include "services/local/local_services.h"

#include "foundation/singleton.h"
#include "services/local/json_file.h"
#include "services/services.h"

namespace Qel::Services {
namespace {

LocalSettings ReadSettings(const std::filesystem::path& contentFolder, const std::filesystem::path& profileFolder)
{
    const char* const name = "services.json";
    return ReadJsonFile(profileFolder / name, ReadJsonFile<LocalSettings>(contentFolder / "settings" / name));
}

ReplyTiming TimingOf(const LocalOptions& options)
{
    return options.IsScripted ? ReplyTiming::NextFrame : ReplyTiming::WhenReady;
}

} // namespace

LocalServices& LocalServices::Start(const LocalOptions& options)
{
    LocalServices& local = ProvideSingleton<LocalServices>(std::make_unique<LocalServices>(options));
    ProvideSingleton<ServiceSet>(std::make_unique<ServiceSet>(
        ServiceSet{local.Backend, local.Games, local.Store, local.Adverts, local.OfferWall, local.Analytics,
                   local.Attribution, local.CrashReports, local.Support, local.Notifications, local.Feedback,
                   local.Device, local.Settings.Deployment}));
    return local;
}

LocalServices& LocalServices::Instance()
{
    return Singleton<LocalServices>();
}

LocalServices::LocalServices(const LocalOptions& options)
    : ProfileFolder(GetProfileFolder(options.DataFolder, options.Profile)),
      Settings(ReadSettings(options.ContentFolder, ProfileFolder)),
      Device(ReadDeviceInfo(ProfileFolder)),
      Events(ProfileFolder / "events.jsonl"),
      Backend(options.DataFolder / "backend.sqlite", options.ContentFolder, Settings.Backend, TimingOf(options)),
      Games(Settings.Games),
      Store(ProfileFolder / "purchases.json", options.ContentFolder, Settings.Store),
      Adverts(Settings.Adverts),
      OfferWall(ProfileFolder / "offer_wall.json", Settings.WallOffers),
      Analytics(Events),
      Attribution(Events),
      CrashReports(Events),
      Support(Settings.Faq),
      Notifications(options.IsScripted ? nullptr : MakeDesktopNotifier()),
      Feedback(ProfileFolder / "feedback.jsonl", TimingOf(options))
{
    if (options.IsScripted) {
        Device.SystemLanguage = options.ScriptedLanguage;
    }
}

} // namespace Qel::Services

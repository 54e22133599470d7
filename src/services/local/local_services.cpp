#include "services/local/local_services.h"

#include "foundation/singleton.h"
#include "services/backend/database.h"
#include "services/local/json_file.h"
#include "services/services.h"

namespace Qel::Services {
namespace {

LocalSettings ReadSettings(const std::filesystem::path& contentFolder, const std::filesystem::path& profileFolder)
{
    const char* const name = "services.json";
    return ReadJsonFile(profileFolder / name, ReadJsonFile<LocalSettings>(contentFolder / "settings" / name));
}

// What the services keep: the backend in the data folder, shared by its profiles, and the rest in the profile's.
constexpr const char* BackendFile = "backend.sqlite";
constexpr const char* EventsFile = "events.jsonl";
constexpr const char* PurchasesFile = "purchases.json";
constexpr const char* OfferWallFile = "offer_wall.json";
constexpr const char* FeedbackFile = "feedback.jsonl";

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

LocalServices::WrittenFiles LocalServices::FilesWritten(const LocalOptions& options)
{
    const std::filesystem::path profile = GetProfileFolder(options.DataFolder, options.Profile);
    const std::vector<std::filesystem::path> events = EventLog::FilesOf(profile / EventsFile);
    WrittenFiles files{.InPlace = Server::Database::FilesOf(options.DataFolder / BackendFile),
                       .Replaced = {DeviceIdFile(profile), profile / PurchasesFile, profile / OfferWallFile}};
    files.InPlace.insert(files.InPlace.end(), {events.front(), profile / FeedbackFile});
    files.Replaced.push_back(events.back());
    return files;
}

void LocalServices::RequireAUsableBackend(const LocalOptions& options)
{
    try {
        // A file that another game or program holds is no damage: the start waits for nothing here, so that the window
        // comes at once, and the requests wait for it as ever.
        const Server::Database opened(options.DataFolder / BackendFile, [](int) { return false; });
    } catch (const Server::UnusableDatabase&) {
        throw;
    } catch (const Server::DatabaseError&) {
        // What may pass is left to the requests, which wait for it and say what they could not do.
    }
}

LocalServices::LocalServices(const LocalOptions& options)
    : ProfileFolder(GetProfileFolder(options.DataFolder, options.Profile)),
      Settings(ReadSettings(options.ContentFolder, ProfileFolder)),
      Device(ReadDeviceInfo(ProfileFolder)),
      Events(ProfileFolder / EventsFile),
      Backend(options.DataFolder / BackendFile, options.ContentFolder, Settings.Backend, TimingOf(options)),
      Games(Settings.Games),
      Store(ProfileFolder / PurchasesFile, options.ContentFolder, Settings.Store),
      Adverts(Settings.Adverts),
      OfferWall(ProfileFolder / OfferWallFile, Settings.WallOffers),
      Analytics(Events),
      Attribution(Events),
      CrashReports(Events),
      Support(Settings.Faq),
      Notifications(options.IsScripted ? nullptr : MakeDesktopNotifier()),
      Feedback(ProfileFolder / FeedbackFile, TimingOf(options))
{
    if (options.IsScripted) {
        Device.SystemLanguage = options.ScriptedLanguage;
    }
}

} // namespace Qel::Services

// The local implementation of every service. The app starts them and draws their sheets, and tests steer them; the
// game itself sees only the interfaces, through Services::Get.
#pragma once

#include "services/backend/local_backend.h"
#include "services/local/event_log.h"
#include "services/local/local_adverts.h"
#include "services/local/local_device.h"
#include "services/local/local_feedback.h"
#include "services/local/local_games_service.h"
#include "services/local/local_notifications.h"
#include "services/local/local_offer_wall.h"
#include "services/local/local_reporting.h"
#include "services/local/local_store.h"
#include "services/local/local_support.h"

namespace Qel::Services {

struct LocalOptions {
    std::filesystem::path DataFolder;
    std::filesystem::path ContentFolder;
    std::string Profile = DefaultProfile;
    /// For tests and scripted play: replies come exactly on the next frame, the device speaks ScriptedLanguage, and
    /// nothing is shown on the desktop.
    bool IsScripted = false;
    std::string ScriptedLanguage = "en";
};

class LocalServices {
public:
    /// Provides the singletons behind Instance and Services::Get. Call it before the game's own are made: they are then
    /// torn down first, and what they send on the way out is still carried out. Throws, with a line fit to show, for a
    /// bad profile name, unreadable settings or an unwritable data folder.
    static LocalServices& Start(const LocalOptions& options);
    static LocalServices& Instance();
    /// Every file that the services write, in the data folder and the profile's, whether it is there yet or not, by how
    /// it is written.
    struct WrittenFiles {
        /// Opened and written where they stand: the backend's database and the logs.
        std::vector<std::filesystem::path> InPlace;
        /// Replaced whole by a draft beside them (Files::WriteAtomically, or the logs' rename to their older file).
        std::vector<std::filesystem::path> Replaced;
    };
    static WrittenFiles FilesWritten(const LocalOptions& options);
    /// Opens the backend's database, making it if there is none, and throws Server::UnusableDatabase when the file
    /// itself cannot be used, which no request and no Retry could mend. A file that another game or program holds is
    /// not waited for: it is left to the requests, which wait for it.
    static void RequireAUsableBackend(const LocalOptions& options);

    explicit LocalServices(const LocalOptions& options);

    const std::filesystem::path ProfileFolder;
    const LocalSettings Settings;
    DeviceInfo Device;
    EventLog Events;

    LocalBackend Backend;
    LocalGamesService Games;
    LocalStore Store;
    LocalAdverts Adverts;
    LocalOfferWall OfferWall;
    LocalAnalytics Analytics;
    LocalAttribution Attribution;
    LocalCrashReports CrashReports;
    LocalSupport Support;
    LocalNotifications Notifications;
    LocalFeedback Feedback;
};

} // namespace Qel::Services

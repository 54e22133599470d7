#include "drive/driver.h"

#include "engine/assets/content.h"
#include "engine/platform/application.h"
#include "engine/render/display.h"
#include "foundation/clock.h"
#include "services/backend/accounts.h"
#include "services/backend/player_data.h"
#include "services/backend/title_content.h"
#include "services/local/local_services.h"

#include <fmt/format.h>

namespace Qel::Drive {
namespace {

using namespace Services;

/// Enough for the game to ask for the time, hear the answer and show what follows from it.
constexpr int FramesToCatchUp = 4;

/// Works on this device's account at once, past the game's connection and whatever faults that was given.
void WithAccount(const Options& launch, const std::function<void(Server::Request&)>& work, bool keepChanges)
{
    const LocalServices& services = LocalServices::Instance();
    Server::Database database(launch.DataDir / LocalServices::DatabaseName);
    Server::TitleContent content(Content::GetRoot());
    Server::Request request{database, content, services.Settings.Backend, Clock::UtcNow(), {}};
    Server::Database::Transaction transaction(database);
    Server::Accounts::Login(request, Server::Accounts::LoginKind::Device, services.Device.UniqueIdentifier);
    work(request);
    if (keepChanges) {
        transaction.Commit();
    }
}

UserData ReadRecords(const Options& launch)
{
    UserData records;
    WithAccount(launch, [&](Server::Request& r) { records = Server::PlayerData::Get(r, r.Caller(), {}); }, false);
    return records;
}

std::filesystem::path LocateSave(std::string_view save)
{
    if (save.ends_with(".json")) {
        return save;
    }
    return Content::GetRoot().parent_path() / "tests" / "saves" / fmt::format("{}.json", save);
}

} // namespace

Driver::Driver()
{
    Launch.DataDir = Scratch.GetPath();
    Launch.Seed = 1;
    Launch.IsScripted = true;
}

Driver::~Driver() = default;

void Driver::Start()
{
    Open();
    Boot();
}

void Driver::StartFrom(std::string_view save)
{
    const Json contents = Json::Parse(Files::Read(LocateSave(save)));
    UserData records;
    for (const auto& [key, text] : contents.At("Records").Members()) {
        records.Set(key, text.AsString());
    }
    Quit();
    Clock::SetStopped(DateTime::Parse(contents.At("Time").AsString()));
    Files::WriteAtomically(Launch.GetPreferencesFile(), contents.At("Preferences").Write());
    Open();
    WithAccount(Launch, [&](Server::Request& r) { Server::PlayerData::Update(r, records, UserDataPermission::Private); }, true);
    Boot();
}

void Driver::WriteSave(const std::filesystem::path& file)
{
    Skip({});
    Json records = Json::Object();
    for (const auto& [key, text] : ReadRecords(Launch)) {
        records.Set(key, text);
    }
    const Json preferences = Json::Parse(Files::ReadIfExists(Launch.GetPreferencesFile()).value_or("{}"));
    const Json save =
        Json::Object({{"Time", Clock::UtcNow().ToIsoString()}, {"Preferences", preferences}, {"Records", records}});
    Files::WriteAtomically(file, save.WriteIndented() + "\n");
}

void Driver::Open()
{
    Quit();
    Game = std::make_unique<App>(Launch);
    Display::Instance().SetSize(Launch.Size);
}

void Driver::Boot()
{
    if (BeforeFirstScene) {
        BeforeFirstScene();
    }
    Game->Start();
    Step();
}

void Driver::Quit()
{
    Game.reset();
}

void Driver::Restart(Downtime downtime)
{
    Quit();
    Clock::Advance(downtime.after);
    Start();
}

void Driver::Pause()
{
    Application::Instance().SetPaused(true);
}

void Driver::Resume()
{
    Application::Instance().SetPaused(false);
    Step(FramesToCatchUp);
}

void Driver::Skip(TimeSpan span)
{
    Pause();
    Clock::Advance(span);
    Resume();
}

LocalBackend& Driver::Backend()
{
    return LocalServices::Instance().Backend;
}

std::string Driver::Record(std::string_view key)
{
    Backend().FinishWork();
    const UserData records = ReadRecords(Launch);
    const std::string* text = records.Find(key);
    if (!text) {
        throw DriveError(fmt::format("The backend holds no record \"{}\"", key));
    }
    return *text;
}

void Driver::Fail(std::string_view call, int times)
{
    Backend().SetFault(call, {.Times = times});
}

void Driver::SendServerMail(const Json& content)
{
    Backend().PlaceServerMail("", content);
    Step();
}

} // namespace Qel::Drive

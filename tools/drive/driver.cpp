#include "drive/driver.h"

#include "drive/estate.h"
#include "engine/assets/content.h"
#include "engine/platform/application.h"
#include "engine/render/display.h"
#include "engine/scene/scenes.h"
#include "foundation/bus.h"
#include "foundation/clock.h"
#include "game/events/core_events.h"
#include "game/tutorial/tutorial_manager.h"
#include "services/local/local_services.h"

#include <fmt/format.h>

namespace Qel::Drive {
namespace {

using namespace Services;

/// Enough for the game to ask for the time, hear the answer and show what follows from it.
constexpr int FramesToCatchUp = 4;

std::filesystem::path LocateSave(std::string_view save)
{
    if (save.ends_with(".json")) {
        return save;
    }
    return Content::GetRoot().parent_path() / "tests" / "saves" / fmt::format("{}.json", save);
}

Json ReadSave(std::string_view save)
{
    return Json::Parse(Files::Read(LocateSave(save)));
}

void ApplyWithAncestors(const Json& estate)
{
    if (const Json* parent = estate.Find("Extends")) {
        ApplyWithAncestors(ReadSave(parent->AsString()));
    }
    ApplyEstate(estate);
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

void Driver::StartFrom(std::string_view save, std::string_view changes)
{
    const Json contents = ReadSave(save);
    if (contents.Contains("Records")) {
        StartFromRecords(contents);
        return;
    }

    // A new game is loaded, given the estate and closed before its base starts, so that the game proper finds a save.
    Open();
    Owner listener;
    bool isLoaded = false;
    Bus::Subscribe<Events::LoadingActionsComplete>(listener, [&isLoaded] { isLoaded = true; });
    Game->Start();
    WaitUntil([&isLoaded] { return isLoaded; }, "a new game");
    ApplyWithAncestors(contents);
    ApplyWithAncestors(Json::Parse(changes));
    Start();
    UntilBase();
}

void Driver::StartFromRecords(const Json& contents)
{
    Quit();
    Clock::SetStopped(DateTime::Parse(contents.At("Time").AsString()));
    Files::WriteAtomically(Launch.GetPreferencesFile(), contents.At("Preferences").Write());
    Open();
    Backend().ImportRecords(LocalServices::Instance().Device, contents.At("Records"));
    Boot();
}

void Driver::UntilBase()
{
    const Scenes& scenes = Scenes::Instance();
    WaitUntil([&] { return scenes.IsLoaded("BaseScene") && !scenes.IsLoaded("LoadingScene"); }, "the base");
    // The base is the player's once its intro has ended, which starts the tutorial. A new save's story is skipped as
    // a player in a hurry would: a journey about it waits for "IntroCinematic" instead.
    const auto& tutorial = Onboarding::TutorialManager::Instance();
    WaitUntil([&] { return tutorial.IsInitialized() || CanTap("IntroCinematic/SkipIntro"); }, "the base's intro");
    if (!tutorial.IsInitialized()) {
        Tap("IntroCinematic/SkipIntro");
    }
    WaitUntil([&] { return tutorial.IsInitialized(); }, "the end of the base's intro");
}

void Driver::SkipTutorial()
{
    Onboarding::TutorialManager::Instance().CheatSkipTutorial();
    Step();
}

void Driver::PutOffLoginReward()
{
    // The greeting opens a few frames after the base's intro.
    Wait(0.5f);
    for (const std::string_view popup : {"FirstWeekDailyRewardsPopup", "DailyRewardsPopup"}) {
        if (IsShown(popup)) {
            Tap(std::string(popup) + "/BackButton");
            UntilGone(popup);
        }
    }
}

void Driver::WriteSave(const std::filesystem::path& file)
{
    Skip({});
    const Json records = Backend().ExportRecords(LocalServices::Instance().Device);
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
    const Json records = Backend().ExportRecords(LocalServices::Instance().Device);
    for (const auto& [permission, group] : records.Members()) {
        if (const Json* text = group.Find(key)) {
            return text->AsString();
        }
    }
    throw DriveError(fmt::format("The backend holds no record \"{}\"", key));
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

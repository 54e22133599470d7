// Plays the real game: starts and restarts it in this process, moves time on, and reaches behind its backend.
#pragma once

#include "app/app.h"
#include "drive/player.h"
#include "foundation/files.h"
#include "foundation/json.h"

#include <functional>
#include <memory>

namespace Qel::Services {
class LocalBackend;
}

namespace Qel::Drive {

/// The same options and verbs always give the same game.
class Driver : public Player {
public:
    struct Downtime {
        TimeSpan after;
    };

    Driver();
    ~Driver();

    /// How the game is started next: on a temporary backend, seed 1 and a 1280 x 720 display unless changed.
    Options Launch;
    /// Runs at every start, when the services exist and the first scene does not yet.
    std::function<void()> BeforeFirstScene;

    /// Boots the game and runs a frame. It does not wait for loading to finish: verbs wait for their controls.
    void Start();
    /// `save` is a file, or a name in tests/saves. From an estate, with `changes` (a further estate, as JSON text) laid
    /// over it, this returns once the base shows. From what WriteSave wrote, it returns as Start does.
    void StartFrom(std::string_view save, std::string_view changes = "{}");
    /// Steps until the loading screen has gone and the base's intro is over. It skips a new save's opening story.
    void UntilBase();
    /// For a journey about something else that begins with a new save: the tutorial's chapters count as played, so
    /// that the guide does not hold the screen.
    void SkipTutorial();
    /// Once the tutorial is over, a later start greets the player with the day's login reward. This closes it
    /// unclaimed, as a player in a hurry would, for a journey about something else.
    void PutOffLoginReward();
    /// Closes the game as a player does.
    void Quit();
    void Restart(Downtime downtime = {});

    void Pause();
    void Resume();
    /// Pauses, lets the time pass without running its frames, and resumes: the game's own clock catches up as it does
    /// when a player comes back to it.
    void Skip(TimeSpan span);

    Services::LocalBackend& Backend();
    /// What the backend holds under that key for this device's account. Throws when there is nothing.
    std::string Record(std::string_view key);
    /// Has the game upload its progress, then writes a file for StartFrom.
    void WriteSave(const std::filesystem::path& file);
    /// `call` names a backend function or a cloud function; "*" is any. -1 times is always.
    void Fail(std::string_view call, int times = 1);
    void SendServerMail(const Json& content);

private:
    void StartFromRecords(const Json& contents);
    void Open();
    void Boot();

    Files::TemporaryFolder Scratch;
    std::unique_ptr<App> Game;
};

} // namespace Qel::Drive

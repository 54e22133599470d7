// qel-measure: plays the release build and measures how fast and how lean it is, each figure beside its target.
// bench/run builds it and runs it under a virtual display; docs/testing.md says what each figure means.
#include "drive/script.h"
#include "engine/assets/content.h"
#include "engine/platform/application.h"
#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/process_memory.h"
#include "foundation/processor_time.h"
#include "game_process.h"
#include "played_frames.h"
#include "report.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace Qel::Measure {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr double FirstFrameTarget = 0.5;
constexpr double BaseTarget = 2.5;
constexpr double OwnWorkTarget = 0.3;
constexpr double FrameOwnTargetMs = 2;
constexpr double OpeningFrameTargetMs = 33;
constexpr double IdleTargetPercent = 3;
constexpr double ResidentTargetMebibytes = 220;
/// Flat: what the allocator and the caches may still settle by, about 5% of the target.
constexpr double GrowthTargetMebibytes = 10;

/// A returning player was last here yesterday, so that the base has produced and the day's reward greets them.
constexpr double HoursAway = 30;
/// Lets the screen come to rest after its greeting before it counts as still.
constexpr double SettleSeconds = 3;
constexpr double MillisecondsPerSecond = 1000;

struct Settings {
    std::filesystem::path Program;
    std::filesystem::path Scenes;
    int Runs = 5;
    double IdleSeconds = 5;
    int PlayMinutes = 10;
    int Fights = 5;
    bool Full = false;
    std::vector<std::string> Parts{"start", "idle", "scenes", "play"};

    bool Wants(std::string_view part) const { return std::ranges::find(Parts, part) != Parts.end(); }
};

/// What a start-up milestone's line says of the processor time so far.
struct Milestone {
    double WallSeconds = 0;
    double MainThread = 0;
    double Driver = 0;
    double Process = 0;

    double Own() const { return MainThread - Driver; }
};

Milestone Await(GameProcess& game, const std::string& name)
{
    const auto [line, seconds] = game.AwaitLine(fmt::format("Start-up milestone {}:", name));
    Milestone milestone{seconds};
    const auto number = [&line](std::string_view after) {
        const std::size_t at = line.find(after);
        return at == std::string::npos ? 0.0 : std::stod(line.substr(at + after.size()));
    };
    milestone.MainThread = number("main thread ");
    milestone.Driver = number("in the driver ");
    milestone.Process = number("process ");
    return milestone;
}

GameProcess::Environment Offscreen()
{
    return {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};
}

/// A data folder of its own for each run, so that no run finds what another left.
using Scratch = Files::TemporaryFolder;

/// Plays the established estate in this process with the clock set some hours back, and quits, leaving its save in
/// `folder` for the real game to find.
void MakeReturningPlayer(const std::filesystem::path& folder)
{
    Drive::Driver driver;
    driver.Launch.DataDir = folder;
    Clock::UseSystemTime();
    Clock::SetStopped(Clock::UtcNow().AddHours(-HoursAway));
    driver.StartFrom("established");
    driver.PutOffLoginReward();
    driver.Wait(2);
    driver.Quit();
}

std::string Spread(const std::vector<double>& values, double scale, std::string_view unit)
{
    const auto [least, most] = std::ranges::minmax(values);
    return fmt::format("median of {}, {:.0f} to {:.0f} {}", values.size(), least * scale, most * scale, unit);
}

void MeasureStart(const Settings& settings, const std::filesystem::path& returning, std::vector<Figure>& figures)
{
    std::vector<double> firstFrames;
    std::vector<double> bases;
    std::vector<double> owns;
    std::vector<double> drivers;
    std::vector<double> others;
    std::vector<double> ready;
    // One run more than asked for, the first, fills the disk cache and is not counted.
    for (int run = 0; run <= settings.Runs; ++run) {
        {
            const Scratch fresh;
            GameProcess game(settings.Program, fresh.GetPath(), Offscreen());
            const Milestone first = Await(game, "first frame");
            game.Quit();
            if (run > 0) {
                firstFrames.push_back(first.WallSeconds);
            }
        }
        const Scratch copy;
        std::filesystem::copy(returning, copy.GetPath(), std::filesystem::copy_options::recursive);
        GameProcess game(settings.Program, copy.GetPath(), Offscreen());
        const Milestone base = Await(game, "base");
        const Milestone flightOver = Await(game, "base ready");
        game.Quit();
        if (run > 0) {
            bases.push_back(base.WallSeconds);
            owns.push_back(base.Own());
            drivers.push_back(base.Driver);
            others.push_back(base.Process - base.MainThread);
            ready.push_back(flightOver.WallSeconds);
        }
    }
    constexpr double ms = MillisecondsPerSecond;
    figures.push_back(
        {"first frame, new player", Median(firstFrames), FirstFrameTarget, "s", Spread(firstFrames, ms, "ms")});
    figures.push_back({"returning player's base on screen", Median(bases), BaseTarget, "s", Spread(bases, ms, "ms")});
    figures.push_back({"  of it our own work", Median(owns), OwnWorkTarget, "s",
                       "main thread's processor time outside the graphics driver; " + Spread(owns, ms, "ms")});
    figures.push_back({"  main thread in the graphics driver", Median(drivers), std::nullopt, "s", ""});
    figures.push_back({"  other threads (art, backend, driver's)", Median(others), std::nullopt, "s",
                       "processor time, beside the main thread's"});
    figures.push_back(
        {"returning player's base, flight in over", Median(ready), std::nullopt, "s", Spread(ready, ms, "ms")});
}

/// A returning player's base, left alone until it has settled; then, under a desktop, minimised.
void MeasureIdle(const Settings& settings, const std::filesystem::path& returning, std::vector<Figure>& figures)
{
    {
        const Scratch copy;
        std::filesystem::copy(returning, copy.GetPath(), std::filesystem::copy_options::recursive);
        GameProcess game(settings.Program, copy.GetPath(), Offscreen());
        Await(game, "base ready");
        std::this_thread::sleep_for(Seconds(SettleSeconds));
        game.Drain();
        const double share = ShareOfCore(game, settings.IdleSeconds);
        const ProcessUse use = game.GetUse();
        game.Quit();
        // The day's reward glows, so the screen is drawn afresh each frame: the still screens are among the scenes.
        figures.push_back({"moving screen: the day's reward over the base", share * 100, std::nullopt, "%",
                           fmt::format("of a core, whole process, over {:.0f} s", settings.IdleSeconds)});
        figures.push_back({"resident at 1280x720, no GPU", use.ResidentMebibytes, ResidentTargetMebibytes, "MiB",
                           "the real process, at rest"});
        figures.push_back(
            {"  its peak, as the base takes over from loading", use.PeakResidentMebibytes, std::nullopt, "MiB", ""});
    }
    if (!std::getenv("DISPLAY")) {
        figures.push_back({"minimised", std::nullopt, IdleTargetPercent, "%", "needs a desktop: run it by bench/run"});
        return;
    }
    const Scratch copy;
    std::filesystem::copy(returning, copy.GetPath(), std::filesystem::copy_options::recursive);
    GameProcess game(settings.Program, copy.GetPath(), {{"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    Await(game, "base ready");
    std::this_thread::sleep_for(Seconds(SettleSeconds));
    game.Drain();
    const double shown = ShareOfCore(game, settings.IdleSeconds);
    // Unmapped is what a desktop makes of a minimised window, and SDL tells the game so.
    const std::string command =
        fmt::format("xdotool search --sync --onlyvisible --pid {} --name '^Qel$' windowunmap >/dev/null", game.GetId());
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("the window could not be minimised");
    }
    std::this_thread::sleep_for(Seconds(1));
    game.Drain();
    const double minimised = ShareOfCore(game, settings.IdleSeconds);
    game.Quit();
    figures.push_back({"  the same in a window", shown * 100, std::nullopt, "%", "under X"});
    figures.push_back({"minimised", minimised * 100, IdleTargetPercent, "%",
                       fmt::format("of a core, whole process, over {:.0f} s", settings.IdleSeconds)});
}

double Mean(const std::vector<FrameTime>& frames, double FrameTime::* field)
{
    double sum = 0;
    for (const FrameTime& frame : frames) {
        sum += frame.*field;
    }
    return frames.empty() ? 0 : sum / static_cast<double>(frames.size());
}

double Longest(const std::vector<FrameTime>& frames, double FrameTime::* field)
{
    double longest = 0;
    for (const FrameTime& frame : frames) {
        longest = std::max(longest, frame.*field);
    }
    return longest;
}

/// Runs the scenes' script: "start ESTATE", "scene NAME" and "idle SECONDS [moving]" lines of its own, and the verbs of
/// qel-drive. Idle waits as "wait" does, and reads the processor time of the whole process meanwhile.
void MeasureScenes(const Settings& settings, std::vector<Figure>& figures)
{
    PlayedFrames game;
    std::ifstream script(settings.Scenes);
    if (!script) {
        throw std::runtime_error(fmt::format("{} cannot be read", settings.Scenes.string()));
    }
    std::ostringstream unused;
    std::string sceneName;
    std::vector<Figure> stills;
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            if (line.starts_with("start ")) {
                game.BeginScene({});
                game.StartFrom(line.substr(6));
            } else if (line.starts_with("scene ")) {
                sceneName = line.substr(6);
                game.BeginScene(sceneName);
            } else if (line.starts_with("idle ")) {
                // "idle 4 moving" is a screen on which something moves by design: shown, with no target.
                const bool isMoving = line.ends_with(" moving");
                const double seconds = std::stod(line.substr(5));
                const double processorBefore = ProcessorTime::OfProcess();
                const auto wallBefore = std::chrono::steady_clock::now();
                game.Wait(static_cast<float>(seconds));
                const double wall =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
                stills.push_back({fmt::format("{}: {}", isMoving ? "moving screen" : "still screen", sceneName),
                                  (ProcessorTime::OfProcess() - processorBefore) / wall * 100,
                                  isMoving ? std::nullopt : std::optional(IdleTargetPercent), "%",
                                  fmt::format("of a core, whole process, over {:.0f} s", seconds)});
            } else {
                Drive::RunLine(game, line, unused);
            }
        } catch (const std::exception& error) {
            throw std::runtime_error(
                fmt::format("{} line {}, {}: {}", settings.Scenes.filename().string(), number, line, error.what()));
        }
    }
    game.BeginScene({});

    constexpr double ms = MillisecondsPerSecond;
    for (const SceneFrames& scene : game.GetScenes()) {
        const std::vector<FrameTime>& steady = scene.Rest.empty() ? scene.Opening : scene.Rest;
        figures.push_back(
            {fmt::format("own work a frame: {}", scene.Name), Mean(steady, &FrameTime::OwnSeconds) * ms,
             FrameOwnTargetMs, "ms",
             fmt::format("mean of {} frames; longest {:.1f} ms, driver {:.1f} ms a frame", steady.size(),
                         Longest(steady, &FrameTime::OwnSeconds) * ms, Mean(steady, &FrameTime::DriverSeconds) * ms)});
        figures.push_back(
            {fmt::format("longest frame opening: {}", scene.Name), Longest(scene.Opening, &FrameTime::WallSeconds) * ms,
             OpeningFrameTargetMs, "ms",
             fmt::format("wall clock, over its first {:.0f} s; own work at most {:.1f} ms",
                         PlayedFrames::OpeningSeconds, Longest(scene.Opening, &FrameTime::OwnSeconds) * ms)});
    }
    std::ranges::move(stills, std::back_inserter(figures));
}

/// Fights in the arena, whose camera closes in on a blow and out again: each step of it asks for new parts of the
/// layers of the backdrop, which go on the device in the frames that follow. The peak of the resident memory is read
/// within each frame, where putting a large picture on the device holds its pixels and two textures at once for a
/// moment; a reading once a frame would miss it.
void MeasureFights(const Settings& settings, std::vector<Figure>& figures)
{
    PlayedFrames game;
    game.StartFrom("established");
    game.ReadPeaksInFrames();
    // The arena lets a player fight again a minute or so after a fight, five times a day.
    constexpr double MinutesBetweenFights = 5;
    for (int fight = 1; fight <= settings.Fights; ++fight) {
        game.AttackInTheArena(fight);
        game.GoHome();
        game.Skip(TimeSpan::FromMinutes(MinutesBetweenFights));
    }
    const FramePeaks& peaks = game.GetPeaks();
    figures.push_back({fmt::format("resident in {} fights in the arena", settings.Fights), peaks.MostResident,
                       ResidentTargetMebibytes, "MiB",
                       fmt::format("peak within a frame, in process; {} frames", peaks.Frames)});
    figures.push_back({"  most a frame rose above its start and end", peaks.MostRise, std::nullopt, "MiB", ""});
    figures.push_back(
        {"  most large art on its way to the device", peaks.MostArtOnItsWay, std::nullopt, "MiB", "at a frame's end"});
}

/// An hour of play, faster than real time: each minute is some seconds of random moves with every frame drawn, and
/// the rest of it skipped as a player who puts the game down would. Resident memory is read once in each minute, at
/// the base with nothing open: a reading wherever the moves happened to stop would weigh a fight's backdrops or a
/// screen's art against the base, by far more than the game gains over the hour.
void MeasurePlay(const Settings& settings, std::vector<Figure>& figures)
{
    constexpr int MovesAMinute = 15;
    constexpr double PlayedSecondsAMinute = 10;
    /// Past the two seconds after which a large raster that is no longer drawn goes, and the allocator's next tidy.
    constexpr float RestSeconds = 3;
    constexpr int MostReturns = 3;
    /// A median of fewer readings than this would be one state of the base against another.
    constexpr std::size_t LeastReadings = 3;
    const auto started = std::chrono::steady_clock::now();
    PlayedFrames game;
    game.StartFrom("established");
    std::vector<double> resident;
    for (int minute = 0; minute < settings.PlayMinutes; ++minute) {
        if (Application::Instance().IsQuitRequested()) {
            game.Restart();
        }
        const long before = game.GetFrameCount();
        game.Monkey(MovesAMinute, minute + 1);
        // What the base opens by itself as it settles, such as a reward come due, is closed in turn, as a player would.
        for (int returns = 0; returns < MostReturns && (returns == 0 || !game.IsHome()); ++returns) {
            game.GoHome();
            game.Wait(RestSeconds);
        }
        resident.push_back(UseOf(getpid()).ResidentMebibytes);
        const double played = static_cast<double>(game.GetFrameCount() - before) * Drive::Stage::FrameSeconds;
        game.Skip(TimeSpan::FromSeconds(std::max(0.0, 60 - std::max(played, PlayedSecondsAMinute))));
    }
    // The first tenth fills what the game keeps once it has been seen (tables, fonts, the art of each screen) and is
    // left out; so a short spell compares its first readings after that with its last ones, a few of each.
    const std::size_t warmUp = std::max<std::size_t>(1, resident.size() / 10);
    const std::size_t window = std::max(LeastReadings, resident.size() / 10);
    if (resident.size() < warmUp + 2 * window) {
        throw std::runtime_error(fmt::format("{} minutes of play are too few to read a trend from: {} at least",
                                             resident.size(), warmUp + 2 * window));
    }
    const double early = Median({resident.begin() + warmUp, resident.begin() + warmUp + window});
    const double late = Median({resident.end() - window, resident.end()});
    const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60;
    figures.push_back({fmt::format("resident over {} minutes of play", settings.PlayMinutes),
                       UseOf(getpid()).PeakResidentMebibytes, ResidentTargetMebibytes, "MiB",
                       fmt::format("peak, in process; played in {:.1f} minutes", minutes)});
    figures.push_back({"  growth after the first tenth", late - early, GrowthTargetMebibytes, "MiB",
                       fmt::format("at the base at rest: median of the last {} minutes {:.0f} MiB less that of {} "
                                   "from minute {} {:.0f} MiB",
                                   window, late, window, warmUp + 1, early)});
}

} // namespace
} // namespace Qel::Measure

namespace Qel::Measure {
namespace {

std::string Write(const std::vector<Figure>& figures)
{
    std::string text;
    const auto number = [](const std::optional<double>& value) { return value ? fmt::format("{}", *value) : "-"; };
    // A line a figure and a tab between its fields: the text of an error, such as a screen described over many
    // lines, keeps to one.
    const auto field = [](std::string text) {
        std::ranges::replace_if(text, [](char c) { return c == '\n' || c == '\t'; }, ' ');
        return text;
    };
    for (const Figure& figure : figures) {
        text += fmt::format("{}\t{}\t{}\t{}\t{}\n", field(figure.Name), number(figure.Measured), number(figure.Target),
                            field(figure.Unit), field(figure.Note));
    }
    return text;
}

std::vector<Figure> Read(const std::string& text)
{
    std::vector<Figure> figures;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) {
            fields.push_back(cell);
        }
        fields.resize(5);
        const auto number = [](const std::string& cell) {
            return cell == "-" ? std::nullopt : std::optional(std::stod(cell));
        };
        figures.push_back({fields[0], number(fields[1]), number(fields[2]), fields[3], fields[4]});
    }
    return figures;
}

/// Counts what the game logs as errors, which no measured run may have.
class ErrorCount {
public:
    ErrorCount()
        : Sink([this](Log::Level level, std::string_view text) {
              if (level != Log::Level::Info) {
                  fmt::print(stderr, "{}: {}\n", level == Log::Level::Error ? "error" : "warning", text);
              }
              Count += level == Log::Level::Error;
          })
    {
    }

    void AddTo(std::vector<Figure>& figures, std::string_view part) const
    {
        figures.push_back({fmt::format("errors logged: {}", part), static_cast<double>(Count), 1, "", ""});
    }

private:
    Log::ScopedSink Sink;
    int Count = 0;
};

using Part = std::function<void(std::vector<Figure>&)>;

/// Runs the part in a process of its own, so that its memory is its own too, and returns its figures. A part that
/// fails gives a figure that misses.
std::vector<Figure> RunApart(std::string_view name, const Part& part)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("no pipe");
    }
    std::fflush(stdout);
    const int child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::vector<Figure> figures;
        try {
            const ErrorCount errors;
            part(figures);
            errors.AddTo(figures, name);
        } catch (const std::exception& error) {
            figures.push_back({fmt::format("{} could not be measured", name), std::nullopt, 0, "", error.what()});
        }
        const std::string text = Write(figures);
        [[maybe_unused]] const ssize_t written = write(pipeEnds[1], text.data(), text.size());
        close(pipeEnds[1]);
        // The game's singletons and the driver's threads end with the process.
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t read; (read = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(read));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<Figure> figures = Read(text);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        figures.push_back({fmt::format("{} ended badly", name), std::nullopt, 0, "", fmt::format("status {}", status)});
    }
    return figures;
}

int Run(int argc, char** argv)
{
    Settings settings;
    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    settings.Program = here / "qel";
    settings.Scenes = Content::GetRoot().parent_path() / "bench" / "scenes.txt";
    CLI::App parser("Measures the release build: start-up, frames, idle processor time and memory.");
    parser.add_option("--program", settings.Program, "The game to start")->check(CLI::ExistingFile);
    parser.add_option("--scenes", settings.Scenes, "The script of the scenes to time")->check(CLI::ExistingFile);
    parser.add_option("--runs", settings.Runs, "Starts of each kind to take the median of")->check(CLI::PositiveNumber);
    parser.add_option("--idle", settings.IdleSeconds, "Seconds over which idle processor time is read");
    parser.add_option("--minutes", settings.PlayMinutes, "Minutes of play for the memory's trend")
        ->check(CLI::PositiveNumber);
    parser.add_option("--fights", settings.Fights, "Fights in the arena for the peak within frames")
        ->check(CLI::PositiveNumber);
    parser.add_flag("--full", settings.Full, "An hour of play, and longer idle readings");
    const CLI::Option* parts =
        parser
            .add_option("--parts", settings.Parts,
                        "Some of: start idle scenes play fights (fights by default only with --full)")
            ->delimiter(',');
    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return parser.exit(error);
    }
    if (settings.Full) {
        constexpr int MinutesInAnHour = 60;
        constexpr double FullIdleSeconds = 30;
        settings.PlayMinutes = std::max(settings.PlayMinutes, MinutesInAnHour);
        settings.IdleSeconds = std::max(settings.IdleSeconds, FullIdleSeconds);
        // The peak within the frames of fights, which the hour's peak has come from.
        if (parts->count() == 0) {
            settings.Parts.emplace_back("fights");
        }
    }

    std::vector<Figure> figures;
    const auto add = [&figures](std::vector<Figure> more) { std::ranges::move(more, std::back_inserter(figures)); };
    if (settings.Wants("start") || settings.Wants("idle")) {
        const Scratch returning;
        add(RunApart("returning player's save",
                     [&](std::vector<Figure>&) { MakeReturningPlayer(returning.GetPath()); }));
        if (settings.Wants("start")) {
            add(RunApart("start-up",
                         [&](std::vector<Figure>& out) { MeasureStart(settings, returning.GetPath(), out); }));
        }
        if (settings.Wants("idle")) {
            add(RunApart("idle", [&](std::vector<Figure>& out) { MeasureIdle(settings, returning.GetPath(), out); }));
        }
    }
    if (settings.Wants("scenes")) {
        add(RunApart("scenes", [&](std::vector<Figure>& out) { MeasureScenes(settings, out); }));
    }
    if (settings.Wants("fights")) {
        add(RunApart("fights", [&](std::vector<Figure>& out) { MeasureFights(settings, out); }));
    }
    if (settings.Wants("play")) {
        add(RunApart("play", [&](std::vector<Figure>& out) { MeasurePlay(settings, out); }));
    }
    return PrintReport(figures) ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace
} // namespace Qel::Measure

int main(int argc, char** argv)
try {
    // As the game does, since the scenes and the spell of play run the game in this process.
    Qel::ProcessMemory::ReturnLargeBlocks();
    return Qel::Measure::Run(argc, argv);
} catch (const std::exception& error) {
    fmt::print(stderr, "qel-measure: {}\n", error.what());
    return EXIT_FAILURE;
}

/*
 * Runs the game as a child process and measures it through its log and the kernel's figures. The
 * constructor forks and joins the child's output to a pipe; ReadLine cuts that into lines for
 * AwaitLine, Drain and Quit. Memory and processor time are read from /proc, so this works on Linux
 * alone. Id above zero means a child still to be waited for, and each path that has reaped it sets
 * Id to -1, so that the destructor never signals a number the system may have given to another
 * process.
 */
#include "game_process.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace Qel::Measure {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double KibibytesPerMebibyte = 1024;
constexpr std::chrono::seconds QuitPatience{20};

double SecondsSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

/// The fields of /proc/ID/stat after the command's name, which may itself hold spaces.
std::vector<std::string> StatFields(int id)
{
    std::ifstream file(fmt::format("/proc/{}/stat", id));
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Searches from the end, because the name may itself hold a closing bracket. A process that is
    // gone gives an empty text and so ends in the throw below.
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) {
        throw std::runtime_error(fmt::format("process {} has gone", id));
    }
    // Skips the bracket and the space after it, so field 0 is the state, the third of the whole
    // line.
    std::istringstream rest(text.substr(end + 2));
    std::vector<std::string> fields;
    for (std::string field; rest >> field;) {
        fields.push_back(field);
    }
    return fields;
}

// Finds the line "key:" and reads its number: "VmRSS:  2048 kB" gives 2048, as stod skips the
// blanks and stops at the unit. The colon check keeps a key from matching a longer name. Gives 0
// when there is no such line.
double StatusKibibytes(int id, std::string_view key)
{
    std::ifstream file(fmt::format("/proc/{}/status", id));
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':') {
            return std::stod(line.substr(key.size() + 1));
        }
    }
    return 0;
}

} // namespace

GameProcess::GameProcess(const std::filesystem::path& program, const std::filesystem::path& dataDir,
                         const Environment& environment)
{
    int pipeEnds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the game; the copies made by dup2 lack
    // that flag and stay open as its output.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for the game's log");
    }
    const std::string programText = program.string();
    const std::string dataText = dataDir.string();
    // Taken before the fork, so the times reported include starting the process.
    Started = SteadyClock::now();
    Id = fork();
    if (Id == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        setenv("QEL_TRACE_START", "1", 1);
        // Set after the trace variable and with overwriting on, so an entry of the same name wins,
        // and the later of two duplicates.
        for (const auto& [name, value] : environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        execl(programText.c_str(), programText.c_str(), "--data-dir", dataText.c_str(), "--size", "1280x720",
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and buffers inherited from
        // the parent; the parent then notices the closed pipe in ReadLine.
        _exit(127);
    }
    // While the parent held a writing end, the pipe would never report its end when the game
    // quits.
    close(pipeEnds[1]);
    Output = pipeEnds[0];
    if (Id < 0) {
        // Closed by hand, as the destructor does not run when a constructor throws.
        close(Output);
        throw std::runtime_error("the game cannot be started");
    }
}

// Kills without asking if Quit was not called or gave up waiting, then reaps the child so that no
// zombie remains.
GameProcess::~GameProcess()
{
    if (Id > 0) {
        kill(Id, SIGKILL);
        waitpid(Id, nullptr, 0);
    }
    if (Output >= 0) {
        close(Output);
    }
}

// Returns the next whole line without its line break, or nothing once the deadline has passed.
// What follows the last line break stays in Unread for the next call. The end of the log throws,
// unless the game has been asked to quit.
std::optional<std::string> GameProcess::ReadLine(SteadyClock::time_point deadline)
{
    while (true) {
        if (const std::size_t end = Unread.find('\n'); end != std::string::npos) {
            std::string line = Unread.substr(0, end);
            Unread.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        pollfd waiting{Output, POLLIN, 0};
        // The wait is cut off at 0, since a negative one would make poll wait forever. A result of
        // 0 or less with time left, as after a signal, just tries again.
        if (poll(&waiting, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) {
            if (left.count() <= 0) {
                return std::nullopt;
            }
            continue;
        }
        char buffer[4096];
        const ssize_t read = ::read(Output, buffer, sizeof buffer);
        if (read <= 0) {
            // A game that quits closes its log a moment before it can be waited for.
            if (Quitting) {
                return std::nullopt;
            }
            throw std::runtime_error(fmt::format("the game ended early; its last words: {}", Unread));
        }
        Unread.append(buffer, static_cast<std::size_t>(read));
    }
}

std::pair<std::string, double> GameProcess::AwaitLine(const std::string& text, double patience)
{
    const auto deadline =
        SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(patience));
    while (const std::optional<std::string> line = ReadLine(deadline)) {
        // The moment the line is read here, which is later than its logging if the caller was busy
        // elsewhere.
        const double seconds = SecondsSince(Started);
        // Checked before the match, so an awaited line that is itself an error still throws. Lines
        // passed over on the way are gone for later calls.
        if (line->starts_with("error") || line->find(": error") != std::string::npos) {
            throw std::runtime_error(fmt::format("the game logged an error: {}", *line));
        }
        if (line->find(text) != std::string::npos) {
            return {*line, seconds};
        }
    }
    throw std::runtime_error(fmt::format("the game never logged \"{}\" in {} s", text, patience));
}

void GameProcess::Drain()
{
    // A deadline of now makes poll return at once, so this takes what is there without waiting.
    // Whole lines are dropped.
    while (ReadLine(SteadyClock::now())) {
    }
}

ProcessUse GameProcess::GetUse() const
{
    return UseOf(Id);
}

ProcessUse UseOf(int id)
{
    const std::vector<std::string> fields = StatFields(id);
    // utime and stime are the 14th and 15th fields of the line, the 12th and 13th after the name.
    constexpr std::size_t UserTime = 11;
    constexpr std::size_t SystemTime = 12;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    // With 100 ticks a second, 150 in user and 50 in system time make 2 seconds.
    return {(std::stod(fields.at(UserTime)) + std::stod(fields.at(SystemTime))) / ticks,
            StatusKibibytes(id, "VmRSS") / KibibytesPerMebibyte, StatusKibibytes(id, "VmHWM") / KibibytesPerMebibyte};
}

void ResetPeakResident()
{
    // What the kernel offers for this: the peak, that is, set to the resident size.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The stream buffers the write, so a refusal by the kernel shows only after the flush.
    if (!clear.flush()) {
        throw std::runtime_error("the peak resident memory cannot be reset");
    }
}

void GameProcess::Quit()
{
    int status = 0;
    // Anything but 0 means the game has already ended, and is now reaped, or cannot be waited for.
    if (waitpid(Id, &status, WNOHANG) != 0) {
        Id = -1;
        throw std::runtime_error(fmt::format("the game ended before it was asked to quit; its last words: {}", Unread));
    }
    // Set before the signal, so that ReadLine takes the closing log as expected.
    Quitting = true;
    kill(Id, SIGTERM);
    const auto deadline = SteadyClock::now() + QuitPatience;
    while (true) {
        const int ended = waitpid(Id, &status, WNOHANG);
        if (ended < 0) {
            Id = -1;
            throw std::runtime_error("the game could not be waited for as it quit");
        }
        if (ended > 0) {
            break;
        }
        if (SteadyClock::now() > deadline) {
            // Id is kept here, so the destructor still kills and reaps the game.
            throw std::runtime_error("the game did not quit when asked");
        }
        // Emptied on each round, because a game blocked on a full pipe could not finish quitting.
        Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Id = -1;
    // Death by a signal counts as a bad end too, even by the SIGTERM sent above.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(fmt::format("the game quit badly (status {})", status));
    }
}

double ShareOfCore(const GameProcess& game, double seconds)
{
    const double before = game.GetUse().ProcessorSeconds;
    const auto start = SteadyClock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double after = game.GetUse().ProcessorSeconds;
    // Divides by the time that really passed, as a sleep may overrun. Half a second of processor
    // time over 2 seconds gives 0.25; several busy threads can exceed 1.
    return (after - before) / SecondsSince(start);
}

} // namespace Qel::Measure

// The real game in a process of its own, watched from outside as a player's desktop would see it.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Qel::Measure {

/// What the kernel says of a process: processor time of all its threads, and memory.
struct ProcessUse {
    double ProcessorSeconds = 0;
    double ResidentMebibytes = 0;
    double PeakResidentMebibytes = 0;
};

ProcessUse UseOf(int id);
/// Sets this process's peak resident memory back to what it holds now, so that the next reading of the peak is of
/// what came after.
void ResetPeakResident();

/// Starts the game at once, with the start-up trace on and its log read line by line. Quits it when destroyed.
class GameProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    GameProcess(const std::filesystem::path& program, const std::filesystem::path& dataDir,
                const Environment& environment);
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess();

    int GetId() const { return Id; }

    /// Reads the log until a line that holds `text`, and returns it with the seconds from the start to its arrival.
    /// Throws when the game ends first, logs an error, or `patience` passes.
    std::pair<std::string, double> AwaitLine(const std::string& text, double patience = 60);

    ProcessUse GetUse() const;
    /// Reads and keeps what the game has logged meanwhile, so that its pipe never fills.
    void Drain();

    /// Asks the game to quit as closing the window does, and waits for it. Throws if it does not end well.
    void Quit();

private:
    std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point deadline);

    int Id = -1;
    int Output = -1;
    std::string Unread;
    std::chrono::steady_clock::time_point Started;
    /// Asked to quit: the end of its log is then awaited, not a fault.
    bool Quitting = false;
};

/// The processor time of a process over `seconds`, as a share of one core.
double ShareOfCore(const GameProcess& game, double seconds);

} // namespace Qel::Measure

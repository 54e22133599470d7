#include "foundation/clock.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <time.h>
#include <unistd.h>

namespace Qel::Clock {
namespace {

struct Setting {
    std::optional<DateTime> StoppedAt;
    TimeSpan StoppedLocalOffset;
    /// Where the date has been moved from the stopped or the system's, by time passing and by hand.
    TimeSpan Advanced;
    /// Where the running time has been moved from the stopped or the system's: by time passing alone.
    TimeSpan Ran;
    /// Which of the boots that this process has made it is: a clock stopped or given back to the system is another
    /// device's, as far as the running time goes.
    int Boot = 0;
};

int NextBoot()
{
    static std::atomic<int> boots = 0;
    return ++boots;
}

struct SharedSetting {
    std::mutex Mutex;
    Setting Value;
};

SharedSetting& Shared()
{
    static SharedSetting shared;
    return shared;
}

Setting ReadSetting()
{
    const std::scoped_lock lock(Shared().Mutex);
    return Shared().Value;
}

void WriteSetting(const Setting& setting)
{
    const std::scoped_lock lock(Shared().Mutex);
    Shared().Value = setting;
}

/// The kernel's own count of the time since the device started, sleeps included, in hundredths of a second: a tool
/// that fakes the clocks for a program does so where the program asks for the time, and reaches no file.
std::optional<TimeSpan> KernelUptime()
{
    const int file = open("/proc/uptime", O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return std::nullopt;
    }
    std::array<char, 64> text{};
    const ssize_t length = read(file, text.data(), text.size());
    close(file);
    if (length <= 0) {
        return std::nullopt;
    }
    const char* const end = text.data() + length;
    long long seconds = 0;
    const auto [point, failed] = std::from_chars(text.data(), end, seconds);
    if (failed != std::errc() || point == end || *point != '.') {
        return std::nullopt;
    }
    long long hundredths = 0;
    const auto [after, fractionFailed] = std::from_chars(point + 1, std::min(point + 3, end), hundredths);
    if (fractionFailed != std::errc() || after != point + 3) {
        return std::nullopt;
    }
    return std::chrono::seconds(seconds) + std::chrono::milliseconds(hundredths * 10);
}

/// How long the device has run since it started, counting the time it slept: to the player a suspend with the game
/// open is time that passed. Read where no clock tool reaches it if the system gives that, else from the clock that
/// counts sleeps; a system without such a clock has a steady one, which on some systems stops in a sleep.
TimeSpan SystemRunning()
{
    if (const std::optional<TimeSpan> uptime = KernelUptime()) {
        return *uptime;
    }
#ifdef CLOCK_BOOTTIME
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    }
#endif
    return std::chrono::steady_clock::now().time_since_epoch();
}

/// A name of this start of the game's own, drawn once.
const std::string& ThisStart()
{
    static const std::string start = [] {
        std::random_device source;
        return fmt::format("{:08x}{:08x}", source(), source());
    }();
    return start;
}

/// The system's name for the run it is in, read once: it stays until the device starts anew. Empty where it names none.
const std::string& SystemBootId()
{
    static const std::string boot = [] {
        std::ifstream file("/proc/sys/kernel/random/boot_id");
        std::string id;
        std::getline(file, id);
        return id;
    }();
    return boot;
}

/// A stopped clock is a device of this process's own: another process that stops its clock counts its running time
/// from zero as well, so it is another device.
const std::string& StoppedDevice()
{
    static const std::string device = "stopped-" + ThisStart();
    return device;
}

TimeSpan SystemLocalOffset()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

} // namespace

std::string NameOfBoot(std::string systemId, TimeSpan running)
{
    return systemId.empty() || !CouldHaveRun(running) ? "start-" + ThisStart() : systemId;
}

bool CouldHaveRun(TimeSpan running)
{
    constexpr TimeSpan LongestRun = std::chrono::hours(24 * 365 * 20);
    return running >= TimeSpan::Zero() && running <= LongestRun;
}

DateTime UtcNow()
{
    const Setting setting = ReadSetting();
    const TimeSpan sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return setting.StoppedAt.value_or(TimeSpanExtensions::GetDateTimeFromUnixTimeSpan(sinceEpoch)) + setting.Advanced;
}

TimeSpan Running()
{
    const Setting setting = ReadSetting();
    const TimeSpan own = setting.StoppedAt ? TimeSpan::Zero() : SystemRunning();
    return own + setting.Ran;
}

std::string Boot()
{
    const Setting setting = ReadSetting();
    const std::string device = setting.StoppedAt ? StoppedDevice() : NameOfBoot(SystemBootId(), SystemRunning());
    return device + "#" + std::to_string(setting.Boot);
}

DateTime LocalNow()
{
    const Setting setting = ReadSetting();
    return UtcNow() + (setting.StoppedAt ? setting.StoppedLocalOffset : SystemLocalOffset());
}

void SetStopped(DateTime now, TimeSpan localOffset)
{
    WriteSetting({now, localOffset, {}, {}, NextBoot()});
}

void Advance(TimeSpan span)
{
    const std::scoped_lock lock(Shared().Mutex);
    Shared().Value.Advanced += span;
    if (span > TimeSpan::Zero()) {
        Shared().Value.Ran += span;
    }
}

void MoveByHand(TimeSpan span)
{
    const std::scoped_lock lock(Shared().Mutex);
    Shared().Value.Advanced += span;
}

void Reboot()
{
    const std::scoped_lock lock(Shared().Mutex);
    Setting& setting = Shared().Value;
    setting.Ran = -(setting.StoppedAt ? TimeSpan::Zero() : SystemRunning());
    setting.Boot = NextBoot();
}

void UseSystemTime()
{
    WriteSetting({.Boot = NextBoot()});
}

} // namespace Qel::Clock

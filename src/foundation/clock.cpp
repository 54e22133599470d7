#include "foundation/clock.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <mutex>
#include <random>
#include <time.h>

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

/// How long the device has run since it started, counting the time it slept: to the player a suspend with the game
/// open is time that passed. A system without such a clock has a steady one, which on some systems stops in a sleep.
TimeSpan SystemRunning()
{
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

/// The system's name for the run it is in, read once: it stays until the device starts anew.
const std::string& SystemBoot()
{
    static const std::string boot = [] {
        std::ifstream file("/proc/sys/kernel/random/boot_id");
        std::string id;
        std::getline(file, id);
        return NameOfBoot(id);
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

std::string NameOfBoot(std::string systemId)
{
    return systemId.empty() ? "start-" + ThisStart() : systemId;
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
    const std::string device = setting.StoppedAt ? StoppedDevice() : SystemBoot();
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

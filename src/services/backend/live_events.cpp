#include "services/backend/live_events.h"

#include "services/backend/leaderboards.h"
#include "services/backend/player_data.h"
#include "services/backend/title_content.h"

#include <fmt/format.h>

#include <iterator>
#include <optional>

namespace Qel::Services::Server::LiveEvents {
namespace {

constexpr std::string_view DungeonRun = "dungeon_run";
constexpr std::string_view ArenaSeason = "pvp";
constexpr std::string_view TimedEvent = "timed_event";

constexpr int TopRankCount = 50;
/// Seeds step through 1..SeedRange. Both are prime, so no seed repeats, and the game can add to one without overflow.
constexpr std::int64_t SeedRange = 999'999'937;
constexpr std::int64_t SeedStride = 1'000'003;

struct Period {
    int Seed = 0;
    DateTime Start;
    DateTime End;
};

/// Never negative, so that a schedule also reaches back before its first period.
std::int64_t Wrap(std::int64_t value, std::int64_t range)
{
    return (value % range + range) % range;
}

/// The start of the repetition of `length` that holds `now`.
DateTime StartOfCycle(DateTime first, TimeSpan length, DateTime now)
{
    if (length <= TimeSpan::Zero()) {
        throw std::runtime_error("it must last for some time");
    }
    return now - TimeSpan::FromTicks(Wrap((now - first).Ticks(), length.Ticks()));
}

Period RepeatPeriod(const Json& first, DateTime now)
{
    const DateTime firstStart = DateTime::Parse(first.At("StartTime").AsString());
    const TimeSpan length = DateTime::Parse(first.At("EndTime").AsString()) - firstStart;
    const DateTime start = StartOfCycle(firstStart, length, now);
    const std::int64_t index = Wrap((start - firstStart).Ticks() / length.Ticks(), SeedRange);
    const std::int64_t seed = 1 + Wrap(index * SeedStride + first.At("Seed").AsInt() - 1, SeedRange);
    return {static_cast<int>(seed), start, start + length};
}

/// The events in the rotation take turns from the first one's start. Null when there are none.
Json RotateTimedEvents(const Json& schedule, DateTime now)
{
    const auto lengthOf = [](const Json& event) { return TimeSpan::FromDays(event.At("Duration").AsInt()); };
    std::vector<Json> rotation;
    TimeSpan cycle;
    for (const Json& event : schedule.Items()) {
        if (event.Contains("IncludeInRotation") && event["IncludeInRotation"].AsBool()) {
            rotation.push_back(event);
            cycle += lengthOf(event);
        }
    }
    if (rotation.empty()) {
        return {};
    }
    DateTime start = StartOfCycle(DateTime::Parse(rotation.front().At("StartDate").AsString()), cycle, now);
    // Counted from the cycle's start rather than by adding to dates, which stop at the last one the clock can hold:
    // there every event would seem to have ended already.
    TimeSpan sinceStart = now - start;
    auto current = rotation.begin();
    while (std::next(current) != rotation.end() && sinceStart >= lengthOf(*current)) {
        sinceStart -= lengthOf(*current);
        start += lengthOf(*current++);
    }
    current->Set("StartDate", start.ToIsoString());
    return *current;
}

/// Of the schedule as it stands at `when`, by default now. Names the file in whatever goes wrong.
template <class Result>
Result FromSchedule(Request& request, std::string_view event, Result (*find)(const Json&, DateTime),
                    std::optional<DateTime> when = std::nullopt)
{
    const Json& schedule = request.Content.Schedule(event);
    try {
        return find(schedule, when.value_or(request.Now));
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("events/{}.json: {}", event, error.what()));
    }
}

/// The period that ends, when a later one has begun than the last one seen, which then becomes the last one seen. A
/// clock set back ends nothing.
std::optional<Period> EnterCurrentPeriod(Request& request, std::string_view event)
{
    if (request.Content.Schedule(event).IsNull()) {
        return std::nullopt;
    }
    const std::int64_t start = FromSchedule(request, event, RepeatPeriod).Start.Ticks();
    const auto last = request.Db.First("SELECT start FROM periods WHERE event = ?1", {event});
    if (last && last->Integer(0) >= start) {
        return std::nullopt;
    }
    request.Db.Execute("REPLACE INTO periods VALUES (?1, ?2)", {event, start});
    if (!last) {
        return std::nullopt;
    }
    return FromSchedule(request, event, RepeatPeriod, DateTime::FromTicks(last->Integer(0)));
}

void CloseArenaSeason(Request& request, const Period& season)
{
    PlayerData::ClearReadOnlyForAll(request, PlayerData::TopRankKey);
    for (const PlayerLeaderboardEntry& entry : Leaderboards::GetPage(request, Leaderboards::PvP, 0, TopRankCount)) {
        // On a short board even those who never fought stand near the top.
        if (entry.StatValue > 0) {
            PlayerData::SetReadOnly(request, entry.PlayFabId, PlayerData::TopRankKey, "1");
        }
    }
    // The score is kept with its season: the game pays from it the rank-ups that the player earned and had not
    // claimed when the season ended. Of one who scored nothing, the record of an earlier season stays, which their
    // game, if it has not seen that season end yet, still asks for.
    for (const auto& [player, score] : Leaderboards::Scored(request, Leaderboards::PvP)) {
        PlayerData::SetReadOnly(request, player, PlayerData::SeasonEndKey,
                                Json::Object({{"Seed", season.Seed}, {"Score", score}}).Write());
    }
    // The board is also where opponents come from, so its players stay on it.
    Leaderboards::Zero(request, Leaderboards::PvP);
}

std::string WritePeriod(Request& request, std::string_view event)
{
    const Period period = FromSchedule(request, event, RepeatPeriod);
    return Json::Object({{"Seed", period.Seed},
                         {"StartTime", period.Start.ToIsoString()},
                         {"EndTime", period.End.ToIsoString()}})
        .Write();
}

} // namespace

void CloseEndedPeriods(Request& request)
{
    if (EnterCurrentPeriod(request, DungeonRun)) {
        Leaderboards::Clear(request, Leaderboards::Dungeon);
    }
    if (const std::optional<Period> season = EnterCurrentPeriod(request, ArenaSeason)) {
        CloseArenaSeason(request, *season);
    }
}

Json GetCurrentEvents(Request& request, const Arguments&)
{
    const Json timed = FromSchedule(request, TimedEvent, RotateTimedEvents);
    Json events;
    events.Set(DungeonRun, WritePeriod(request, DungeonRun));
    events.Set(ArenaSeason, WritePeriod(request, ArenaSeason));
    events.Set(TimedEvent, timed.IsNull() ? "" : timed.Write());
    return events;
}

} // namespace Qel::Services::Server::LiveEvents

#include "services/backend/live_events.h"

#include "services/backend/leaderboards.h"
#include "services/backend/player_data.h"
#include "services/backend/title_content.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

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

/// Never negative, so that a schedule also reaches back before its first period. Sound for any positive range.
std::int64_t Wrap(std::int64_t value, std::int64_t range)
{
    const std::int64_t rest = value % range;
    return rest < 0 ? rest + range : rest;
}

/// The date that a member of the event gives.
DateTime DateOf(const Json& event, std::string_view member)
{
    const Json& date = event.At(member);
    return InEntry(member, [&] { return DateTime::Parse(date.AsString()); });
}

Period RepeatPeriod(const Json& first, DateTime now)
{
    const DateTime firstStart = DateOf(first, "StartTime");
    const TimeSpan length = DateOf(first, "EndTime") - firstStart;
    if (length <= TimeSpan::Zero()) {
        throw std::runtime_error("it must last for some time");
    }
    // Counted as spans from the first period rather than through dates, which stop at either end of what the clock
    // can hold: the period that began before the first date would take the number, and so the seed, of the next.
    const std::int64_t sinceFirst = (now - firstStart).Ticks();
    const std::int64_t sinceStart = Wrap(sinceFirst, length.Ticks());
    const std::int64_t index = Wrap((sinceFirst - sinceStart) / length.Ticks(), SeedRange);
    const Json& firstSeed = first.At("Seed");
    const std::int64_t seed =
        1 + Wrap(index * SeedStride + InEntry("Seed", [&] { return firstSeed.AsInt(); }) - 1, SeedRange);
    // Either end that lies beyond what the clock can hold is given as the date where it stops.
    return {static_cast<int>(seed), now - TimeSpan::FromTicks(sinceStart),
            now + TimeSpan::FromTicks(length.Ticks() - sinceStart)};
}

/// The most whole days between the first date that the clock can hold and the last.
std::int64_t DaysTheClockHolds()
{
    return (DateTime::MaxValue() - DateTime::MinValue()).Ticks() / TimeSpan::TicksPerDay;
}

/// How long an event lasts: whole days, and no more than the clock can hold, so that its ticks are exact.
TimeSpan LengthOf(const Json& event)
{
    const Json& duration = event.At("Duration");
    return InEntry("Duration", [&] {
        const int days = duration.AsInt();
        if (days < 1 || days > DaysTheClockHolds()) {
            throw std::runtime_error(
                fmt::format("an event lasts from 1 to {} days, not {}", DaysTheClockHolds(), days));
        }
        return TimeSpan::FromTicks(days * TimeSpan::TicksPerDay);
    });
}

/// The length of the event's turn; none when it takes no part in the rotation.
std::optional<TimeSpan> TurnOf(const Json& event)
{
    if (!event.Contains("IncludeInRotation") ||
        !InEntry("IncludeInRotation", [&] { return event["IncludeInRotation"].AsBool(); })) {
        return std::nullopt;
    }
    return LengthOf(event);
}

/// The events in the rotation take turns from the first one's start. Null when there are none. A fault of an event
/// names its place in the schedule.
Json RotateTimedEvents(const Json& schedule, DateTime now)
{
    std::vector<std::pair<Json, TimeSpan>> rotation;
    std::size_t firstIndex = 0;
    TimeSpan cycle;
    for (std::size_t index = 0; index < schedule.Items().size(); ++index) {
        const Json& event = schedule.Items()[index];
        if (const std::optional<TimeSpan> turn = InEntry(std::to_string(index), [&] { return TurnOf(event); })) {
            firstIndex = rotation.empty() ? index : firstIndex;
            rotation.emplace_back(event, *turn);
            // The turn and the sum before it are each no longer than the calendar, so the sum cannot overflow.
            cycle += *turn;
            if (cycle > DateTime::MaxValue() - DateTime::MinValue()) {
                throw std::runtime_error(
                    fmt::format("the events of the rotation last more than {} days together", DaysTheClockHolds()));
            }
        }
    }
    if (rotation.empty()) {
        return {};
    }
    // Counted as a span from the cycle's start rather than by adding to dates, which stop at either end of what the
    // clock can hold: there the turns would seem to have ended already, or not to have begun.
    const DateTime first =
        InEntry(std::to_string(firstIndex), [&] { return DateOf(rotation.front().first, "StartDate"); });
    const auto turnAt = [&](DateTime when) {
        TimeSpan sinceStart = TimeSpan::FromTicks(Wrap((when - first).Ticks(), cycle.Ticks()));
        auto turn = rotation.begin();
        while (std::next(turn) != rotation.end() && sinceStart >= turn->second) {
            sinceStart -= turn++->second;
        }
        return std::pair(turn, sinceStart);
    };
    // A date before the first that the clock can hold is given as that date, as a period's is, and a turn lasts whole
    // days from its start: so the turn that began before it runs from it for the whole days that cover what it has
    // left, the next one waiting until then. The game reckons the end from the start and the days, as the backend does.
    const DateTime min = DateTime::MinValue();
    if (const auto [straddling, sinceStart] = turnAt(min); sinceStart > TimeSpan::Zero()) {
        const TimeSpan left = straddling->second - sinceStart;
        const std::int64_t days = (left.Ticks() + TimeSpan::TicksPerDay - 1) / TimeSpan::TicksPerDay;
        if (now - min < TimeSpan::FromTicks(days * TimeSpan::TicksPerDay)) {
            Json event = straddling->first;
            event.Set("Duration", days);
            event.Set("StartDate", min.ToIsoString());
            return event;
        }
    }
    const auto [current, sinceStart] = turnAt(now);
    Json event = current->first;
    event.Set("StartDate", (now - sinceStart).ToIsoString());
    return event;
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

/// The seasons that a player's record holds, the oldest first, with the season that ends now last. Only this backend
/// writes the record; of an earlier form it reads what it can.
Json WithEndedSeason(const std::string& record, Json ended)
{
    Json seasons = Json::Array();
    try {
        const Json kept = record.empty() ? Json() : Json::Parse(record);
        if (kept.IsObject() && kept["Seed"].IsNumber()) {
            for (const Json& earlier : kept["Earlier"].Items()) {
                seasons.Append(earlier);
            }
            Json latest = Json::Object({{"Seed", kept["Seed"]}, {"Score", kept["Score"]}});
            if (!kept["Top"].IsNull()) {
                latest.Set("Top", kept["Top"]);
            }
            seasons.Append(std::move(latest));
        }
    } catch (const JsonError&) {
        // A record that cannot be read keeps nothing of the seasons before.
    }
    seasons.Append(std::move(ended));
    std::vector<Json>& items = seasons.Items();
    items.erase(items.begin(), items.end() - std::min<std::ptrdiff_t>(std::ssize(items), PlayerData::SeasonsEndedKept));
    return seasons;
}

void CloseArenaSeason(Request& request, const Period& season)
{
    PlayerData::ClearReadOnlyForAll(request, PlayerData::TopRankKey);
    const std::vector<std::pair<std::string, int>> standings = Leaderboards::Standings(request, Leaderboards::PvP);
    for (std::size_t place = 0; place < standings.size(); ++place) {
        const auto& [player, score] = standings[place];
        // On a short board even those who never fought stand near the top.
        const bool top = std::cmp_less(place, TopRankCount) && score > 0;
        if (top) {
            PlayerData::SetReadOnly(request, player, PlayerData::TopRankKey, "1");
        }
        // The score is kept with its season, and with the few seasons before it: a game pays from them the rank-ups
        // that the player earned and had not claimed, and the reward of each season's end, of each season that ended
        // while it was away, once. Those who scored nothing keep theirs too, so that a game knows which of the seasons
        // came after the one that it was set up for.
        const std::string kept = PlayerData::GetReadOnly(request, player, {std::string(PlayerData::SeasonEndKey)})
                                     .GetOr(PlayerData::SeasonEndKey);
        Json seasons = WithEndedSeason(kept, Json::Object({{"Seed", season.Seed}, {"Score", score}, {"Top", top}}));
        // The latest stands alone at the top, as an older game reads it.
        Json record = seasons.Items().back();
        seasons.Items().pop_back();
        record.Set("Earlier", std::move(seasons));
        PlayerData::SetReadOnly(request, player, PlayerData::SeasonEndKey, record.Write());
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

void ReadSchedule(std::string_view event, const Json& schedule, DateTime now)
{
    if (event == TimedEvent) {
        RotateTimedEvents(schedule, now);
    } else {
        RepeatPeriod(schedule, now);
    }
}

} // namespace Qel::Services::Server::LiveEvents

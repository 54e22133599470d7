#include "services/backend/arena_reports.h"

#include "foundation/json.h"
#include "services/backend_types.h"

#include <algorithm>

namespace Qel::Services::Server::Arena {

ReportsTaken ReportsTaken::Read(std::string_view record)
{
    ReportsTaken taken;
    if (record.empty()) {
        return taken;
    }
    const Json json = Json::Parse(record);
    // An older backend kept the latest ids alone.
    const Json& ids = json.IsArray() ? json : json["Ids"];
    for (const Json& id : ids.Items()) {
        taken.Ids.push_back(id.AsString());
    }
    if (json.IsArray()) {
        return taken;
    }
    for (const Json& line : json["Lines"].Items()) {
        Line& kept = taken.Lines.emplace_back(Line{.Id = line.At("Line").AsString()});
        for (const Json& run : line.At("Taken").Items()) {
            kept.Add(run.Items().at(0).AsInt(), run.Items().at(1).AsInt());
        }
        // A record of the previous backend has neither.
        if (const Json* keptFrom = line.Find("KeptFrom")) {
            kept.KeptFrom = keptFrom->AsInt();
        }
        if (const Json* draws = line.Find("Draws")) {
            for (const Json& draw : draws->Items()) {
                kept.Draws.emplace_back(draw.Items().at(0).AsInt(), draw.Items().at(1).AsString());
            }
        }
        if (const Json* again = line.Find("Again")) {
            kept.Again = again->AsInt64();
        }
    }
    return taken;
}

std::string ReportsTaken::Write() const
{
    Json lines = Json::Array();
    for (const Line& line : Lines) {
        Json runs = Json::Array();
        for (const auto& [first, last] : line.Taken) {
            runs.Append(Json::Array({first, last}));
        }
        Json kept = Json::Object({{"Line", line.Id}, {"Taken", std::move(runs)}});
        if (line.KeptFrom > 1) {
            kept.Set("KeptFrom", line.KeptFrom);
        }
        if (!line.Draws.empty()) {
            Json draws = Json::Array();
            for (const auto& [count, draw] : line.Draws) {
                draws.Append(Json::Array({count, draw}));
            }
            kept.Set("Draws", std::move(draws));
        }
        if (line.Again > 0) {
            kept.Set("Again", line.Again);
        }
        lines.Append(std::move(kept));
    }
    Json ids = Json::Array();
    for (const std::string& id : Ids) {
        ids.Append(id);
    }
    return Json::Object({{"Lines", std::move(lines)}, {"Ids", std::move(ids)}}).Write();
}

std::optional<bool> ReportsTaken::WasTaken(std::string_view id) const
{
    if (std::ranges::find(Ids, id) != Ids.end()) {
        return true;
    }
    const std::optional<ArenaMatchId> match = ArenaMatchId::Parse(id);
    if (!match) {
        return Ids.size() < IdsRemembered ? std::optional(false) : std::nullopt;
    }
    if (const Line* line = Find(match->Line)) {
        return line->WasTaken(*match);
    }
    return Lines.size() < LinesRemembered ? std::optional(false) : std::nullopt;
}

bool ReportsTaken::Take(std::string_view id, std::optional<int> keptFrom)
{
    if (id.empty()) {
        return true;
    }
    // What cannot be said counts as new. An honest player meets it with each save begun afresh once the lines
    // remembered are full: the new save's line is one that the backend never saw, and its fights must count. A report
    // sent again on a line pushed out is none of theirs, since a save begun afresh keeps none of the old save's
    // reports, and a line in play is pushed out only by sixteen others taken since. An older game's ids come only from
    // the reports that its save still kept, which go oldest first at this game's first start, and the older backend,
    // which remembered as many, counted those it did not know as new too.
    if (WasTaken(id).value_or(false)) {
        return false;
    }
    const std::optional<ArenaMatchId> match = ArenaMatchId::Parse(id);
    if (!match) {
        Ids.emplace_back(id);
        if (Ids.size() > IdsRemembered) {
            Ids.erase(Ids.begin(), Ids.end() - static_cast<std::ptrdiff_t>(IdsRemembered));
        }
        return true;
    }
    // The line goes last, as the latest used.
    Line line{.Id = match->Line};
    if (const auto known = std::ranges::find(Lines, match->Line, &Line::Id); known != Lines.end()) {
        line = std::move(*known);
        Lines.erase(known);
    }
    if (line.Has(match->Count)) {
        ++line.Again;
    }
    line.Add(match->Count, match->Count);
    if (keptFrom && *keptFrom > 1) {
        line.Add(1, *keptFrom - 1);
        line.KeptFrom = std::max(line.KeptFrom, *keptFrom);
    }
    if (!match->Draw.empty()) {
        line.AddDraw(match->Count, match->Draw);
    }
    Lines.push_back(std::move(line));
    if (Lines.size() > LinesRemembered) {
        Lines.erase(Lines.begin(), Lines.end() - static_cast<std::ptrdiff_t>(LinesRemembered));
    }
    return true;
}

long long ReportsTaken::Count() const
{
    long long count = static_cast<long long>(Ids.size());
    for (const Line& line : Lines) {
        count += line.Again;
        for (const auto& [first, last] : line.Taken) {
            count += static_cast<long long>(last) - first + 1;
        }
    }
    return count;
}

bool ReportsTaken::Line::Has(int count) const
{
    return std::ranges::any_of(Taken, [&](const auto& run) { return run.first <= count && count <= run.second; });
}

void ReportsTaken::Line::Add(int first, int last)
{
    if (first > last) {
        return;
    }
    // The runs that the new one meets or touches become one with it.
    auto from = std::ranges::find_if(Taken, [&](const auto& run) { return run.second >= first - 1LL; });
    auto to = from;
    while (to != Taken.end() && to->first <= last + 1LL) {
        first = std::min(first, to->first);
        last = std::max(last, to->second);
        ++to;
    }
    from = Taken.erase(from, to);
    Taken.insert(from, {first, last});
    if (Taken.size() > RunsRemembered) {
        Taken[0].second = Taken[1].second;
        Taken.erase(Taken.begin() + 1);
    }
}

bool ReportsTaken::Line::WasTaken(const ArenaMatchId& match) const
{
    if (!Has(match.Count)) {
        return false;
    }
    // The previous game's ids have no draw: the report taken for the count is this one.
    if (match.Draw.empty()) {
        return true;
    }
    bool another = false;
    for (const auto& [count, draw] : Draws) {
        if (count == match.Count) {
            if (draw == match.Draw) {
                return true;
            }
            another = true;
        }
    }
    if (another) {
        // A copy of the save gave the count again: this is a new fight.
        return false;
    }
    // The draws of this count are forgotten, as those of the counts taken first are. At or above the count from which
    // the save still kept reports, the report may be one that it kept all along, whose answer was lost; below it, the
    // save keeps none, and only a copy of it, counting on from where it stood long ago, makes a report there.
    return match.Count >= KeptFrom;
}

void ReportsTaken::Line::AddDraw(int count, std::string draw)
{
    Draws.emplace_back(count, std::move(draw));
    // The count taken first goes with all its draws, so that a count is known by all that took it or by none.
    while (Draws.size() > DrawsRemembered) {
        const int oldest = Draws.front().first;
        std::erase_if(Draws, [&](const auto& taken) { return taken.first == oldest; });
    }
}

ReportsTaken::Line* ReportsTaken::Find(std::string_view line)
{
    const auto found = std::ranges::find(Lines, line, &Line::Id);
    return found == Lines.end() ? nullptr : &*found;
}

const ReportsTaken::Line* ReportsTaken::Find(std::string_view line) const
{
    const auto found = std::ranges::find(Lines, line, &Line::Id);
    return found == Lines.end() ? nullptr : &*found;
}

} // namespace Qel::Services::Server::Arena

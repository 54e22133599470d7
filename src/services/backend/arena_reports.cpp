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
        Line& kept = taken.Lines.emplace_back(Line{.Id = line.At("Line").AsString(), .Taken = {}});
        for (const Json& run : line.At("Taken").Items()) {
            kept.Add(run.Items().at(0).AsInt(), run.Items().at(1).AsInt());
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
        lines.Append(Json::Object({{"Line", line.Id}, {"Taken", std::move(runs)}}));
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
        return line->Has(match->Count);
    }
    return Lines.size() < LinesRemembered ? std::optional(false) : std::nullopt;
}

bool ReportsTaken::Take(std::string_view id, std::optional<int> keptFrom)
{
    if (id.empty()) {
        return true;
    }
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
    Line line{.Id = match->Line, .Taken = {}};
    if (const auto known = std::ranges::find(Lines, match->Line, &Line::Id); known != Lines.end()) {
        line = std::move(*known);
        Lines.erase(known);
    }
    line.Add(match->Count, match->Count);
    if (keptFrom && *keptFrom > 1) {
        line.Add(1, *keptFrom - 1);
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

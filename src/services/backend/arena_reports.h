// What the backend remembers of the arena reports that it has carried out for a player, so that a report that a game
// sends again, because its answer was lost, counts once however long it waited.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Qel::Services {
struct ArenaMatchId;
}

namespace Qel::Services::Server::Arena {

/// The player's read-only record "PvPReportsTaken". Of each line of reports (Services::ArenaMatchId) it keeps the
/// counts taken as runs, so that it grows only with the counts not taken yet, which the game still keeps; a game also
/// says, with each report, from which count on it still keeps reports, and every count below that is settled. The
/// draws of the latest counts taken tell a report sent again from a new fight of a copy of the save that gives a count
/// again. An older game's ids, of any other form, are known among the latest that were taken, as before.
class ReportsTaken {
public:
    /// Lines of reports: one a save, and another each time the save starts again from nothing.
    static constexpr std::size_t LinesRemembered = 16;
    /// Runs of a line. A game leaves no more gaps between them than it keeps reports; beyond this, which only a game
    /// that is not ours reaches, the lowest gap is closed.
    static constexpr std::size_t RunsRemembered = 64;
    /// Draws of a line remembered, those of the counts taken last: a copy of the save, which counts on from where it
    /// stood, gives those counts again while the save itself plays on.
    static constexpr std::size_t DrawsRemembered = 32;
    /// Ids of other forms.
    static constexpr std::size_t IdsRemembered = 20;

    /// Of an empty text, of an older backend's record (a list of ids), or of this one's. Throws JsonError when it is
    /// none of them.
    static ReportsTaken Read(std::string_view record);
    std::string Write() const;

    /// Nothing when it cannot be said: an id of another form once the latest of those fill what is remembered, or a
    /// line that is not among those remembered while they are full.
    std::optional<bool> WasTaken(std::string_view id) const;
    /// Notes the report as taken, unless it was taken already; a report whose fate cannot be said counts (see there).
    /// An empty id is always new. `keptFrom` is the lowest count of the report's line that its game still kept as it
    /// made the report.
    bool Take(std::string_view id, std::optional<int> keptFrom = std::nullopt);
    /// How many reports it knows to have been taken, the settled counts below a game's kept ones among them.
    long long Count() const;

private:
    struct Line {
        std::string Id;
        /// Runs of counts taken, from the first to the last, in order and apart.
        std::vector<std::pair<int, int>> Taken;
        /// The highest count that a game said it still kept reports from: below it, only a copy of the save could
        /// make a report, and that report is a new fight.
        int KeptFrom = 1;
        /// Each count of the latest taken with the draws of its reports, in the order taken.
        std::vector<std::pair<int, std::string>> Draws;
        /// Reports taken for a count that another had taken before.
        long long Again = 0;

        bool Has(int count) const;
        void Add(int first, int last);
        bool WasTaken(const ArenaMatchId& match) const;
        void AddDraw(int count, std::string draw);
    };

    Line* Find(std::string_view line);
    const Line* Find(std::string_view line) const;

    /// The latest used last.
    std::vector<Line> Lines;
    /// The latest last.
    std::vector<std::string> Ids;
};

} // namespace Qel::Services::Server::Arena

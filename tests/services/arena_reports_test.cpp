#include "foundation/json.h"
#include "foundation/random.h"
#include "services/backend/arena_reports.h"
#include "services/backend_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace Qel::Services::Server::Arena {
namespace {

constexpr std::string_view LineA = "00000000000000aa";
constexpr std::string_view LineB = "00000000000000bb";

std::string Id(std::string_view line, int count, std::string_view draw = {})
{
    return ArenaMatchId{.Line = std::string(line), .Count = count, .Draw = std::string(draw)}.Write();
}

/// A draw of a report's own.
std::string Draw(int report)
{
    return fmt::format("{:016x}", report);
}

/// Written and read again, as each request does.
ReportsTaken Stored(const ReportsTaken& taken)
{
    return ReportsTaken::Read(taken.Write());
}

TEST(ArenaMatchIds, OnlyALineACountFromOneAndADrawAreOfTheForm)
{
    const auto parts = [](std::string_view id) {
        const std::optional<ArenaMatchId> match = ArenaMatchId::Parse(id);
        return match ? std::tuple{match->Line, match->Count, match->Draw} : std::tuple{std::string(), 0, std::string()};
    };
    EXPECT_EQ(parts("0123456789abcdef:42:00000000000000ff"),
              std::tuple("0123456789abcdef", 42, std::string("00000000000000ff")));
    EXPECT_EQ(parts("0123456789abcdef:42"), std::tuple("0123456789abcdef", 42, std::string())) << "the previous form";
    EXPECT_EQ(Id(LineA, 7, "00000000000000ff"), "00000000000000aa:7:00000000000000ff");
    for (const char* other : {"", "638123456789012345", "3-0123456789abcdef", "0123456789abcdef:0",
                              "0123456789abcdef:-1", "0123456789abcdef:007", "0123456789ABCDEF:1", "0123456789abcde:1",
                              "0123456789abcdef:", "0123456789abcdef:99999999999", "0123456789abcdef:1:2",
                              "0123456789abcdef:1:", "0123456789abcdef::00000000000000ff",
                              "0123456789abcdef:1:00000000000000FF", "0123456789abcdef:1:00000000000000ff:1"}) {
        EXPECT_EQ(ArenaMatchId::Parse(other), std::nullopt) << other;
    }
}

// Every report ever taken is known again, in whatever order a game's waiting reports came, while the record grows only
// with the counts still missing: a report that waits while a thousand later ones are taken leaves one gap.
TEST(ArenaReportsTaken, EveryReportEverTakenIsKnownAgainByARecordThatGrowsOnlyWithTheGaps)
{
    ReportsTaken taken;
    std::vector<int> counts;
    for (int count = 2; count <= 1000; ++count) {
        counts.push_back(count);
    }
    // In any order within each twenty, as many reports as a game keeps waiting.
    constexpr std::size_t Waiting = 20;
    Random random(3);
    for (std::size_t block = 0; block < counts.size(); block += Waiting) {
        const std::size_t size = std::min(Waiting, counts.size() - block);
        for (std::size_t index = size - 1; index > 0; --index) {
            std::swap(counts[block + index], counts[block + random.Index(index + 1)]);
        }
    }
    for (const int count : counts) {
        ASSERT_TRUE(taken.Take(Id(LineA, count)));
        taken = Stored(taken);
    }
    EXPECT_LT(taken.Write().size(), 100u) << taken.Write();
    EXPECT_EQ(taken.WasTaken(Id(LineA, 1)), false) << "the one still waiting";
    EXPECT_EQ(taken.WasTaken(Id(LineB, 5)), false) << "another line";
    for (const int count : {2, 3, 500, 1000}) {
        EXPECT_FALSE(taken.Take(Id(LineA, count))) << count;
    }
    EXPECT_TRUE(taken.Take(Id(LineA, 1)));
    EXPECT_FALSE(taken.Take(Id(LineA, 1)));
    EXPECT_EQ(taken.Count(), 1000);
    EXPECT_EQ(taken.Write(), R"({"Lines":[{"Line":"00000000000000aa","Taken":[[1,1000]]}],"Ids":[]})");
}

// A game says, with each report, from which count on it still keeps reports: the counts below are settled, refused or
// taken, and need no run of their own.
TEST(ArenaReportsTaken, TheCountsBelowTheOldestThatAGameStillKeepsAreSettled)
{
    ReportsTaken taken;
    taken.Take(Id(LineA, 2));
    taken.Take(Id(LineA, 4));
    taken.Take(Id(LineA, 6), 5);
    EXPECT_EQ(taken.WasTaken(Id(LineA, 3)), true);
    EXPECT_EQ(taken.WasTaken(Id(LineA, 5)), false);
    EXPECT_EQ(Stored(taken).Write(),
              R"({"Lines":[{"Line":"00000000000000aa","Taken":[[1,4],[6,6]],"KeptFrom":5}],"Ids":[]})");
}

// A copy of the save (a second device, or the save brought back from before its last report) gives counts again: each
// report's draw tells its fight from the other that took the count, and each of them sent again counts once.
TEST(ArenaReportsTaken, ADrawTellsAReportSentAgainFromANewFightThatGivesItsCountAgain)
{
    ReportsTaken taken;
    EXPECT_TRUE(taken.Take(Id(LineA, 1, Draw(1))));
    EXPECT_TRUE(taken.Take(Id(LineA, 2, Draw(2)), 2));
    EXPECT_TRUE(taken.Take(Id(LineA, 2, Draw(3)), 2)) << "the copy's fight";
    taken = Stored(taken);
    for (const std::string& again : {Id(LineA, 1, Draw(1)), Id(LineA, 2, Draw(2)), Id(LineA, 2, Draw(3))}) {
        EXPECT_EQ(taken.WasTaken(again), true) << again;
        EXPECT_FALSE(Stored(taken).Take(again)) << again;
    }
    EXPECT_EQ(taken.WasTaken(Id(LineA, 2, Draw(4))), false);
    EXPECT_EQ(taken.WasTaken(Id(LineA, 2)), true) << "the previous game's id knows no draw";
    EXPECT_EQ(Stored(taken).Count(), 3);

    // The previous backend's record, with neither draws nor counts kept from, reads as it did.
    ReportsTaken previous = ReportsTaken::Read(R"({"Lines":[{"Line":"00000000000000aa","Taken":[[1,3]]}],"Ids":[]})");
    EXPECT_EQ(previous.WasTaken(Id(LineA, 3)), true);
    EXPECT_EQ(previous.WasTaken(Id(LineA, 4)), false);
    EXPECT_TRUE(previous.Take(Id(LineA, 4, Draw(4)), 4));
    EXPECT_FALSE(Stored(previous).Take(Id(LineA, 4, Draw(4)), 4));
}

// The draws of the counts taken first go first. Of a count whose draws are forgotten, the count from which the save
// last said that it kept reports decides: at or above it, the report may be one that it kept all along while many later
// ones were taken, and it counts once; below it, the save kept nothing, and only a copy brought back from long ago
// makes a report there, a new fight.
TEST(ArenaReportsTaken, OfACountWhoseDrawsAreForgottenTheSavesOldestKeptReportDecides)
{
    ReportsTaken taken;
    constexpr int Kept = 5;
    constexpr int Later = 2 * static_cast<int>(ReportsTaken::DrawsRemembered);
    taken.Take(Id(LineA, Kept, Draw(Kept)), 1);
    for (int count = Kept + 1; count <= Kept + Later; ++count) {
        taken.Take(Id(LineA, count, Draw(count)), Kept);
    }
    taken = Stored(taken);
    EXPECT_FALSE(taken.Take(Id(LineA, Kept, Draw(Kept)), Kept)) << "the kept report, sent again at last";
    EXPECT_FALSE(taken.Take(Id(LineA, Kept + 1, Draw(Kept + 1)), Kept));
    EXPECT_TRUE(taken.Take(Id(LineA, Kept + Later, Draw(0)), Kept)) << "a remembered draw, another fight";

    // The save sees its kept report taken, and keeps none below its next.
    const int next = Kept + Later + 1;
    taken.Take(Id(LineA, next, Draw(next)), next);
    taken = Stored(taken);
    EXPECT_TRUE(taken.Take(Id(LineA, Kept, Draw(0)), Kept)) << "a copy from before it, counting on from 4";
    EXPECT_TRUE(taken.Take(Id(LineA, Kept + 1, Draw(0)), Kept));
    EXPECT_FALSE(taken.Take(Id(LineA, Kept + 1, Draw(0)), Kept)) << "its own report sent again";
    EXPECT_FALSE(taken.Take(Id(LineA, next, Draw(next)), next));

    const Json record = Json::Parse(taken.Write());
    EXPECT_LE(record["Lines"].Items().at(0)["Draws"].Items().size(), ReportsTaken::DrawsRemembered);
}

// An honest player who begins the game afresh many times gives each new save a line that the backend never saw, and
// once the lines remembered are full, it cannot say whether it did: each of those fights still counts, once.
TEST(ArenaReportsTaken, EveryFightOfEachSaveBegunAfreshCountsOnceHoweverManyCameBefore)
{
    ReportsTaken taken;
    for (int save = 0; save < 3 * static_cast<int>(ReportsTaken::LinesRemembered); ++save) {
        const std::string line = fmt::format("{:016x}", save);
        for (int count = 1; count <= 3; ++count) {
            ASSERT_TRUE(taken.Take(Id(line, count, Draw(count)), count)) << save << " " << count;
            taken = Stored(taken);
            EXPECT_FALSE(taken.Take(Id(line, count, Draw(count)), count)) << save << " " << count;
        }
    }
}

// What only a game that is not ours could send keeps the record within its bounds: lines beyond those remembered go,
// the oldest first, and runs beyond those remembered lose their lowest gap.
TEST(ArenaReportsTaken, ARecordStaysWithinItsBoundsWhateverItIsSent)
{
    ReportsTaken taken;
    for (int line = 0; line <= static_cast<int>(ReportsTaken::LinesRemembered); ++line) {
        taken.Take(fmt::format("{:016x}:1", line));
    }
    EXPECT_EQ(taken.WasTaken(fmt::format("{:016x}:1", 0)), std::nullopt) << "forgotten, and nothing can be said";
    EXPECT_EQ(taken.WasTaken(fmt::format("{:016x}:1", 1)), true);

    ReportsTaken gaps;
    for (int count = 1; count <= 2 * static_cast<int>(ReportsTaken::RunsRemembered) + 2; count += 2) {
        gaps.Take(Id(LineA, count));
    }
    EXPECT_EQ(gaps.WasTaken(Id(LineA, 2)), true) << "the lowest gap is closed";
    EXPECT_EQ(gaps.WasTaken(Id(LineA, 6)), false);
    EXPECT_THAT(gaps.Write(), testing::HasSubstr(R"("Taken":[[1,3],[5,5],)"));
}

// An older backend kept the latest ids taken, of any form; they are known again, and so are those that an older game
// still sends, among the latest of them.
TEST(ArenaReportsTaken, AnOlderBackendsListOfIdsIsKnownAgain)
{
    ReportsTaken taken = ReportsTaken::Read(R"(["638123456789012345","3-0123456789abcdef"])");
    EXPECT_EQ(taken.WasTaken("638123456789012345"), true);
    EXPECT_FALSE(taken.Take("3-0123456789abcdef"));
    EXPECT_TRUE(taken.Take("4-0123456789abcdef"));
    EXPECT_FALSE(Stored(taken).Take("4-0123456789abcdef"));
    EXPECT_EQ(ReportsTaken::Read("").Count(), 0);
    for (int id = 0; id < static_cast<int>(ReportsTaken::IdsRemembered); ++id) {
        taken.Take(std::to_string(id));
    }
    EXPECT_EQ(taken.WasTaken("4-0123456789abcdef"), std::nullopt);
    EXPECT_TRUE(taken.Take("")) << "a report without an id counts each time";
    EXPECT_TRUE(taken.Take(""));
}

} // namespace
} // namespace Qel::Services::Server::Arena

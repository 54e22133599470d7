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

std::string Id(std::string_view line, int count)
{
    return ArenaMatchId{.Line = std::string(line), .Count = count}.Write();
}

/// Written and read again, as each request does.
ReportsTaken Stored(const ReportsTaken& taken)
{
    return ReportsTaken::Read(taken.Write());
}

TEST(ArenaMatchIds, OnlyALineAndACountFromOneAreOfTheForm)
{
    EXPECT_THAT(ArenaMatchId::Parse("0123456789abcdef:42"),
                testing::Optional(testing::Field(&ArenaMatchId::Count, 42)));
    for (const char* other : {"", "638123456789012345", "3-0123456789abcdef", "0123456789abcdef:0",
                              "0123456789abcdef:-1", "0123456789abcdef:007", "0123456789ABCDEF:1", "0123456789abcde:1",
                              "0123456789abcdef:", "0123456789abcdef:99999999999", "0123456789abcdef:1:2"}) {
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
    EXPECT_EQ(Stored(taken).Write(), R"({"Lines":[{"Line":"00000000000000aa","Taken":[[1,4],[6,6]]}],"Ids":[]})");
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

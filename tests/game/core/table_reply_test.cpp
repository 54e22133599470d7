// A reply of the wrong shape is a failure to report, never an exception inside the reply handler.
#include "foundation/json.h"
#include "game/core/loading/table_reply.h"
#include "support/engine_test.h"
#include "support/expected_errors.h"

namespace Qel {
namespace {

using TableReplies = Testing::EngineTest;

TEST_F(TableReplies, AReplyOfTheWrongShapeFailsWithoutThrowing)
{
    const auto& parsers = GameData::Tables().GetEventParsers();
    const struct {
        const char* Reply;
        const char* Error;
    } cases[] = {
        {"null", "holds no tables"},
        {R"(["dungeon_run"])", "holds no tables"},
        {R"({"dungeon_run": 5, "pvp": {}})", "cannot be read"},
        {R"({"dungeon_run": "{broken"})", "\"dungeon_run\" cannot be read"},
    };
    for (const auto& [reply, error] : cases) {
        SCOPED_TRACE(reply);
        const Testing::ExpectedErrors expected(error);
        bool isWhole = true;
        EXPECT_NO_THROW(isWhole = Loading::ParseTables(Json::Parse(reply), parsers));
        EXPECT_FALSE(isWhole);
    }
    EXPECT_TRUE(Loading::ParseTables(Json::Parse(R"({"no_such_table": 5})"), parsers));
}

} // namespace
} // namespace Qel

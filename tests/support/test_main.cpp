// Runs the tests. Each starts with no singletons, and fails if it logs an error.
#include "foundation/log.h"
#include "foundation/singleton.h"

#include <gmock/gmock.h>

namespace {

class CleanSlate : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { Qel::TearDownSingletons(); }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new CleanSlate);
    const Qel::Log::ScopedSink failOnError([](Qel::Log::Level level, std::string_view text) {
        if (level == Qel::Log::Level::Error) {
            ADD_FAILURE() << "Logged error: " << text;
        }
    });
    return RUN_ALL_TESTS();
}

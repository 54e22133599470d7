#include "foundation/files.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Qel {
namespace {

TEST(Files, WritesReplaceWholeAndLeaveNoDraftBehind)
{
    const Files::TemporaryFolder folder;
    const std::filesystem::path file = folder.GetPath() / "deep" / "note.txt";
    EXPECT_FALSE(Files::ReadIfExists(file));
    EXPECT_THROW(Files::Read(file), std::system_error);

    Files::WriteAtomically(file, "a long first text");
    Files::WriteAtomically(file, "short");
    EXPECT_EQ(Files::Read(file), "short");

    EXPECT_THROW(Files::WriteAtomically(file.parent_path(), "over a folder"), std::system_error);
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(folder.GetPath()), {}), 2);
}

// The lock that keeps a second copy of the game off a profile: held against another process for as long as the holder
// lives, and given back by the system when the holder is killed, with nothing left to clean up.
TEST(Files, AnExclusiveLockHoldsAgainstAnotherProcessAndDiesWithItsHolder)
{
    const Files::TemporaryFolder folder;
    const std::filesystem::path file = folder.GetPath() / "playing.lock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const auto lock = Files::ExclusiveLock::TryTake(file);
        const char taken = lock ? 'y' : 'n';
        [[maybe_unused]] const auto written = write(ready[1], &taken, 1);
        pause();
        _exit(0);
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, 'y');
    EXPECT_FALSE(Files::ExclusiveLock::TryTake(file)) << "another process holds it";

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(Files::ExclusiveLock::TryTake(file)) << "a killed holder's lock is free";
}

} // namespace
} // namespace Qel

#include "foundation/files.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace Qel

// The fixture for tests that run objects, frames and input without booting the game.
#pragma once

#include "drive/player.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string_view>

namespace Qel::Testing {

/// Where a test's picture goes: pictures/NAME.png in the build folder.
std::filesystem::path PicturePath(std::string_view name);

class EngineTest : public testing::Test, public Drive::Player {
public:
    /// Writes the picture to PicturePath(name), and fails the test if it has faults.
    Bitmap Shot(std::string_view name);

protected:
    /// Destroys the scene while the fixture's own fields still exist.
    void TearDown() override;
};

} // namespace Qel::Testing

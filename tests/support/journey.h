// The fixture for tests that boot the real game and play it. docs/testing.md shows how.
#pragma once

#include "drive/driver.h"

#include <gmock/gmock.h>

#include <chrono>

namespace Qel::Testing {

class Journey : public testing::Test, public Drive::Driver {
public:
    /// Writes the picture to PicturePath(name), and fails the test if it has faults.
    Bitmap Shot(std::string_view name);

protected:
    /// A test that has failed leaves a picture and an outline of its last screen.
    void TearDown() override;
};

} // namespace Qel::Testing

namespace Qel {
using namespace std::chrono_literals;
using Testing::Journey;
} // namespace Qel

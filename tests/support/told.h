// Lets a test count what the log says.
#pragma once

#include "foundation/log.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Qel::Testing {

/// Counts what is said that holds the fragment, while it exists. An error still fails the test.
class Told {
public:
    explicit Told(std::string fragment)
        : Fragment(std::move(fragment)), Sink([this](Log::Level level, std::string_view said) {
              if (level == Log::Level::Error) {
                  ADD_FAILURE() << said;
              }
              Count += said.find(Fragment) != std::string_view::npos;
          })
    {
    }

    int Count = 0;

private:
    std::string Fragment;
    Log::ScopedSink Sink;
};

} // namespace Qel::Testing

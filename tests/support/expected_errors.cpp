/*
 * Collects logged errors through a sink, checks each for the fragment as it comes, and at
 * destruction fails the test if there were none.
 */
#include "support/expected_errors.h"

#include <gmock/gmock.h>

namespace Qel::Testing {

ExpectedErrors::ExpectedErrors(std::string fragment)
    : Fragment(std::move(fragment)), Sink([this](Log::Level level, std::string_view text) {
          if (level == Log::Level::Error) {
              EXPECT_THAT(Errors.emplace_back(text), testing::HasSubstr(Fragment));
          }
      })
{
}

ExpectedErrors::~ExpectedErrors()
{
    EXPECT_FALSE(Errors.empty()) << "No error was logged with: " << Fragment;
}

} // namespace Qel::Testing

// Lets a test provoke logged errors, which would otherwise fail it.
#pragma once

#include "foundation/log.h"

#include <string>
#include <vector>

namespace Qel::Testing {

/// While it exists, errors that contain `fragment` are allowed, and at least one must come. Others still fail the test.
class ExpectedErrors {
public:
    explicit ExpectedErrors(std::string fragment);
    ~ExpectedErrors();

    const std::vector<std::string>& Seen() const { return Errors; }

private:
    std::string Fragment;
    std::vector<std::string> Errors;
    Log::ScopedSink Sink;
};

} // namespace Qel::Testing

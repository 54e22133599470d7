// The values that an operator of the backend would set.
#pragma once

#include "foundation/json_fields.h"

#include <string>
#include <vector>

namespace Qel::Services {

/// No test runs while the id or the variants are empty.
struct ABTestSettings {
    std::string Id;
    std::vector<std::string> Variants;

    QEL_JSON(Id, Variants)
};

struct BackendSettings {
    int MaxFriends = 30;
    int DefenseLogLength = 20;
    /// How long a sign-in lasts without a call of its client.
    int SignInHours = 24;
    /// Whole words, in lower case, that no display name may hold.
    std::vector<std::string> BlockedWords;
    ABTestSettings ABTest;

    QEL_JSON(MaxFriends, DefenseLogLength, SignInHours, BlockedWords, ABTest)
    void CheckRanges() const;
};

} // namespace Qel::Services

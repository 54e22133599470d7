// Checks that a gift holds what the tables say a gift holds, so that players cannot send each other riches.
#pragma once

#include "foundation/json.h"

namespace Qel::Services::Server {

class TitleContent;

struct CheckedGift {
    /// The gift's "R" member, written afresh.
    Json Rewards;
    bool IsFree = false;
};

/// Refuses the request unless the gift holds exactly the free or the premium set.
CheckedGift CheckGift(TitleContent& content, const Json& gift);

} // namespace Qel::Services::Server

// Checks that a gift holds what the tables say a gift holds, so that players cannot send each other riches.
#pragma once

#include "foundation/json.h"

namespace Qel::Services::Server {

class TitleContent;

/// The gift's "R" member, written afresh. Refuses the request unless it is exactly the free or the premium set.
Json CheckedGiftRewards(TitleContent& content, const Json& gift);

} // namespace Qel::Services::Server

// The messages that table records publish.
#pragma once

#include <string>

namespace Qel::Events {

struct OnIAPPurchasedCountChanged {
    int Count = 0;
    std::string IAPId;
};

} // namespace Qel::Events

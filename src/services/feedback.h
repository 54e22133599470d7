// Where a player's written feedback goes.
#pragma once

#include "foundation/callback.h"

#include <string>

namespace Qel::Services {

class IFeedback {
public:
    virtual ~IFeedback() = default;

    /// Posts the text, URL-escaped, as a form body to an http(s) address; with no address it is kept on the device.
    /// It goes out whether or not anyone waits for it. `onError` gets the reason of a failure.
    virtual void Post(const std::string& address, const std::string& json, Callback<const std::string&> onError) = 0;
};

} // namespace Qel::Services

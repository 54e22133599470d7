#include "services/backend/backend_settings.h"

#include "foundation/json_convert.h"

namespace Qel::Services {

void BackendSettings::CheckRanges() const
{
    RequireAtLeast("MaxFriends", MaxFriends, 0);
    RequireAtLeast("DefenseLogLength", DefenseLogLength, 0);
    // A sign-in that lapses at once refuses every call, and the loading could only ask to try again, for ever.
    RequireAtLeast("SignInHours", SignInHours, 1);
}

} // namespace Qel::Services

// Why the backend refuses a friendship, and the texts that say so.
#pragma once

#include "foundation/enum_names.h"
#include "foundation/json_fields.h"

#include <string>

namespace Qel::Social {

QEL_ENUM(CustomErrorCodes, MaxFriendsAmountReached = 1, OtherPlayerHasMaxFriendsAmount);

struct FriendsAPIErrorLocalization {
    std::string ErrorHeaderKey;
    std::string ErrorDescKey;

    QEL_JSON(ErrorHeaderKey, ErrorDescKey)
};

} // namespace Qel::Social

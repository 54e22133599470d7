// Why the backend refuses a friendship, and the texts that say so.
#pragma once

#include "engine/assets/text_key.h"
#include "foundation/enum_names.h"
#include "foundation/json_fields.h"

#include <string>

namespace Qel::Social {

QEL_ENUM(CustomErrorCodes, MaxFriendsAmountReached = 1, OtherPlayerHasMaxFriendsAmount);

struct FriendsAPIErrorLocalization {
    TextKey ErrorHeaderKey;
    TextKey ErrorDescKey;

    QEL_JSON(ErrorHeaderKey, ErrorDescKey)
};

} // namespace Qel::Social

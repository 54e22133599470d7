// Where the speaker of a dialogue line stands. Automatic alternates by who speaks first.
#pragma once

#include "foundation/enum_names.h"

namespace Qel::GameData {

QEL_ENUM(DialogueSide, Automatic, Left, Right, Center);

} // namespace Qel::GameData

// A number of an ability, with the rule by which it grows with its hero's rank.
#pragma once

#include "foundation/enum_names.h"
#include "foundation/json_fields.h"

namespace Qel::Combat {

struct AbilityValue {
    /// X adds a fixed step per rank; Y and Z add a share of the value.
    QEL_NESTED_ENUM(SkillScale, None, X, Y, Z);

    float Value = 0;
    SkillScale Scale = SkillScale::None;
    QEL_JSON(Value, Scale)

    float GetValue(int rank) const;
};

} // namespace Qel::Combat

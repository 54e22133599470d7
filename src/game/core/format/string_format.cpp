#include "game/core/format/string_format.h"

#include "foundation/format.h"

namespace Qel::StringFormat {

std::string GetPercentNoSign(float value)
{
    return Format("{0:0}", value * 100);
}

} // namespace Qel::StringFormat

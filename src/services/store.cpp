#include "services/store.h"

#include "foundation/numbers.h"

namespace Qel::Services {

Price Price::Rounded() const
{
    // A midpoint divides to an exact half, so the division cannot tip it either way.
    constexpr std::int64_t MicrosPerCent = MicrosPerUnit / 100;
    return {RoundHalfEven(static_cast<double>(Micros) / MicrosPerCent) * MicrosPerCent};
}

} // namespace Qel::Services

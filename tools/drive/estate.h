// A player's progress written down by hand, from which a journey can start. docs/testing.md lists its members.
#pragma once

namespace Qel {
class Json;
}

namespace Qel::Drive {

/// Adds the estate to the save of a game that has loaded. The managers are not told: the game must be restarted.
/// Throws for a member, building, hero or item that does not exist.
void ApplyEstate(const Json& estate);

} // namespace Qel::Drive

// The tiles of what the running timed event pays out, for the screens that present the event.
#pragma once

#include "engine/scene/ref.h"

#include <vector>

namespace Qel::UI {

class ITooltipRoot;
class RewardItemUISmall;

/// One tile per reward line of the running event under root, which is shown only when there is a line. The tiles of
/// an earlier call are destroyed first; a pressed tile asks tooltips for its tooltip.
void SpawnEventRewards(SceneObject& root, ITooltipRoot& tooltips, std::vector<Ref<RewardItemUISmall>>& tiles);

} // namespace Qel::UI

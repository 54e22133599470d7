// The step actions that the tutorial asset names in a step's start and completion lists: they unlock features, top up
// resources, open screens, play a dialogue or pause the player's input at the right moment. No code calls them but
// the steps.
#pragma once

#include "game/tutorial/tutorial_data.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Qel::Onboarding {

/// What an action's one argument must be.
enum class StepActionArgument { None, Bool, Int, Float, String };

/// Runs the entries in order. One whose name is unknown is logged and passed over.
void RunStepActions(const std::vector<TutorialStepAction>& actions);

/// None when no action has that name; for the content check.
std::optional<StepActionArgument> GetStepActionArgument(std::string_view action);

} // namespace Qel::Onboarding

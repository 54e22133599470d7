// The dungeon run, the arena season and the timed event. What is current follows from the clock and the schedules in
// content/events alone, so nothing has to run while nobody plays.
#pragma once

#include "services/backend/request.h"

namespace Qel::Services::Server::LiveEvents {

/// Closes the dungeon run and the arena season if they have ended since the last request. Runs before every request,
/// so that no score lands on a board that is about to be reset.
void CloseEndedPeriods(Request& request);

Json GetCurrentEvents(Request& request, const Arguments& arguments);

/// Reads the schedule of `event` ("pvp", "dungeon_run" or "timed_event") as GetCurrentEvents will, at `now`, and
/// throws what it would, without the file's name.
void ReadSchedule(std::string_view event, const Json& schedule, DateTime now);

} // namespace Qel::Services::Server::LiveEvents

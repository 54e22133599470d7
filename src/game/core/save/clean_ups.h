// Makes the managers forget the running game, before start-up is run again.
#pragma once

namespace Qel::UserData {

/// For a reload and for a reset. It writes to the save store, which must not be uploaded until it is loaded again.
void CleanUpManagers();
/// What only a reset forgets, once the store has been emptied.
void CleanUpAfterReset();
/// Last of all: the clean-ups before it may still ask for the missions, and would bring their manager back.
void CleanUpMissions();

} // namespace Qel::UserData

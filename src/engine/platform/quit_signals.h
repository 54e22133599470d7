// SIGTERM and SIGINT, as a system that shuts down or a terminal's Ctrl+C sends them, taken as a request to quit.
#pragma once

namespace Qel::QuitSignals {

/// From now on SIGTERM and SIGINT no longer end the process at once: they are noted, and the program ends its loop as a
/// closed window does, so that the game's last upload goes out, as bounded as on any quit. For the programs that run
/// the game; a test process keeps the system's own handling. A read that blocks on the main thread ends on them.
void Install();

/// Whether either has come since Install.
bool HaveCome();

} // namespace Qel::QuitSignals

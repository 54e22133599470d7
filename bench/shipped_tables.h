// The game's own tables, read from content as the backend would serve them, for benchmarks.
#pragma once

namespace Qel::Bench {

void LoadShippedTables();

} // namespace Qel::Bench

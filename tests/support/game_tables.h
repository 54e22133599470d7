// Fills the game's tables without a backend. A test of rules should rather parse small tables of its own.
#pragma once

#include "foundation/ordered_map.h"

#include <string>

namespace Qel::Testing {

using TableTexts = OrderedMap<std::string, std::string>;

/// The JSON of every table in the content folder, by key.
TableTexts ReadGameTables();

/// Parses the texts in their order, as one reply.
void LoadGameTables(const TableTexts& texts = ReadGameTables());

} // namespace Qel::Testing

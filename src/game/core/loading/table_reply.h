// Hands the tables in a cloud function's reply to their parsers.
#pragma once

#include "game/gamedata/game_data_holder.h"

namespace Qel {
class Json;
}

namespace Qel::Loading {

/// In the reply's order; a key without a parser is passed over. A table that fails is logged and does not stop the
/// others. False when any failed, or when the reply is no map of texts.
bool ParseTables(const Json& reply, const GameData::GameDataHolder::Parsers& parsers);

} // namespace Qel::Loading

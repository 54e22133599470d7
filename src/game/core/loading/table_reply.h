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

/// The reply that brings the tables, read as ParseTables does, around BeginReply and FinishReply, but only as far as
/// it must: a table whose text is the one that its parser holds is kept, records and all. When a table that others
/// link to is new, every table is read again, since their records hold its records. A reply that brings nothing new
/// reads nothing. False when a table failed or the tables do not fit together.
bool ReadTableReply(const Json& reply, GameData::GameDataHolder& tables);

} // namespace Qel::Loading

// Each player's records, and the mail and gifts on their way into them.
#pragma once

#include "services/backend/request.h"

namespace Qel::Services::Server::PlayerData {

inline constexpr std::string_view ServerMailKey = "ServerMail";
/// The member that numbers each entry of the server's mail as it is delivered, by which a removal names it.
inline constexpr std::string_view EntryNumberKey = "N";
inline constexpr std::string_view GiftsKey = "Gifts";
inline constexpr std::string_view DefenseLogKey = "PvPDefenseLog";
inline constexpr std::string_view TopRankKey = "WasTopRank";
/// The player's arena score as the last season ended, and whether they were at the top of the board then, with the
/// seasons before it: {"Seed": the season's, "Score": n, "Top": bool, "Earlier": [{"Seed", "Score", "Top"}, ...]}, the
/// oldest first, SeasonsEndedKept in all.
inline constexpr std::string_view SeasonEndKey = "PvPSeasonEnded";
inline constexpr std::ptrdiff_t SeasonsEndedKept = 4;
/// The arena reports that the backend has carried out for the player (Arena::ReportsTaken).
inline constexpr std::string_view ArenaReportsKey = "PvPReportsTaken";
/// The ids of the gift sends that the backend has carried out for the player and that the player's games may still send
/// again, the latest last, each with the devices whose games keep it (TakeOnce).
inline constexpr std::string_view GiftSendsKey = "GiftSendsTaken";
/// When the player last sent each friend a gift of each kind, by the backend's clock: {friend: {"Free": ticks,
/// "Premium": ticks}}, of the last day only.
inline constexpr std::string_view GiftsSentKey = "GiftsSentLast";
/// The ids of the server mail removals that the backend has carried out for the player, the latest last, each with the
/// devices whose games keep it (TakeOnce). A game keeps one at a time; the bound is for games that do not say.
inline constexpr std::string_view MailRemovalsKey = "ServerMailRemovals";
inline constexpr std::size_t MailRemovalsRemembered = 200;
/// What was in records that deliveries go into when they held no list, and the server mail entries that the game could
/// not make into mail: {key: [text, ...]}, the latest last, as many of each as it remembers (SetAsideRemembered) and as
/// fit in one record (MaxValueBytes).
inline constexpr std::string_view SetAsideKey = "SetAsideRecords";
inline constexpr std::size_t SetAsideRemembered = 8;
/// The most that a record may hold.
inline constexpr std::size_t MaxValueBytes = std::size_t{8} << 20;
/// Far more than a game keeps in doubt; only a game that is not ours, or an older one that does not say what it keeps,
/// meets the bound.
inline constexpr std::size_t GiftSendsRemembered = 200;

/// No keys means all of them.
UserData Get(Request& request, const std::string& player, const std::vector<std::string>& keys);
void Update(Request& request, const UserData& data, UserDataPermission permission);

UserData GetReadOnly(Request& request, const std::string& player, const std::vector<std::string>& keys);
void SetReadOnly(Request& request, std::string_view player, std::string_view key, std::string_view value);
void ClearReadOnlyForAll(Request& request, std::string_view key);

inline constexpr std::size_t LatestTakenKept = 20;
/// The devices noted as keeping one id: more than a player plays one save on.
inline constexpr std::size_t DevicesKeepingRemembered = 8;
/// The most that a device's name may hold; the game's are 16 hex digits.
inline constexpr std::size_t MaxDeviceBytes = 64;

/// What a game says, with an act that it may send again, of what it may send again: the ids that it still keeps, and
/// the device that it runs on, empty for a game that does not name one.
struct KeptSends {
    std::vector<std::string> Ids;
    std::string Device;
};

/// What a call says that it keeps: the ids in its list `idsName` and its "device", or nothing when it has no such list.
/// A device's name longer than MaxDeviceBytes is refused.
std::optional<KeptSends> ReadKept(const Arguments& arguments, std::string_view idsName);

/// Notes an id as carried out in the caller's read-only record `key`, unless it was already there: a game whose answer
/// was lost on the way sends the same act again, and it must count once. An empty id is always new. `kept`, if the game
/// says it, is what the game still keeps to send again. Each id noted keeps the devices whose games said so when they
/// last sent, and stays while any of them does, so that one kept for however long is known however many acts are
/// carried out meanwhile, by this device or by another on the same save; the latest LatestTakenKept stay beside them.
/// Of a game that does not say, the latest stay. Either way, at most the latest `remembered`.
bool TakeOnce(Request& request, std::string_view key, const std::string& id, std::size_t remembered,
              const std::optional<KeptSends>& kept = std::nullopt);

/// Adds an item to the end of a record that holds a JSON array. The item waits outside the record until its owner next
/// reads that, so an upload of the list as it was cannot lose it; and it waits for the account's first upload, since
/// the game knows a new player by there being no records.
void Deliver(Request& request, std::string_view player, std::string_view key, const Json& item);

/// All of a player's records: {"Private": {key: text}, "Public": {...}, "ReadOnly": {...}}.
Json Export(Request& request, std::string_view player);
/// Puts such an object in place of all of a player's records.
void Import(Request& request, std::string_view player, const Json& records);

/// Removes the server mail entries that a game has taken into its box ("mailCount", and "taken": their numbers, an
/// empty text for one without), once for each "removalId", and writes the game's private "records" with it.
Json RemoveParsedMail(Request& request, const Arguments& arguments);

} // namespace Qel::Services::Server::PlayerData

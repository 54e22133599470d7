#include "services/backend/player_data.h"

#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "services/backend/accounts.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace Qel::Services::Server::PlayerData {
namespace {

constexpr std::string_view Private = "Private";
constexpr std::string_view Public = "Public";
constexpr std::string_view ReadOnly = "ReadOnly";
constexpr std::size_t MaxKeyBytes = 64;

/// A record that the backend keeps read-only stays its own, whatever its key: no private or public write, an upload's
/// or one of the records that a cloud call carries, takes it over. The request is refused whole.
void Write(Request& request, std::string_view player, std::string_view key, std::string_view access,
           std::string_view value)
{
    if (access != ReadOnly && request.Db.First("SELECT 1 FROM records WHERE player = ?1 AND key = ?2 AND access = ?3",
                                               {player, key, ReadOnly})) {
        throw Refusal(BackendErrorCode::NotAuthorized, fmt::format("The record \"{}\" is read-only", key));
    }
    request.Db.Execute("INSERT INTO records VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO UPDATE SET access = ?3, value = ?4",
                       {player, key, access, value});
}

bool IsWanted(const std::vector<std::string>& keys, std::string_view key)
{
    return keys.empty() || std::ranges::find(keys, key) != keys.end();
}

/// The wanted records that have either of the two kinds of access.
UserData Read(Request& request, std::string_view player, const std::vector<std::string>& keys, std::string_view access,
              std::string_view otherAccess = {})
{
    UserData data;
    for (const Row& row :
         request.Db.Query("SELECT key, value FROM records WHERE player = ?1 AND access IN (?2, ?3) ORDER BY rowid",
                          {player, access, otherAccess})) {
        if (IsWanted(keys, row.Text(0))) {
            data.Add(row.Text(0), row.Text(1));
        }
    }
    return data;
}

/// The caller's record as an array: empty when there is none, nothing when it holds something else.
std::optional<Json> ReadList(Request& request, std::string_view key)
{
    const auto row =
        request.Db.First("SELECT value FROM records WHERE player = ?1 AND key = ?2", {request.Caller(), key});
    try {
        Json list = row && !row->Text(0).empty() ? Json::Parse(row->Text(0)) : Json();
        if (list.IsNull()) {
            return Json::Array();
        }
        return list.IsArray() ? std::optional(std::move(list)) : std::nullopt;
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

/// Keeps a text that the caller's record `key` held, and that cannot go on in it, in SetAsideKey: the latest
/// SetAsideRemembered of each key.
void SetAside(Request& request, std::string_view key, const std::string& text)
{
    const std::string& player = request.Caller();
    Json setAside = Json::Object();
    try {
        setAside = Json::Parse(GetReadOnly(request, player, {std::string(SetAsideKey)}).GetOr(SetAsideKey, "{}"));
    } catch (const JsonError&) {
        // Only this backend writes it.
    }
    if (!setAside.IsObject()) {
        setAside = Json::Object();
    }
    Json texts = setAside[key].IsArray() ? setAside[key] : Json::Array();
    texts.Append(text);
    std::vector<Json>& kept = texts.Items();
    // As many as there is room for in one record, whatever their size, the latest whatever its own.
    setAside.Set(key, Json::Array());
    std::size_t bytes = setAside.Write().size();
    std::ptrdiff_t room = 0;
    for (auto each = kept.rbegin(); each != kept.rend() && std::cmp_less(room, SetAsideRemembered); ++each) {
        bytes += each->Write().size() + 1;
        if (room > 0 && bytes > MaxValueBytes) {
            break;
        }
        ++room;
    }
    kept.erase(kept.begin(), kept.end() - room);
    setAside.Set(key, std::move(texts));
    SetReadOnly(request, player, SetAsideKey, setAside.Write());
}

/// The caller's record as an array to deliver into. One that holds anything else, damaged or written so by hand, would
/// hold up every delivery to it for good: its text is set aside whole, and the list starts afresh.
Json ListToDeliverInto(Request& request, std::string_view key)
{
    if (std::optional<Json> list = ReadList(request, key)) {
        return std::move(*list);
    }
    const auto row =
        request.Db.First("SELECT value FROM records WHERE player = ?1 AND key = ?2", {request.Caller(), key});
    SetAside(request, key, row->Text(0));
    Log::Warning("The record \"{}\" of {} holds no list, and is set aside for the deliveries to it to go on: {}", key,
                 request.Caller(), row->Text(0));
    return Json::Array();
}

void TakeInDeliveries(Request& request, const std::vector<std::string>& keys)
{
    const std::string& player = request.Caller();
    if (!request.Db.First("SELECT 1 FROM records WHERE player = ?1 AND access <> ?2", {player, ReadOnly})) {
        return;
    }
    for (const Row& row :
         request.Db.Query("SELECT sequence, key, item FROM deliveries WHERE player = ?1 ORDER BY sequence", {player})) {
        const std::string& key = row.Text(1);
        Json item;
        try {
            item = Json::Parse(row.Text(2));
        } catch (const JsonError& error) {
            // It waits where it is, for whoever can mend it, and holds up neither the read nor the deliveries behind
            // it.
            request.Warned.Warning("The delivery {} to \"{}\" of {} cannot be read, and is left out: {}", row.Text(0),
                                   key, player, error.what());
            continue;
        }
        if (IsWanted(keys, key)) {
            Json list = ListToDeliverInto(request, key);
            if (key == ServerMailKey && item.IsObject() && !item.Find(EntryNumberKey)) {
                // By which a removal names the entry, wherever the entry then stands.
                item.Set(EntryNumberKey, std::to_string(request.Db.NextNumber("mail")));
            }
            list.Append(std::move(item));
            Write(request, player, key, Private, list.Write());
            request.Db.Execute("DELETE FROM deliveries WHERE sequence = ?1", {row.Integer(0)});
        }
    }
}

/// An id noted by TakeOnce, and the devices whose games keep it to send again. An older game's, or one carried out with
/// nothing said of what is kept, is kept by the game that names no device, and is written as the id alone.
struct TakenId {
    std::string Id;
    std::vector<std::string> KeptBy;
};

std::vector<TakenId> ReadTaken(std::string_view record)
{
    std::vector<TakenId> taken;
    const Json list = Json::Parse(record);
    for (const Json& each : list.Items()) {
        if (each.IsString()) {
            taken.push_back({each.AsString(), {std::string()}});
        } else if (each.IsObject() && each["Id"].IsString() && each["KeptBy"].IsArray()) {
            TakenId& entry = taken.emplace_back(TakenId{each["Id"].AsString(), {}});
            for (const Json& device : each["KeptBy"].Items()) {
                if (device.IsString()) {
                    entry.KeptBy.push_back(device.AsString());
                }
            }
        }
    }
    return taken;
}

std::string WriteTaken(const std::vector<TakenId>& taken)
{
    Json record = Json::Array();
    for (const TakenId& each : taken) {
        if (each.KeptBy.size() == 1 && each.KeptBy.front().empty()) {
            record.Append(each.Id);
            continue;
        }
        Json keptBy = Json::Array();
        for (const std::string& device : each.KeptBy) {
            keptBy.Append(device);
        }
        record.Append(Json::Object({{"Id", each.Id}, {"KeptBy", std::move(keptBy)}}));
    }
    return record.Write();
}

/// The number that the backend gave an entry of the server's mail, or nothing for one that it did not number.
std::string NumberOf(const Json& entry)
{
    const Json* number = entry.IsObject() ? entry.Find(EntryNumberKey) : nullptr;
    return number && number->IsString() ? number->AsString() : std::string();
}

/// Removes from the caller's server mail the entries that a game took: those of the numbers in `taken`, and for each
/// entry there without a number, the first entry still there without one; or, from an older game that names none, the
/// first `count`. Of those, the ones whose places in what the game took are in `setAside` are kept aside, each without
/// the rewards that `paid` names under its place: the game paid those, and leaves out only what it cannot give.
void RemoveEntries(Request& request, int count, const std::optional<std::vector<std::string>>& taken,
                   std::vector<int> setAside, const OrderedMap<std::string, std::vector<std::string>>& paid)
{
    std::optional<Json> mail = ReadList(request, ServerMailKey);
    if (!mail || mail->Items().empty()) {
        return;
    }
    std::vector<Json>& items = mail->Items();
    // Of each entry, its place in what the game took, or none.
    std::vector<std::optional<int>> takenAt(items.size());
    if (taken) {
        int unnumbered = 0;
        std::vector<int> placesUnnumbered;
        for (int place = 0; std::cmp_less(place, taken->size()); ++place) {
            const std::string& number = (*taken)[static_cast<std::size_t>(place)];
            if (number.empty()) {
                placesUnnumbered.push_back(place);
                continue;
            }
            for (std::size_t at = 0; at < items.size(); ++at) {
                if (!takenAt[at] && NumberOf(items[at]) == number) {
                    takenAt[at] = place;
                    break;
                }
            }
        }
        for (std::size_t at = 0; at < items.size() && std::cmp_less(unnumbered, placesUnnumbered.size()); ++at) {
            if (!takenAt[at] && NumberOf(items[at]).empty()) {
                takenAt[at] = placesUnnumbered[static_cast<std::size_t>(unnumbered++)];
            }
        }
    } else {
        for (std::size_t at = 0; std::cmp_less(at, count) && at < items.size(); ++at) {
            takenAt[at] = static_cast<int>(at);
        }
    }
    std::ranges::sort(setAside);
    std::vector<Json> left;
    for (std::size_t at = 0; at < items.size(); ++at) {
        if (!takenAt[at]) {
            left.push_back(std::move(items[at]));
        } else if (std::ranges::binary_search(setAside, *takenAt[at])) {
            // An entry that the game could not make into mail, or not whole, is kept, not dropped with those it took.
            Json& entry = items[at];
            // Found step by step: a server's entry may hold anything where its rewards should stand.
            Json* reward = entry.IsObject() ? entry.Find("R") : nullptr;
            Json* rows = reward && reward->IsObject() ? reward->Find("Data") : nullptr;
            rows = rows && rows->IsObject() ? rows : nullptr;
            if (const std::vector<std::string>* rewards = paid.Find(std::to_string(*takenAt[at])); rewards && rows) {
                std::erase_if(rows->Members(), [&](const JsonMember& row) {
                    return std::ranges::find(*rewards, row.Name) != rewards->end();
                });
            }
            SetAside(request, ServerMailKey, entry.Write());
        }
    }
    items = std::move(left);
    Write(request, request.Caller(), ServerMailKey, Private, mail->Write());
}

} // namespace

UserData Get(Request& request, const std::string& player, const std::vector<std::string>& keys)
{
    if (player != request.Caller()) {
        return Read(request, player, keys, Public);
    }
    TakeInDeliveries(request, keys);
    return Read(request, player, keys, Public, Private);
}

void Update(Request& request, const UserData& data, UserDataPermission permission)
{
    Accounts::RequireLatestSignIn(request);
    for (const auto& [key, value] : data) {
        Require(!key.empty() && key.size() <= MaxKeyBytes, "A record's key is empty or too long");
        Require(value.size() <= MaxValueBytes, fmt::format("The record \"{}\" is too large", key));
        Write(request, request.Caller(), key, permission == UserDataPermission::Public ? Public : Private, value);
    }
}

UserData GetReadOnly(Request& request, const std::string& player, const std::vector<std::string>& keys)
{
    return Read(request, player, keys, ReadOnly);
}

bool TakeOnce(Request& request, std::string_view key, const std::string& id, std::size_t remembered,
              const std::optional<KeptSends>& kept)
{
    if (id.empty()) {
        return true;
    }
    const std::string& player = request.Caller();
    std::vector<TakenId> taken = ReadTaken(GetReadOnly(request, player, {std::string(key)}).GetOr(key, "[]"));
    const bool isNew = std::ranges::find(taken, id, &TakenId::Id) == taken.end();
    if (isNew) {
        taken.push_back({id, kept ? std::vector<std::string>() : std::vector<std::string>{std::string()}});
    }
    if (kept) {
        // Each device's game says what it keeps of its own; what another device keeps, this one cannot know.
        for (TakenId& each : taken) {
            std::erase(each.KeptBy, kept->Device);
            if (std::ranges::find(kept->Ids, each.Id) != kept->Ids.end()) {
                each.KeptBy.push_back(kept->Device);
                const std::size_t over = each.KeptBy.size() - std::min(each.KeptBy.size(), DevicesKeepingRemembered);
                each.KeptBy.erase(each.KeptBy.begin(), each.KeptBy.begin() + static_cast<std::ptrdiff_t>(over));
            }
        }
        const auto latest = taken.end() - std::min<std::ptrdiff_t>(std::ssize(taken), LatestTakenKept);
        taken.erase(std::remove_if(taken.begin(), latest, [](const TakenId& each) { return each.KeptBy.empty(); }),
                    latest);
    }
    if (taken.size() > remembered) {
        taken.erase(taken.begin(), taken.end() - static_cast<std::ptrdiff_t>(remembered));
    }
    SetReadOnly(request, player, key, WriteTaken(taken));
    return isNew;
}

std::optional<KeptSends> ReadKept(const Arguments& arguments, std::string_view idsName)
{
    std::optional<std::vector<std::string>> ids = arguments.Texts(idsName);
    if (!ids) {
        return std::nullopt;
    }
    KeptSends kept{std::move(*ids), arguments.Has("device") ? arguments.Text("device") : std::string()};
    Require(kept.Device.size() <= MaxDeviceBytes, "\"device\" is too long");
    return kept;
}

void SetReadOnly(Request& request, std::string_view player, std::string_view key, std::string_view value)
{
    Write(request, player, key, ReadOnly, value);
}

void ClearReadOnlyForAll(Request& request, std::string_view key)
{
    request.Db.Execute("DELETE FROM records WHERE key = ?1 AND access = ?2", {key, ReadOnly});
}

void Deliver(Request& request, std::string_view player, std::string_view key, const Json& item)
{
    request.Db.Execute("INSERT INTO deliveries (player, key, item) VALUES (?1, ?2, ?3)", {player, key, item.Write()});
}

Json Export(Request& request, std::string_view player)
{
    Json records;
    for (const std::string_view access : {Private, Public, ReadOnly}) {
        records.Set(access, ToJson(Read(request, player, {}, access)));
    }
    return records;
}

void Import(Request& request, std::string_view player, const Json& records)
{
    request.Db.Execute("DELETE FROM records WHERE player = ?1", {player});
    for (const auto& [access, group] : records.Members()) {
        Require(access == Private || access == Public || access == ReadOnly,
                fmt::format("\"{}\" is not a kind of record", access));
        for (const auto& [key, value] : group.Members()) {
            Write(request, player, key, access, value.AsString());
        }
    }
}

Json RemoveParsedMail(Request& request, const Arguments& arguments)
{
    Accounts::RequireLatestSignIn(request);
    const int count = arguments.Int("mailCount");
    Require(count >= 0, "\"mailCount\" cannot be negative");
    const std::optional<std::vector<std::string>> taken = arguments.Texts("taken");
    Require(!taken || std::cmp_equal(taken->size(), count), "\"taken\" must name as many entries as \"mailCount\"");
    // A game whose answer was lost sends the same removal again, and it removes once. It says which removals it still
    // keeps to send again, and on what device: those are remembered for as long as any device keeps them.
    if (TakeOnce(request, MailRemovalsKey, arguments.Has("removalId") ? arguments.Text("removalId") : std::string(),
                 MailRemovalsRemembered, ReadKept(arguments, "kept"))) {
        RemoveEntries(request, count, taken, arguments.Ints("setAside"), arguments.TextLists("paid"));
    }
    // The box that holds the entries taken is written with their removal, each time it is sent, so that neither is
    // ever stored without the other.
    Update(request, arguments.Records("records"), UserDataPermission::Private);
    return {};
}

} // namespace Qel::Services::Server::PlayerData

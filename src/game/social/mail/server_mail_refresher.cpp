#include "game/social/mail/server_mail_refresher.h"

#include "foundation/debug_logger.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/string_utility.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/social/mail/mail_manager.h"
#include "services/backend.h"
#include "services/services.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Qel::MailSystem {
namespace {

bool IsList(const Json& record)
{
    return record.IsArray();
}

/// Of this game, or of an older one, which kept the entries alone.
bool IsReceipt(const Json& record)
{
    return record.IsArray() || (record.IsObject() && record["Removal"].IsString() && record["Mail"].IsArray());
}

bool StartsWith(const std::vector<Json>& list, const std::vector<Json>& start)
{
    return start.size() <= list.size() && std::equal(start.begin(), start.end(), list.begin());
}

/// An entry that cannot be made into mail holds up neither those behind it nor the removal: it is told of, with its
/// text, and the backend keeps it aside.
bool Deliver(const Json& entry)
{
    try {
        MailManager::Instance().SendMail(FromJson<MailContent>(entry));
        return true;
    } catch (const std::exception& error) {
        Log::Warning("The server mail {} cannot be read, and is set aside: {}", entry.Write(), error.what());
        return false;
    }
}

/// Of this game: the removal in doubt, or nothing.
bool IsRemoval(const Json& record)
{
    return record.IsObject() &&
           (record.Members().empty() ||
            (record["Removal"].IsString() && record["Count"].GetKind() == Json::Kind::Integer &&
             record["Count"].AsInt64() >= 0 && record["Count"].AsInt64() <= std::numeric_limits<int>::max()));
}

std::vector<int> ReadPlaces(const Json& places)
{
    std::vector<int> read;
    if (places.IsArray()) {
        for (const Json& place : places.Items()) {
            if (const double at = place.IsNumber() ? place.AsDouble() : -1;
                at >= 0 && at <= std::numeric_limits<int>::max() && at == std::floor(at)) {
                read.push_back(static_cast<int>(at));
            }
        }
    }
    return read;
}

} // namespace

void ServerMailRefresher::StartServerMailRefresh()
{
    FetchServerMail();
    ServerMailRefreshTimer = Timer::Every(*this, RefreshInterval, &ServerMailRefresher::Poll, TimeMode::Unscaled);
}

void ServerMailRefresher::Poll()
{
    if (TakenCount == 0) {
        FetchServerMail();
    } else if (!IsRemoving) {
        SaveAndRemove();
    }
}

void ServerMailRefresher::FetchServerMail()
{
    Services::GetUserDataRequest request;
    request.Keys = {std::string(ServerMailSaveKey), std::string(ReceiptSaveKey), std::string(RemovalSaveKey)};
    Services::Get().Backend.GetUserData(
        std::move(request), {Fetches, [this](const Services::UserData& result) { OnServerMailFetched(result); }},
        {Fetches, &ServerMailRefresher::OnError});
}

Json ServerMailRefresher::ReadRecord(const Services::UserData& records, std::string_view key,
                                     bool (*isWhole)(const Json&))
{
    const std::string text = records.GetOr(key);
    if (IsBlank(text)) {
        return {};
    }
    std::string reason = "it is of no form that the game knows";
    try {
        Json record = Json::Parse(text);
        if (isWhole(record)) {
            Damaged.erase(std::string(key));
            return record;
        }
    } catch (const JsonError& error) {
        reason = error.what();
    }
    // Once for each text, rather than at every poll.
    if (const std::string* told = Damaged.Find(key); !told || *told != text) {
        Log::Warning("The record \"{}\" cannot be read, and is read as empty: {}. It held: {}", key, reason, text);
        Damaged.Set(std::string(key), text);
    }
    return {};
}

void ServerMailRefresher::OnServerMailFetched(const Services::UserData& result)
{
    // Each record goes on without the other when it cannot be read. A receipt that cannot be read tells of no removal
    // in doubt, and the next entries taken write a new one over it; entries that cannot be read are left where they
    // are, and the backend sets them aside as it next delivers.
    const Json entries = ReadRecord(result, ServerMailSaveKey, &IsList);
    const Json receipt = ReadRecord(result, ReceiptSaveKey, &IsReceipt);
    if (receipt.IsObject() && receipt["Removal"].IsString() && receipt["Mail"].IsArray()) {
        SendAgain(static_cast<int>(receipt["Mail"].Items().size()), receipt["Removal"].AsString(), receipt["SetAside"]);
        return;
    }
    if (receipt.IsNull()) {
        // Read only while the receipt cannot be: the two go up together, and of an older game, the receipt alone.
        if (const Json removal = ReadRecord(result, RemovalSaveKey, &IsRemoval); removal["Removal"].IsString()) {
            SendAgain(removal["Count"].AsInt(), removal["Removal"].AsString(), removal["SetAside"]);
            return;
        }
    }
    if (entries.Items().empty()) {
        if (receipt.IsArray() && !receipt.Items().empty()) {
            OnRemoved();
        }
        return;
    }
    Fetches.Clear();
    // A receipt of an older game holds the entries alone.
    const std::size_t takenBefore =
        receipt.IsArray() && StartsWith(entries.Items(), receipt.Items()) ? receipt.Items().size() : 0;
    TakenCount = static_cast<int>(entries.Items().size());
    PlayfabManager& gateway = PlayfabManager::Instance();
    RemovalId = fmt::format("{}-{:016x}", gateway.ServerTime.Ticks(), gateway.NewCallIdBits());
    Unreadable.clear();
    for (std::size_t place = takenBefore; place < entries.Items().size(); ++place) {
        if (!Deliver(entries.Items()[place])) {
            Unreadable.push_back(static_cast<int>(place));
        }
    }
    SetReceipt(entries);
    SaveAndRemove();
}

void ServerMailRefresher::SendAgain(int count, std::string removalId, const Json& setAside)
{
    // The entries are in the box, and their removal may have been carried out with its answer lost, or never sent: the
    // backend knows it by its id, and carries it out once. Until then the record cannot tell a new entry from one of
    // those.
    Fetches.Clear();
    TakenCount = count;
    RemovalId = std::move(removalId);
    Unreadable = ReadPlaces(setAside);
    FetchAfterRemoval = true;
    IsRemoving = true;
    OnSaved();
}

void ServerMailRefresher::OnError(const Services::BackendError& error)
{
    DebugLogger::LogError(error.ErrorMessage);
}

void ServerMailRefresher::SaveAndRemove()
{
    IsRemoving = true;
    MailManager::Instance().SaveHandler.Save({*this, &ServerMailRefresher::OnSaved});
}

void ServerMailRefresher::OnSaved()
{
    const auto onError = [this](const Services::BackendError& error) {
        IsRemoving = false;
        // The removal goes again at the next poll, as any call that failed on the way does.
        Log::Warning("Failed to remove server mail: {}", error.ErrorMessage);
    };
    Services::Get().Backend.ExecuteCloudScript(
        {.FunctionName = std::string(MailParsedCloudFunction),
         // The one removal that this game keeps to send again is this one, until it is done.
         .FunctionParameter = Json::Object({{"mailCount", TakenCount},
                                            {"removalId", RemovalId},
                                            {"setAside", ToJson(Unreadable)},
                                            {"kept", Json::Array({RemovalId})},
                                            {"device", PlayfabManager::Instance().DeviceName()}}),
         .GeneratePlayStreamEvent = true},
        {*this, &ServerMailRefresher::OnRemoved}, {*this, onError});
}

void ServerMailRefresher::OnRemoved()
{
    TakenCount = 0;
    Unreadable.clear();
    IsRemoving = false;
    // A receipt left standing would swallow the next mail that reads the same.
    SetReceipt({});
    if (std::exchange(FetchAfterRemoval, false)) {
        // The record holds the earlier game's receipt until the box is stored again: read before that, it would have
        // the removal sent again, and again, for as long as uploads fail.
        MailManager::Instance().SaveHandler.Save({*this, &ServerMailRefresher::FetchServerMail});
    } else {
        MailManager::Instance().SaveHandler.TriggerSave();
    }
}

void ServerMailRefresher::SetReceipt(const Json& entries) const
{
    OrderedMap<std::string, std::string>& records = MailManager::Instance().SaveHandler.CompanionRecords;
    if (entries.IsNull()) {
        records.Set(ReceiptSaveKey, Json::Array().Write());
        records.Set(RemovalSaveKey, Json::Object().Write());
        return;
    }
    records.Set(ReceiptSaveKey,
                Json::Object({{"Removal", RemovalId}, {"Mail", entries}, {"SetAside", ToJson(Unreadable)}}).Write());
    records.Set(RemovalSaveKey, Json::Object({{"Removal", RemovalId},
                                              {"Count", static_cast<int>(entries.Items().size())},
                                              {"SetAside", ToJson(Unreadable)}})
                                    .Write());
}

} // namespace Qel::MailSystem

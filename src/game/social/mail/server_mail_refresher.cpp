#include "game/social/mail/server_mail_refresher.h"

#include "foundation/debug_logger.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/string_utility.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/missions/rewards/mission_rewards_extensions.h"
#include "game/social/mail/mail_manager.h"
#include "services/backend.h"
#include "services/services.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

/// What became of an entry taken.
struct Delivery {
    /// Otherwise the backend keeps it aside.
    bool Whole = false;
    /// Of one kept aside, the names of its rewards that arrived in the box.
    std::vector<std::string> Paid;
};

bool StartsWith(const std::vector<Json>& list, const std::vector<Json>& start)
{
    return start.size() <= list.size() && std::equal(start.begin(), start.end(), list.begin());
}

/// Leaves out each reward that the game cannot give: it would show as a blank tile and pay nothing. Of the entry's
/// rows, the names of those that the mail keeps, where it left any out.
std::optional<std::vector<std::string>> KeepKnownRewards(const Json& entry, MailContent& content)
{
    if (!content.Rewards) {
        return std::nullopt;
    }
    auto known = std::make_shared<GameData::MissionRewardsSet>();
    std::vector<std::string> kept;
    bool leftOut = false;
    for (const auto& [name, json] : entry["R"]["Data"].Members()) {
        const auto row =
            std::make_shared<const GameData::MissionRewardsData>(FromJson<GameData::MissionRewardsData>(json));
        if (GameData::MissionRewardsExtensions::IsKnown(row)) {
            known->AddItem(*row);
            kept.push_back(name);
        } else {
            leftOut = true;
            Log::Warning("The server mail's reward {} names nothing that the game can give, and is left out",
                         ToJson(*row).Write());
        }
    }
    content.Rewards = known->Data.empty() ? nullptr : std::move(known);
    return leftOut ? std::optional(std::move(kept)) : std::nullopt;
}

/// Says of each text that the mail cannot show as its sender wrote it, once, as it arrives.
void TellOfTextsNotShown(const Json& entry, const MailContent& content)
{
    if (!content.HeaderKey.empty() && !content.ShowsHeader()) {
        Log::Warning("The server mail {} names no text that the game can show for its title, \"{}\", and is titled as "
                     "the box titles a mail",
                     entry.Write(), content.HeaderKey);
    }
    if (!content.DescriptionKey.empty() && !content.ShowsDescription()) {
        Log::Warning("The server mail {} names no text that the game can show for its body, \"{}\", and shows none",
                     entry.Write(), content.DescriptionKey);
    }
}

/// An entry that cannot be made into mail holds up neither those behind it nor the removal: it is told of, with its
/// text, and the backend keeps it aside. So is one that would be an empty mail, having no text and no reward that the
/// game knows: of another form, or of a later game. One of which a reward was left out arrives with the rest, and the
/// backend keeps aside what did not arrive.
Delivery Deliver(const Json& entry)
{
    try {
        MailContent content = FromJson<MailContent>(entry);
        std::optional<std::vector<std::string>> paid = KeepKnownRewards(entry, content);
        if (!content.ShowsHeader() && !content.ShowsDescription() && !content.Rewards) {
            throw JsonError("it holds no text and no reward that the game knows");
        }
        TellOfTextsNotShown(entry, content);
        MailManager::Instance().SendMail(std::move(content));
        if (paid) {
            Log::Warning("The server mail {} arrived without what the game cannot give, which is set aside",
                         entry.Write());
        }
        return {.Whole = !paid, .Paid = paid.value_or(std::vector<std::string>())};
    } catch (const std::exception& error) {
        Log::Warning("The server mail {} cannot be read, and is set aside: {}", entry.Write(), error.what());
        return {.Whole = false};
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
    // Each would be refused, until the word's Retry starts the game again.
    if (PersistentGameState::Instance().IsPlayedElsewhere()) {
        return;
    }
    if (TakenCount == 0) {
        FetchServerMail();
    } else {
        // The removal goes with the upload.
        MailManager::Instance().SaveHandler.TriggerSave();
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
    // Each record goes on without the others when it cannot be read, and is left as it is. Entries that cannot be read
    // are left where they are, and the backend sets them aside as it next delivers. No game of this version writes a
    // receipt: the box that holds entries is stored only with their removal.
    const Json entries = ReadRecord(result, ServerMailSaveKey, &IsList);
    const Json receipt = ReadRecord(result, ReceiptSaveKey, &IsReceipt);
    const Json removal = ReadRecord(result, RemovalSaveKey, &IsRemoval);
    // What an older game left is done with in the write that carries its removal, or the next one.
    OrderedMap<std::string, std::string>& companions = MailManager::Instance().SaveHandler.CompanionRecords;
    const auto putByWhatWasRead = [&] {
        if (!receipt.IsNull()) {
            companions.Set(ReceiptSaveKey, Json::Array().Write());
        }
        if (!removal.IsNull()) {
            companions.Set(RemovalSaveKey, Json::Object().Write());
        }
    };
    if (receipt.IsObject() && receipt["Removal"].IsString() && receipt["Mail"].IsArray()) {
        putByWhatWasRead();
        SendAgain(static_cast<int>(receipt["Mail"].Items().size()), receipt["Removal"].AsString(), receipt["SetAside"]);
        return;
    }
    // Of the same removal as the receipt, which it stands in for when that cannot be read.
    if (receipt.IsNull() && removal["Removal"].IsString()) {
        putByWhatWasRead();
        SendAgain(removal["Count"].AsInt(), removal["Removal"].AsString(), removal["SetAside"]);
        return;
    }
    if (entries.Items().empty()) {
        if (receipt.IsArray() && !receipt.Items().empty()) {
            putByWhatWasRead();
            MailManager::Instance().SaveHandler.TriggerSave();
        }
        return;
    }
    Fetches.Clear();
    // An older game's receipt held the entries alone.
    const std::size_t takenBefore =
        receipt.IsArray() && StartsWith(entries.Items(), receipt.Items()) ? receipt.Items().size() : 0;
    if (takenBefore > 0) {
        putByWhatWasRead();
    }
    TakenCount = static_cast<int>(entries.Items().size());
    PlayfabManager& gateway = PlayfabManager::Instance();
    RemovalId = fmt::format("{}-{:016x}", gateway.ServerTime.Ticks(), gateway.NewCallIdBits());
    Unreadable.clear();
    Paid = Json::Object();
    std::vector<std::string> numbers;
    for (std::size_t place = 0; place < entries.Items().size(); ++place) {
        const Json& entry = entries.Items()[place];
        const Json* number = entry.IsObject() ? entry.Find(EntryNumberKey) : nullptr;
        numbers.push_back(number && number->IsString() ? number->AsString() : std::string());
        if (place >= takenBefore) {
            if (Delivery delivered = Deliver(entry); !delivered.Whole) {
                Unreadable.push_back(static_cast<int>(place));
                if (!delivered.Paid.empty()) {
                    Paid.Set(std::to_string(place), ToJson(delivered.Paid));
                }
            }
        }
    }
    Remove(Json::Object({{"taken", ToJson(numbers)}}));
}

void ServerMailRefresher::SendAgain(int count, std::string removalId, const Json& setAside)
{
    // The entries are in the box, and their removal may have been carried out with its answer lost, or never sent: the
    // backend knows it by its id, and carries it out once, by their count as the older game took them. Until then the
    // record cannot tell a new entry from one of those.
    Fetches.Clear();
    TakenCount = count;
    RemovalId = std::move(removalId);
    Unreadable = ReadPlaces(setAside);
    Paid = Json::Object();
    FetchAfterRemoval = true;
    Remove(Json::Object());
}

void ServerMailRefresher::OnError(const Services::BackendError& error)
{
    DebugLogger::LogError(error.ErrorMessage);
}

void ServerMailRefresher::Remove(Json parameter)
{
    // The one removal that this game keeps to send again is this one, until it is done.
    parameter.Set("mailCount", TakenCount);
    parameter.Set("removalId", RemovalId);
    parameter.Set("setAside", ToJson(Unreadable));
    parameter.Set("paid", Paid);
    parameter.Set("kept", Json::Array({RemovalId}));
    parameter.Set("device", PlayfabManager::Instance().DeviceName());
    const auto onError = [](const Services::BackendError& error) {
        // The removal goes again with the next upload, as any call that failed on the way does.
        Log::Warning("Failed to remove server mail: {}", error.ErrorMessage);
    };
    PersistentGameState::Instance().CarryInEveryWrite(std::string(MailParsedCloudFunction), std::move(parameter),
                                                      std::string(MailSaveHandler::MailSaveKey),
                                                      {*this, &ServerMailRefresher::OnRemoved}, {*this, onError});
    MailManager::Instance().SaveHandler.TriggerSave();
}

void ServerMailRefresher::OnRemoved()
{
    TakenCount = 0;
    Unreadable.clear();
    Paid = Json::Object();
    // What the older game left went up with the removal.
    if (std::exchange(FetchAfterRemoval, false)) {
        FetchServerMail();
    }
}

} // namespace Qel::MailSystem

// Fetches the mail that the backend has placed for the player, and puts each entry into the box exactly once.
//
// Entries that join the box are removed from the backend with the box that holds them: from then on every write of the
// save carries their removal, until one is answered, and the backend carries it out once, in the same request as it
// stores the box. The backend therefore never holds a box with the entries while it still holds the entries, and no
// record beside the box need say that a removal is in doubt. The removal names the entries by the numbers that the
// backend gave them, so that another device of the same player, taking and removing the same entries meanwhile, has
// it remove nothing else. An older game kept a receipt beside the box instead, whose removal is taken up once.
#pragma once

#include "foundation/json.h"
#include "foundation/ordered_map.h"
#include "foundation/owner.h"

#include <string>
#include <string_view>
#include <vector>

namespace Qel::Services {
struct BackendError;
}

namespace Qel::MailSystem {

class ServerMailRefresher : public Owner {
public:
    /// In seconds.
    static constexpr int RefreshInterval = 60;
    static constexpr std::string_view ServerMailSaveKey = "ServerMail";
    /// The records that an older game kept beside the box: the entries that it took and their removal.
    static constexpr std::string_view ReceiptSaveKey = "ServerMailTaken";
    static constexpr std::string_view RemovalSaveKey = "ServerMailRemoval";
    static constexpr std::string_view MailParsedCloudFunction = "RemoveParsedMail";
    /// The member by which the backend numbers each entry.
    static constexpr std::string_view EntryNumberKey = "N";

    /// Polls now, and then for as long as the refresher lives.
    void StartServerMailRefresh();

private:
    void Poll();
    void FetchServerMail();
    void OnServerMailFetched(const OrderedMap<std::string, std::string>& result);
    static void OnError(const Services::BackendError& error);
    /// Has every write of the save carry the removal, with these members beside its id, until one is answered.
    void Remove(Json parameter);
    void OnRemoved();
    /// Takes up the removal that an older game's receipt, or the record of the removal beside it, says is in doubt.
    void SendAgain(int count, std::string removalId, const Json& setAside);
    /// The record, or null when it is blank or is not whole (`isWhole`). What cannot be read is logged once, with its
    /// text and why, and left as it is.
    Json ReadRecord(const OrderedMap<std::string, std::string>& records, std::string_view key,
                    bool (*isWhole)(const Json&));

    /// Entries that are in the box and whose removal is not yet answered.
    int TakenCount = 0;
    /// Their removal's id, by which the backend carries it out once however often it is sent.
    std::string RemovalId;
    /// Of the entries taken, by their place, those that could not be made into mail: the removal has the backend keep
    /// them aside rather than drop them.
    std::vector<int> Unreadable;
    /// Of those, by their place, the names of their rewards that arrived in the box: the backend keeps the rest aside.
    Json Paid = Json::Object();
    /// The removal was of entries that an earlier game took: what is new is read once it is done.
    bool FetchAfterRemoval = false;
    Subscription ServerMailRefreshTimer;
    /// Of each record that could not be read, the text last logged.
    OrderedMap<std::string, std::string> Damaged;
    /// Owns the fetches under way. Their answers are stale once entries have been taken.
    DisposableGroup Fetches;
};

} // namespace Qel::MailSystem

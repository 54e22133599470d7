// Fetches the mail that the backend has placed for the player, and puts each entry into the box exactly once.
//
// Entries are taken over in three steps: they join the box, the box is uploaded, and only then are they removed from
// the backend. A step that fails is tried again at the next poll. The upload carries a receipt for the entries, so
// that a game which ended before the removal, or whose removal's answer was lost, does not take them a second time: the
// next game sends that removal again, with its id, before it reads what is new. The removal alone, its id and the
// number of entries, goes up beside the receipt in a small record of its own, which stands in for the receipt when that
// cannot be read: a receipt damaged while its removal is in doubt would otherwise have the entries taken again.
#pragma once

#include "foundation/ordered_map.h"
#include "foundation/owner.h"

#include <string>
#include <string_view>
#include <vector>

namespace Qel {
class Json;
}
namespace Qel::Services {
struct BackendError;
}

namespace Qel::MailSystem {

class ServerMailRefresher : public Owner {
public:
    /// In seconds.
    static constexpr int RefreshInterval = 60;
    static constexpr std::string_view ServerMailSaveKey = "ServerMail";
    static constexpr std::string_view ReceiptSaveKey = "ServerMailTaken";
    static constexpr std::string_view RemovalSaveKey = "ServerMailRemoval";
    static constexpr std::string_view MailParsedCloudFunction = "RemoveParsedMail";

    /// Polls now, and then for as long as the refresher lives.
    void StartServerMailRefresh();

private:
    void Poll();
    void FetchServerMail();
    void OnServerMailFetched(const OrderedMap<std::string, std::string>& result);
    static void OnError(const Services::BackendError& error);
    void SaveAndRemove();
    void OnSaved();
    void OnRemoved();
    /// Of the entries taken now, or of none when `entries` is null.
    void SetReceipt(const Json& entries) const;
    /// Takes up the removal that a receipt, or the record of the removal beside it, says is in doubt.
    void SendAgain(int count, std::string removalId, const Json& setAside);
    /// The record, or null when it is blank or is not whole (`isWhole`). What cannot be read is logged once, with its
    /// text and why, and left as it is.
    Json ReadRecord(const OrderedMap<std::string, std::string>& records, std::string_view key,
                    bool (*isWhole)(const Json&));

    /// Entries that are in the box and still on the backend.
    int TakenCount = 0;
    /// Their removal's id, by which the backend carries it out once however often it is sent.
    std::string RemovalId;
    /// Of the entries taken, by their place, those that could not be made into mail: the removal has the backend keep
    /// them aside rather than drop them.
    std::vector<int> Unreadable;
    /// The removal was of entries that an earlier game took: what is new is read once it is done.
    bool FetchAfterRemoval = false;
    Subscription ServerMailRefreshTimer;
    bool IsRemoving = false;
    /// Of each record that could not be read, the text last logged.
    OrderedMap<std::string, std::string> Damaged;
    /// Owns the fetches under way. Their answers are stale once entries have been taken.
    DisposableGroup Fetches;
};

} // namespace Qel::MailSystem

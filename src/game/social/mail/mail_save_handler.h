// Hands the mailbox to the save's uploads, which carry it together with everything that its claims pay.
#pragma once

#include "foundation/callback.h"
#include "foundation/ordered_map.h"

#include <string>
#include <string_view>

namespace Qel::MailSystem {

class MailSaveHandler {
public:
    static constexpr std::string_view MailSaveKey = "Mail";

    /// The box is uploaded only between these two, when it is the account's whole mail.
    void Start() { IsEnabled = true; }
    void Stop();

    /// Has the save upload the box at once, with the balances and whatever else a claim changed.
    void TriggerSave() const;
    /// The same, and calls back once the box as it is now has reached the backend.
    void Save(Callback<> onSaved) const;
    /// The box and its companions, or nothing while it is not the account's whole mail.
    OrderedMap<std::string, std::string> GenerateRecords() const;

    /// Records that must change together with the mail. They go with every upload.
    OrderedMap<std::string, std::string> CompanionRecords;

private:
    bool IsEnabled = false;
};

} // namespace Qel::MailSystem

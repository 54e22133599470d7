// Uploads the mailbox, once it has been left alone for a few seconds.
#pragma once

#include "foundation/callback.h"
#include "foundation/ordered_map.h"

#include <string>
#include <string_view>

namespace Qel::MailSystem {

class MailSaveHandler : public Owner {
public:
    static constexpr std::string_view MailSaveKey = "Mail";
    /// In seconds.
    static constexpr int MailSaveDelay = 5;

    /// Nothing is uploaded outside these two, when the box is not the account's whole mail.
    void Start() { IsEnabled = true; }
    void Stop();

    void SavePendingChanges();
    void TriggerSave(bool forceInstant);
    /// Uploads now, and tells whether that worked. A failure also offers the player a retry.
    void Save(Callback<bool> onDone = {});

    /// Records that must change together with the mail. They go with every upload.
    OrderedMap<std::string, std::string> CompanionRecords;

private:
    Subscription MailDelayTimer;
    bool IsEnabled = false;
    bool HasUnsavedChanges = false;
};

} // namespace Qel::MailSystem

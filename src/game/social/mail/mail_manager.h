// The mailbox: messages, and the place where rewards wait that did not fit the storage.
#pragma once

#include "game/core/backend/kept_times.h"
#include "game/social/mail/mail_content.h"
#include "game/social/mail/mail_save_handler.h"

#include <functional>
#include <memory>
#include <vector>

namespace Qel::UI {
class CompositeRewardsSpaceAvailabilityChecker;
}

namespace Qel::MailSystem {

class Mail;
class ServerMailRefresher;

class MailManager : public Owner, public KeepsTimes {
public:
    using MailPtr = std::shared_ptr<Mail>;

    static constexpr std::string_view PatchNotesHeaderLocKey = "mail.patchheader";
    static constexpr std::string_view PatchNotesDescLocPrefix = "patch_notes_";
    static constexpr std::string_view PreviousVersionSaveKey = "version";

    static MailManager& Instance();

    MailManager();
    ~MailManager();

    /// Takes the box in as the save has read it.
    void OnMailLoaded(std::vector<MailPtr> loadedMail);
    /// Once the save is loaded: allows uploads, starts to poll for server mail and sends the patch notes.
    void Init();
    /// Before the save is read again, or after a start-up that failed: empties the box and stops its uploads. A reload
    /// has uploaded the box with the rest of the save just before.
    void CleanUp();

    void SendMail(MailContent content);
    /// Claims every reward that fits, and offers one warning for the rest.
    void ClaimAll(MailTypes typeToClaim);
    void DeleteAllRead(MailTypes typeToClaim);
    /// Read or not.
    void Delete(MailPtr mail);

    bool HasUnreadMail() const;
    /// A read mail's days count the player's own time: the day it was read, as the mail kept it, and its expiry. The
    /// day a mail came on is the calendar's, and stays, so it says nothing of what the player's clock has read.
    void ForEachTime(const EachKeptTime& each) override;
    /// Both wrap around, start at an end for a mail that is not in the box, and throw when it is empty.
    MailPtr GetNextMail(const MailPtr& mail) const;
    MailPtr GetPreviousMail(const MailPtr& mail) const;

    /// Oldest first. Only the manager changes it.
    std::vector<MailPtr> CurrentMail;
    MailSaveHandler SaveHandler;

private:
    void OnMailExpired(Mail& mail);
    /// Without a checker to collect what does not fit, storage is ignored.
    void ClaimEach(MailTypes type, UI::CompositeRewardsSpaceAvailabilityChecker* spaceChecker);
    void SendPatchNotes();

    std::unique_ptr<ServerMailRefresher> ServerMailRefresh;
};

} // namespace Qel::MailSystem

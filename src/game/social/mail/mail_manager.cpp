/*
 * Holds the player's mail in memory and asks for an upload after each change to it. Mail enters by
 * OnMailLoaded or SendMail, and both subscribe the manager to the mail's OnMailExpired, which is
 * the one way a single mail leaves the box, whether it ran out or was deleted. Loading comes
 * before Init: uploads are still off then, so mail that expires while it is set up triggers none.
 */
#include "game/social/mail/mail_manager.h"

#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "foundation/singleton.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/rewards/space_checker.h"
#include "game/events/core_events.h"
#include "game/events/social_events.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/server_mail_refresher.h"
#include "services/device_info.h"
#include "services/services.h"

#include <algorithm>

namespace Qel::MailSystem {

MailManager& MailManager::Instance()
{
    return Singleton<MailManager>();
}

MailManager::MailManager() = default;

MailManager::~MailManager() = default;

void MailManager::ForEachTime(const EachKeptTime& each)
{
    for (const MailPtr& mail : CurrentMail) {
        if (!mail->IsRead) {
            continue;
        }
        // One read before the box kept the day has its expiry alone, which says nothing of what the clock has read.
        if (mail->ReadDate != DateTime()) {
            each(mail->ReadDate, KeptTime::HasBeen);
        }
        each(mail->ExpirationDate, KeptTime::Planned);
    }
}

void MailManager::OnMailLoaded(std::vector<MailPtr> loadedMail)
{
    // The other methods use each mail without a null check, so empty entries must go before the
    // box is filled.
    std::erase(loadedMail, nullptr);
    CurrentMail = loadedMail;
    // Setting up removes from the box what has expired, so the walk is over the copy.
    for (const MailPtr& mail : loadedMail) {
        // Subscribed before Setup, or an expiry raised during it would leave the mail in the box.
        mail->OnMailExpired.Subscribe(*this, &MailManager::OnMailExpired);
        mail->Setup();
    }
}

void MailManager::Init()
{
    // Comes first, since the patch notes sent below ask for an upload, which does nothing until
    // the handler has started.
    SaveHandler.Start();
    ServerMailRefresh = std::make_unique<ServerMailRefresher>();
    ServerMailRefresh->StartServerMailRefresh();
    SendPatchNotes();
}

void MailManager::CleanUp()
{
    ServerMailRefresh.reset();
    // Uploads stop before the box is emptied, so that the empty box is not stored over the
    // player's mail.
    SaveHandler.Stop();
    CurrentMail.clear();
}

void MailManager::SendMail(MailContent content)
{
    const auto mail = std::make_shared<Mail>(std::move(content));
    CurrentMail.push_back(mail);
    mail->OnMailExpired.Subscribe(*this, &MailManager::OnMailExpired);
    SaveHandler.TriggerSave();
    Bus::Publish(Events::OnMailReceived{mail});
}

void MailManager::ClaimAll(MailTypes typeToClaim)
{
    UI::CompositeRewardsSpaceAvailabilityChecker leftOver;
    ClaimEach(typeToClaim, &leftOver);
    // The second pass runs without a checker and so ignores storage. The callback captures the
    // type but not leftOver, which ends with this call.
    leftOver.ShowSingleInsufficientSpacePopupIfNeeded(
        {*this, [this, typeToClaim] { ClaimEach(typeToClaim, nullptr); }});
}

void MailManager::ClaimEach(MailTypes type, UI::CompositeRewardsSpaceAvailabilityChecker* spaceChecker)
{
    for (const MailPtr& mail : std::vector(CurrentMail)) {
        if (mail->AggregatedReward && mail->Content.Type == type) {
            mail->MarkAsRead(spaceChecker, /*ignoreStorageCheck*/ !spaceChecker, /*claimAllUsed*/ true);
            Bus::Publish(Events::OnMailRead{});
            SaveHandler.TriggerSave();
        }
    }
}

void MailManager::DeleteAllRead(MailTypes typeToClaim)
{
    // Walks a copy, because Delete erases from CurrentMail and would invalidate the loop's
    // iterators.
    for (const MailPtr& mail : std::vector(CurrentMail)) {
        if (mail->IsRead && mail->Content.Type == typeToClaim) {
            Delete(mail);
        }
    }
}

void MailManager::Delete(MailPtr mail)
{
    // Raises the expiry event rather than erasing here, so that everything subscribed to it hears
    // of a deletion as it does of an expiry.
    mail->OnMailExpired.Emit(*mail);
}

void MailManager::OnMailExpired(Mail& mail)
{
    std::erase(CurrentMail, mail.shared_from_this());
    SaveHandler.TriggerSave();
}

bool MailManager::HasUnreadMail() const
{
    return !std::ranges::all_of(CurrentMail, &Mail::IsRead);
}

MailManager::MailPtr MailManager::GetNextMail(const MailPtr& mail) const
{
    // Of three mails, the last has index 2, so next is 3 and wraps to 0. A mail not found counts
    // as index 3 and wraps as well.
    const std::size_t next = std::ranges::find(CurrentMail, mail) - CurrentMail.begin() + 1;
    return CurrentMail.at(next < CurrentMail.size() ? next : 0);
}

MailManager::MailPtr MailManager::GetPreviousMail(const MailPtr& mail) const
{
    const std::size_t index = std::ranges::find(CurrentMail, mail) - CurrentMail.begin();
    return CurrentMail.at((index > 0 ? index : CurrentMail.size()) - 1);
}

void MailManager::SendPatchNotes()
{
    SaveData& save = SaveData::Instance();
    const std::string& version = Services::Get().Device.AppVersion;
    const std::string seen = save.ReadDataAsString(PreviousVersionSaveKey);
    // A new save only notes the version, so a new player gets no patch notes. An older save
    // without a noted version goes on and can get them.
    if (seen.empty() && save.IsSaveDataFesh) {
        save.WriteData(PreviousVersionSaveKey, version);
        return;
    }
    // A version without notes is not marked as seen, so they still come if their text is published later.
    const std::string notesKey = std::string(PatchNotesDescLocPrefix) + version;
    if (seen == version || !LocalizationManager::Instance().FindText(notesKey)) {
        return;
    }
    save.WriteData(PreviousVersionSaveKey, version);
    SendMail({.HeaderKey = std::string(PatchNotesHeaderLocKey),
              .HeaderArgs = Json::Array({version}),
              .DescriptionKey = notesKey});
}

} // namespace Qel::MailSystem

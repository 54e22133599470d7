/*
 * Lets the mailbox into the save's uploads only while it is enabled. When it is off, save requests
 * do nothing and GenerateRecords returns no records, so a box that is not loaded cannot replace
 * the stored one.
 */
#include "game/social/mail/mail_save_handler.h"

#include "foundation/json_convert.h"
#include "game/core/save/persistent_game_state.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_manager.h"

namespace Qel::MailSystem {

void MailSaveHandler::Stop()
{
    IsEnabled = false;
    CompanionRecords.clear();
    // A removal of server mail goes only with the box that took it.
    PersistentGameState::Instance().ForgetCarriedCall();
}

void MailSaveHandler::TriggerSave() const
{
    if (IsEnabled) {
        PersistentGameState::Instance().TriggerSync();
    }
}

void MailSaveHandler::Save(Callback<> onSaved) const
{
    // While uploads are off, onSaved is not called.
    if (IsEnabled) {
        PersistentGameState::Instance().SyncThen(std::move(onSaved));
    }
}

OrderedMap<std::string, std::string> MailSaveHandler::GenerateRecords() const
{
    OrderedMap<std::string, std::string> records;
    if (IsEnabled) {
        records = CompanionRecords;
        // Set after the companions are copied, so the box wins if one of them uses its key.
        records.Set(MailSaveKey, WriteJson(MailManager::Instance().CurrentMail));
    }
    return records;
}

} // namespace Qel::MailSystem

#include "game/social/mail/mail_save_handler.h"

#include "foundation/debug_logger.h"
#include "foundation/json_convert.h"
#include "foundation/timer.h"
#include "game/core/backend/retry_popup.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_manager.h"
#include "services/backend.h"
#include "services/services.h"

namespace Qel::MailSystem {

void MailSaveHandler::Stop()
{
    MailDelayTimer.Dispose();
    IsEnabled = false;
    HasUnsavedChanges = false;
    CompanionRecords.clear();
}

void MailSaveHandler::SavePendingChanges()
{
    if (HasUnsavedChanges) {
        Save();
    }
}

void MailSaveHandler::TriggerSave(bool forceInstant)
{
    if (forceInstant) {
        Save();
        return;
    }
    HasUnsavedChanges = true;
    MailDelayTimer.Dispose();
    MailDelayTimer = Timer::After(*this, MailSaveDelay, [this] { Save(); }, TimeMode::Unscaled);
}

void MailSaveHandler::Save(Callback<bool> onDone)
{
    MailDelayTimer.Dispose();
    if (!IsEnabled) {
        return;
    }
    HasUnsavedChanges = false;
    Services::UserData records = CompanionRecords;
    records.Add(MailSaveKey, WriteJson(MailManager::Instance().CurrentMail));

    const auto onError = [this, onDone](const Services::BackendError& error) {
        HasUnsavedChanges = true;
        DebugLogger::LogError("Save sync error: " + error.GenerateErrorReport());
        onDone(false);
        ShowRetryPopup("Save sync error",
                       "An error occured when trying to save data, check your internet connection and try again",
                       {*this, [this] { TriggerSave(false); }});
    };
    Services::Get().Backend.UpdateUserData(std::move(records), Services::UserDataPermission::Private,
                                           {*this, [onDone] { onDone(true); }}, {*this, onError});
}

} // namespace Qel::MailSystem

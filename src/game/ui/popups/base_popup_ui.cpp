#include "game/ui/popups/base_popup_ui.h"

#include "foundation/bus.h"
#include "game/core/audio/audio_manager.h"
#include "game/events/ui_events.h"
#include "game/ui/notifications/ui_notification_manager.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {

void BasePopupUI::Init()
{
    OnSetuped();
    if (PlaySoundOnInit) {
        AudioManager::Instance().PlaySfx(SfxType::PopupOpen);
    }
}

void BasePopupUI::OnSetuped()
{
    if (ClosesOthersOfSameType) {
        PopupRoot::Instance().CloseAllOfTypeButCurrent(GetPopupType());
    }
}

void BasePopupUI::Show()
{
    BaseUI::Show();
    PopupRoot::Instance().OverrideBackgroundSorting(OverrideBackgroundSorting, BackgroundSortingOrder);
    Bus::Publish(Events::ShowNavigationButtons{ShowNavigationButtons});
}

bool BasePopupUI::Hide(bool)
{
    UINotificationManager::Instance().Refresh();
    DestroyObject();
    AnnounceClose();
    return true;
}

void BasePopupUI::Close()
{
    AudioManager::Instance().StopAmbient();
    PopupRoot& root = PopupRoot::Instance();
    // A popup on the stack that has just refused must not be asked again.
    if (!root.PopCurrent() && !root.Contains(*this)) {
        Hide(false);
    }
    AnnounceClose();
    Bus::Publish(Events::AnyPopupsOpen{root.IsAnyShowing()});
}

bool BasePopupUI::CloseOpenLayer()
{
    // Children come before what they hold and what is drawn later, so the last one shown is the uppermost.
    const std::vector<PopupLayer*> shown = GetObject().GetComponentsInChildren<PopupLayer>();
    if (shown.empty()) {
        return false;
    }
    shown.back()->Close();
    return true;
}

void BasePopupUI::AnnounceClose() const
{
    if (SendCloseMessage) {
        Bus::Publish(Events::UICloseClicked{GetPopupType()});
    }
}

} // namespace Qel::UI

// The player's letters, with the rewards they carry: the inbox with its two tabs, and its bulk claim and delete.
#pragma once

#include "foundation/bus.h"
#include "foundation/format.h"
#include "foundation/serializable_dictionary.h"
#include "game/social/mail/mail_content.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/tabs.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel {
class Image;
class PushButton;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::MailSystem {
class Mail;
}

namespace Qel::UI {

class MailInboxPopup;
class MailInboxTabsController;

/// The time left to a read mail, as its row and its page show it.
std::string MailExpiryText(const MailSystem::Mail& mail);
/// The day, month and year that a mail came, for the text that its row and its page show in the player's own order.
std::vector<FormatArg> MailReceivedValues(const MailSystem::Mail& mail);

/// One mail in the list. Tapping it opens the mail.
class MailInboxEntryUI : public Component {
public:
    static constexpr std::string_view Address = "UI/Mail/MailInboxEntryUI";

    /// Addresses of the pictures of an unread and a read mail.
    struct MailSprites {
        std::string UnreadSprite;
        std::string ReadSprite;
    };
    struct MailColors {
        Color UnreadColor;
        Color ReadColor;
    };

    Ref<Localization::LocalizedText> HeaderText;
    /// One value, the day it came.
    Ref<Localization::LocalizedText> ReceivedDateText;
    /// One value, the time left; shown once the mail is read.
    Ref<Localization::LocalizedText> ExpirationDateText;
    Ref<Image> IconImage;
    Ref<Image> BackgroundImage;
    MailSprites MailIconSprites;
    MailSprites RewardIconSprites;
    MailColors BackgroundSprites;

    std::shared_ptr<MailSystem::Mail> Mail;
    Ref<MailInboxTabsController> TabsController;

    void Setup(std::shared_ptr<MailSystem::Mail> mail, MailInboxTabsController& tabsController);
    void UpdateReadState();
    void OnEntryClicked();
    void OnDestroyed() override;

private:
    void OnMailExpired();
    void Unhook();

    Subscription ReadListener;
    Subscription ExpiredListener;
};

class MailTabUI : public TabUI<MailSystem::MailTypes> {};

/// Makes the rows once and keeps them in the order that the content popup steps through.
class MailInboxTabsController : public FilteringTabsController<MailSystem::MailTypes, MailInboxEntryUI> {
public:
    Ref<MailInboxPopup> Inbox;
    Ref<SceneObject> MailRoot;
    /// The order of the next and previous buttons.
    std::vector<Ref<MailInboxEntryUI>> SpawnedMail;

    /// The kind of mail on show.
    MailSystem::MailTypes ActiveMailType() const { return ActiveTab; }

    void Initialize() override;
    void SpawnCurrentMail();
    void AddNewMail(std::shared_ptr<MailSystem::Mail> mail);
    void OnMailExpired(MailInboxEntryUI& entry);
    /// Unread before read, and the latest first in each.
    void SortMail();

    bool HasActiveMail() const;
    bool HasActiveMailToClaim() const;
    bool HasActiveMailToDelete() const;
    int GetActiveMailCount() const;

    /// These two wrap around the shown rows.
    std::shared_ptr<MailSystem::Mail> GetNextMail(const std::shared_ptr<MailSystem::Mail>& current) const;
    std::shared_ptr<MailSystem::Mail> GetPreviousMail(const std::shared_ptr<MailSystem::Mail>& current) const;
    /// These two look at the place in the whole list, shown or not.
    bool HasNextMail(const std::shared_ptr<MailSystem::Mail>& current) const;
    bool HasPreviousMail(const std::shared_ptr<MailSystem::Mail>& current) const;

protected:
    std::vector<Ref<MailInboxEntryUI>> ItemsToFilter() const override { return SpawnedMail; }
    bool IsApplicableToTab(const MailInboxEntryUI& item, const TabUI<MailSystem::MailTypes>& tab) const override;
    void OnTabSelected(TabUI<MailSystem::MailTypes>& tab) override;

private:
    Ref<MailInboxEntryUI> Spawn(std::shared_ptr<MailSystem::Mail> mail);
    int IndexOf(const std::shared_ptr<MailSystem::Mail>& mail) const;
};

class MailInboxPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Mail/MailInboxPopup";
    using SortTabDictionary = SerializableDictionary<MailSystem::MailTypes, std::string>;

    Ref<MailInboxTabsController> TabsController;
    Ref<PushButton> ClaimAllButton;
    Ref<PushButton> DeleteAllButton;
    Ref<SceneObject> NoMailParent;
    Ref<Localization::LocalizedText> NoMailText;
    /// The text of each empty tab.
    SortTabDictionary NoMailLocKeys;

    /// Opens over the top popup, which it hides.
    static void Open();

    void Init() override;
    void OnMailLoaded();
    void UpdateButtonStates();
    void CheckNoMailText();
    void ClaimAll();
    void DeleteAll();

private:
    void OnMailReceived(const std::shared_ptr<MailSystem::Mail>& mail);
    void OnMailRead();
};

Node BuildTemplate(MailInboxEntryUI& entry);
Node BuildTemplate(MailInboxPopup& popup);

} // namespace Qel::UI

/*
 * Shows the inbox as one row for each mail, with tabs that filter the rows by type and buttons
 * that claim or delete in bulk. Init links the tabs controller to the popup, then the rows are
 * spawned and sorted, and only then does the popup listen for mail events. SpawnedMail is the
 * state they share: its order is the one in which an opened mail steps to its neighbours, and a
 * row's active flag tells whether it belongs to the chosen tab. The button states and the empty
 * text are worked out from those flags.
 */
#include "game/social/mail/mail_inbox_popup.h"

#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/events/social_events.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_content_popup.h"
#include "game/social/mail/mail_manager.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/image_loading.h"

#include <algorithm>

namespace Qel::UI {

using MailSystem::MailManager;
using MailPtr = std::shared_ptr<MailSystem::Mail>;

std::string MailExpiryText(const MailSystem::Mail& mail)
{
    // A mail may outlive its date until its handler looks again, so the time is held at zero and
    // never shown as negative.
    const TimeSpan left = std::max(mail.ExpirationTimeRemaining(), TimeSpan::Zero());
    return StringFormat::GetTime(left, /*hideSeconds*/ true, /*showDays*/ true, /*showValues*/ 2);
}

// The order is that of the values in the text: 9 March 2025 gives 9, 3, 2025.
std::vector<FormatArg> MailReceivedValues(const MailSystem::Mail& mail)
{
    const DateTime received = mail.ReceivedDate;
    return {received.Day(), received.Month(), received.Year()};
}

// A row

void MailInboxEntryUI::Setup(MailPtr mail, MailInboxTabsController& tabsController)
{
    Unhook();
    Mail = std::move(mail);
    TabsController = tabsController;
    ReadListener = Mail->OnMarkedAsRead.Subscribe(*this, &MailInboxEntryUI::UpdateReadState);
    ExpiredListener = Mail->OnMailExpired.Subscribe(*this, &MailInboxEntryUI::OnMailExpired);
    MailSystem::MailText header = Mail->Content.ShownHeader();
    HeaderText->ChangeKeyAndValues(header.Key, std::move(header.Values));
    ReceivedDateText->ChangeValues(MailReceivedValues(*Mail));
    // The signal tells only of later changes, so the present state is drawn once by hand.
    UpdateReadState();
}

void MailInboxEntryUI::UpdateReadState()
{
    // Chosen by whether the mail carries rewards, claimed or not, so a row keeps its kind of icon
    // after the claim.
    const MailSprites& icons = Mail->AggregatedReward ? RewardIconSprites : MailIconSprites;
    BackgroundImage->SetColor(Mail->IsRead ? BackgroundSprites.ReadColor : BackgroundSprites.UnreadColor);
    LoadInto(*IconImage, Mail->IsRead ? icons.ReadSprite : icons.UnreadSprite);
    // An unread mail has no expiry date yet, so there is no time to show.
    ExpirationDateText->GetObject().SetActive(Mail->IsRead);
    if (Mail->IsRead) {
        ExpirationDateText->ChangeValues(MailExpiryText(*Mail));
    }
}

void MailInboxEntryUI::OnEntryClicked()
{
    if (Mail && TabsController) {
        MailContentPopup::Open(Mail, TabsController);
    }
}

void MailInboxEntryUI::OnMailExpired()
{
    if (TabsController) {
        // The controller destroys this row, so nothing of it may be used after the call.
        TabsController->OnMailExpired(*this);
    }
}

void MailInboxEntryUI::Unhook()
{
    ReadListener.Dispose();
    ExpiredListener.Dispose();
}

void MailInboxEntryUI::OnDestroyed()
{
    Unhook();
}

// The tabs and the list

void MailInboxTabsController::Initialize()
{
    FilteringTabsController::Initialize();
    // The rows must exist before OnMailLoaded, which sets the buttons and the empty text from
    // them.
    SpawnCurrentMail();
    Inbox->OnMailLoaded();
}

Ref<MailInboxEntryUI> MailInboxTabsController::Spawn(MailPtr mail)
{
    Ref<MailInboxEntryUI> entry = Template<MailInboxEntryUI>::Own().Instantiate(MailRoot.Get());
    SpawnedMail.push_back(entry);
    entry->Setup(std::move(mail), *this);
    return entry;
}

void MailInboxTabsController::SpawnCurrentMail()
{
    for (const MailPtr& mail : MailManager::Instance().CurrentMail) {
        Spawn(mail);
    }
    SortMail();
    // Rows are spawned for mail of every type, so the open tab is selected again to filter them.
    SelectTab(ActiveTab, true);
}

bool MailInboxTabsController::IsApplicableToTab(const MailInboxEntryUI& item,
                                                const TabUI<MailSystem::MailTypes>& tab) const
{
    return item.Mail->Content.Type == tab.TabType;
}

void MailInboxTabsController::OnTabSelected(TabUI<MailSystem::MailTypes>& tab)
{
    // The base comes first, as it filters the rows, and the two calls after it look at which rows
    // are active.
    FilteringTabsController::OnTabSelected(tab);
    Inbox->UpdateButtonStates();
    Inbox->CheckNoMailText();
}

void MailInboxTabsController::AddNewMail(MailPtr mail)
{
    // Read before the pointer is moved into Spawn, after which it is empty.
    const bool shown = mail->Content.Type == ActiveMailType();
    const Ref<MailInboxEntryUI> entry = Spawn(std::move(mail));
    // The tab's filter does not run for a single new row, so its flag is set by hand.
    entry->GetObject().SetActive(shown);
    // On top of the list until the next sort, though last in the order of stepping.
    entry->GetObject().SetSiblingIndex(0);
}

void MailInboxTabsController::OnMailExpired(MailInboxEntryUI& entry)
{
    // Taken off the list before it is destroyed, so the counts below never look at a dead row.
    std::erase_if(SpawnedMail, [&](const Ref<MailInboxEntryUI>& spawned) { return spawned.Get() == &entry; });
    entry.GetObject().Destroy();
    Inbox->CheckNoMailText();
    Inbox->UpdateButtonStates();
}

// Unread mail comes first, and the newest first within each group. A read mail of 5 March and
// unread ones of 1 and 3 March end up as 3, 1, 5. The sort is stable, so mails with equal dates
// keep their order.
void MailInboxTabsController::SortMail()
{
    std::ranges::stable_sort(SpawnedMail, [](const Ref<MailInboxEntryUI>& a, const Ref<MailInboxEntryUI>& b) {
        if (a->Mail->IsRead != b->Mail->IsRead) {
            return !a->Mail->IsRead;
        }
        return a->Mail->ReceivedDate > b->Mail->ReceivedDate;
    });
    // The objects are put in the order of the list, hidden rows included, so the list and the
    // screen agree after each sort.
    for (std::size_t index = 0; index < SpawnedMail.size(); ++index) {
        SpawnedMail[index]->GetObject().SetSiblingIndex(static_cast<int>(index));
    }
}

bool MailInboxTabsController::HasActiveMail() const
{
    return GetActiveMailCount() > 0;
}

bool MailInboxTabsController::HasActiveMailToClaim() const
{
    return std::ranges::any_of(SpawnedMail, [](const Ref<MailInboxEntryUI>& entry) {
        // A mail with rewards becomes read only once they are claimed, so unread stands for
        // unclaimed. Plain messages do not count.
        return entry->GetObject().IsActive() && !entry->Mail->IsRead && entry->Mail->AggregatedReward;
    });
}

bool MailInboxTabsController::HasActiveMailToDelete() const
{
    return std::ranges::any_of(SpawnedMail, [](const Ref<MailInboxEntryUI>& entry) {
        return entry->GetObject().IsActive() && entry->Mail->IsRead;
    });
}

int MailInboxTabsController::GetActiveMailCount() const
{
    return static_cast<int>(std::ranges::count_if(
        SpawnedMail, [](const Ref<MailInboxEntryUI>& entry) { return entry->GetObject().IsActive(); }));
}

// Gives -1 for a mail without a row, such as one that has expired, and the callers rely on that
// value.
int MailInboxTabsController::IndexOf(const MailPtr& mail) const
{
    const auto found = std::ranges::find_if(SpawnedMail, [&](const auto& entry) { return entry->Mail == mail; });
    return found == SpawnedMail.end() ? -1 : static_cast<int>(found - SpawnedMail.begin());
}

MailPtr MailInboxTabsController::GetNextMail(const MailPtr& current) const
{
    const int count = static_cast<int>(SpawnedMail.size());
    // Looks past hidden rows and then wraps round. With A, C active and B hidden between them, A
    // leads to C and C back to A. A mail that is not found starts the search at 0, the first row.
    for (int index = IndexOf(current) + 1; index < count; ++index) {
        if (SpawnedMail[index]->GetObject().IsActive()) {
            return SpawnedMail[index]->Mail;
        }
    }
    for (const Ref<MailInboxEntryUI>& entry : SpawnedMail) {
        if (entry->GetObject().IsActive()) {
            return entry->Mail;
        }
    }
    return current;
}

MailPtr MailInboxTabsController::GetPreviousMail(const MailPtr& current) const
{
    const int start = IndexOf(current);
    // The mirror of GetNextMail. From the first row, or for a mail not found, the loop does not
    // run and the search starts from the end.
    for (int index = start - 1; index >= 0; --index) {
        if (SpawnedMail[index]->GetObject().IsActive()) {
            return SpawnedMail[index]->Mail;
        }
    }
    for (int index = static_cast<int>(SpawnedMail.size()) - 1; index >= 0; --index) {
        if (SpawnedMail[index]->GetObject().IsActive()) {
            return SpawnedMail[index]->Mail;
        }
    }
    return current;
}

bool MailInboxTabsController::HasNextMail(const MailPtr& current) const
{
    const int index = IndexOf(current);
    // The first test is needed because -1 + 1 is 0, which would pass as a valid index in any list
    // that is not empty.
    return index >= 0 && index + 1 < static_cast<int>(SpawnedMail.size());
}

bool MailInboxTabsController::HasPreviousMail(const MailPtr& current) const
{
    return IndexOf(current) > 0;
}

// The inbox

void MailInboxPopup::Open()
{
    PopupRoot::Instance().Open<MailInboxPopup>({}, true);
}

void MailInboxPopup::Init()
{
    BasePopupUI::Init();
    // Must be set before Initialize, which calls back into the inbox.
    TabsController->Inbox = *this;
    TabsController->Initialize();
}

void MailInboxPopup::OnMailLoaded()
{
    Bus::Subscribe<Events::OnMailReceived>(
        *this, [this](const Events::OnMailReceived& message) { OnMailReceived(message.newMail); });
    Bus::Subscribe<Events::OnMailRead>(*this, &MailInboxPopup::OnMailRead);
    UpdateButtonStates();
    CheckNoMailText();
}

void MailInboxPopup::UpdateButtonStates()
{
    ClaimAllButton->SetInteractable(TabsController->HasActiveMailToClaim());
    DeleteAllButton->SetInteractable(TabsController->HasActiveMailToDelete());
}

void MailInboxPopup::CheckNoMailText()
{
    const bool empty = !TabsController->HasActiveMail();
    NoMailParent->SetActive(empty);
    // The key is looked up only for an empty tab, and a type without an entry leaves the text as
    // it was.
    if (std::string key; empty && NoMailLocKeys.TryGetValue(TabsController->ActiveMailType(), key)) {
        NoMailText->ChangeKey(key);
    }
}

void MailInboxPopup::OnMailReceived(const MailPtr& mail)
{
    TabsController->AddNewMail(mail);
    UpdateButtonStates();
    CheckNoMailText();
}

void MailInboxPopup::OnMailRead()
{
    // A mail just read belongs below the unread ones.
    TabsController->SortMail();
    UpdateButtonStates();
}

void MailInboxPopup::ClaimAll()
{
    // The open tab's type goes with the call, in keeping with the button, whose state is worked
    // out from that tab's rows alone.
    MailManager::Instance().ClaimAll(TabsController->ActiveMailType());
    TabsController->SortMail();
}

void MailInboxPopup::DeleteAll()
{
    MailManager::Instance().DeleteAllRead(TabsController->ActiveMailType());
    DeleteAllButton->SetInteractable(false);
}

} // namespace Qel::UI

// The inbox as a player uses it: its two tabs, reading and claiming a mail, stepping between mails, and deleting.
#include "engine/ui/push_button.h"
#include "game/core/save/persistent_game_state.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_content_popup.h"
#include "game/social/mail/mail_manager.h"
#include "game/ui/popups/popup_root.h"
#include "support/journey.h"

namespace Qel {
namespace {

using MailSystem::MailTypes;
using MailPtr = std::shared_ptr<MailSystem::Mail>;

class MailJourney : public Journey {
protected:
    static MailSystem::MailManager& Box() { return MailSystem::MailManager::Instance(); }

    static MailPtr Post(std::string header, MailTypes type = MailTypes::Message, int food = 0)
    {
        std::shared_ptr<GameData::MissionRewardsSet> rewards;
        if (food > 0) {
            GameData::MissionRewardsData row;
            row.Type = GameData::RewardType::Resources;
            row.RewardId = "Food";
            row.Count = food;
            rewards = std::make_shared<GameData::MissionRewardsSet>();
            rewards->AddItem(row);
        }
        Box().SendMail({.HeaderKey = "mail.patchheader",
                        .HeaderArgs = Json::Array({std::move(header)}),
                        .DescriptionKey = "mail.goalbody",
                        .Type = type,
                        .Rewards = std::move(rewards)});
        return Box().CurrentMail.back();
    }

    static void EmptyBox()
    {
        for (const MailPtr& mail : std::vector(Box().CurrentMail)) {
            Box().Delete(mail);
        }
    }

    bool IsOn(std::string_view path) const { return Find(path).RequireComponent<PushButton>().IsInteractable(); }

    static MailPtr Shown()
    {
        const auto* page = UI::PopupRoot::Instance().TryGetActivePopupOfType<UI::MailContentPopup>();
        return page ? page->CurrentMail : nullptr;
    }

    void OpenInbox()
    {
        Tap("MailButton");
        Until("MailInboxPopup/Tabs");
        Wait(0.5f);
    }

    void Open(std::string_view header)
    {
        Tap("MailInboxPopup/MailEntry/=New in version " + std::string(header));
        Until("MailContentPopup/Description");
    }
};

TEST_F(MailJourney, ReadingClaimingAndSteppingThroughTheInboxTabByTab)
{
    StartFrom("established", R"({"Ints": {"Food": 0}})");
    Until("BuildButton");
    EmptyBox();
    const MailPtr gift = Post("A", MailTypes::Message, 100);
    const MailPtr note = Post("B");
    Post("C", MailTypes::News);
    OpenInbox();
    EXPECT_TRUE(IsShown("MailEntry/=New in version A"));
    EXPECT_FALSE(IsShown("MailEntry/=New in version C")) << "news waits on its own tab";
    EXPECT_TRUE(IsOn("MailInboxPopup/ClaimAll")) << "an unread mail with rewards is shown";
    EXPECT_FALSE(IsOn("MailInboxPopup/DeleteAll")) << "nothing shown is read";
    Shot("mail_inbox");

    // A plain message is read as it opens: no claim, and its days start.
    Open("B");
    EXPECT_TRUE(note->IsRead);
    EXPECT_FALSE(IsShown("MailContentPopup/Claim"));
    EXPECT_TRUE(IsShown("MailContentPopup/Expiry"));
    // Stepping goes by the list, in which unread mail leads; from the last row it wraps around.
    EXPECT_FALSE(IsOn("MailContentPopup/NextMail")) << "the read mail is last";
    Tap("MailContentPopup/PreviousMail");
    EXPECT_EQ(Shown(), gift);
    EXPECT_TRUE(IsShown("MailContentPopup/Claim"));
    EXPECT_FALSE(IsShown("MailContentPopup/Expiry")) << "an unclaimed mail does not expire";
    // Its one reward stands in the middle under "Enclosed", not at the left end of the room for more.
    EXPECT_NEAR(ScreenRectOf("MailContentPopup/Rewards/MailReward").Center().x,
                ScreenRectOf("MailContentPopup/Rewards").Center().x, 1);
    Shot("mail_reward");
    Tap("MailContentPopup/Claim");
    EXPECT_TRUE(gift->IsRead);
    EXPECT_EQ(CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Food), 100);
    EXPECT_FALSE(IsOn("MailContentPopup/Claim"));
    EXPECT_TRUE(IsShown("MailContentPopup/Expiry"));
    Wait(1);
    Tap("MailContentPopup/CloseButton");
    UntilGone("MailContentPopup");
    EXPECT_TRUE(IsShown("MailEntry/Expiry")) << "the rows turned to read";
    EXPECT_FALSE(IsOn("MailInboxPopup/ClaimAll"));
    EXPECT_TRUE(IsOn("MailInboxPopup/DeleteAll"));

    // Mail that comes while the inbox is open joins its own tab, out of sight of the other.
    Post("D", MailTypes::News);
    Wait(0.5f);
    EXPECT_FALSE(IsShown("MailEntry/=New in version D"));
    Tap("MailInboxPopup/News");
    EXPECT_TRUE(IsShown("MailEntry/=New in version D"));
    EXPECT_TRUE(IsShown("MailEntry/=New in version C"));
    EXPECT_FALSE(IsShown("MailEntry/=New in version A"));

    Tap("MailInboxPopup/Messages");
    Tap("MailInboxPopup/DeleteAll");
    UntilGone("MailEntry");
    EXPECT_FALSE(IsOn("MailInboxPopup/DeleteAll"));
    EXPECT_EQ(TextOf("MailInboxPopup/NoMail"), "No letters for now.");
    EXPECT_EQ(Box().CurrentMail.size(), 2U) << "the news stays";
    Shot("mail_inbox_empty");
}

// What a claim pays and the mail that says it was claimed reach the backend in one upload: at no moment does the
// backend hold the one without the other, so that a game killed at any moment neither loses the reward nor pays it
// twice. Checked over the half minute of the next regular upload, by one claim and by "claim all".
TEST_F(MailJourney, AClaimedRewardAndItsMailAreNeverStoredApart)
{
    StartFrom("established", R"({"Ints": {"Food": 0}})");
    Until("BuildButton");
    EmptyBox();
    const auto stored = [this] {
        const Json mail = Json::Parse(Record("Mail"));
        const int claimed = static_cast<int>(std::ranges::count_if(
            mail.Items(), [](const Json& entry) { return entry.At("RC").AsBool() && !entry.At("C")["R"].IsNull(); }));
        return std::pair(claimed, Json::Parse(Record("Ints"))["Food"].AsInt() / 100);
    };
    for (const bool claimAll : {false, true}) {
        SCOPED_TRACE(claimAll ? "claim all" : "one claim");
        Post(claimAll ? "B" : "A", MailTypes::Message, 100);
        Step();
        const int claimed = stored().first;
        EXPECT_EQ(stored().second, claimed) << "the mail is stored unclaimed before the claim";
        OpenInbox();
        if (claimAll) {
            Tap("MailInboxPopup/ClaimAll");
        } else {
            Open("A");
            Tap("MailContentPopup/Claim");
        }
        for (int second = 0; second <= PersistentGameState::AutoSyncInterval + 1; ++second) {
            const auto [mail, food] = stored();
            ASSERT_EQ(mail, food) << second << " s after the claim";
            Wait(1);
        }
        EXPECT_EQ(stored().first, claimed + 1);
        GoHome();
    }
}

TEST_F(MailJourney, AMailsDayComesBeforeItsMonthWhereThePlayersLanguageSaysSo)
{
    Launch.ScriptedLanguage = "es";
    StartFrom("established");
    Until("BuildButton");
    EmptyBox();
    Post("A");
    Tap("MailButton");
    Until("MailInboxPopup/Tabs");
    EXPECT_EQ(TextOf("MailEntry/Received"), "Recibido el 07/01/2030");
    Tap("MailInboxPopup/MailEntry");
    Until("MailContentPopup/Description");
    EXPECT_EQ(TextOf("MailContentPopup/Received"), "Recibido el 07/01/2030");
}

TEST_F(MailJourney, OnlyAnUnreadMailAsksBeforeItIsDeletedAndEitherWayItsPageCloses)
{
    StartFrom("established");
    Until("BuildButton");
    EmptyBox();
    const MailPtr unread = Post("A", MailTypes::Message, 100);
    const MailPtr read = Post("B");
    OpenInbox();
    Open("A");
    Tap("MailContentPopup/Delete");
    Until("GenericTwoButtonPopup/Button1");
    Shot("mail_delete_confirmation");
    Tap("GenericTwoButtonPopup/Button1");
    UntilGone("MailContentPopup");
    EXPECT_TRUE(IsShown("MailInboxPopup")) << "the inbox stays";
    EXPECT_EQ(std::ranges::count(Box().CurrentMail, unread), 0);

    Open("B");
    Tap("MailContentPopup/Delete");
    UntilGone("MailContentPopup");
    EXPECT_FALSE(IsShown("GenericTwoButtonPopup"));
    EXPECT_TRUE(Box().CurrentMail.empty());
    EXPECT_EQ(TextOf("MailInboxPopup/NoMail"), "No letters for now.");
}

} // namespace
} // namespace Qel

// One player signed in to the games service on two devices, a phone and a tablet, each a game of its own on one
// backend.
#include "foundation/files.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace Qel {
namespace {

using testing::HasSubstr;

/// What each record of "Ints" printed in `text` holds of `resource`, in turn.
std::vector<int> Recorded(const std::string& text, const std::string& resource)
{
    const std::regex held(fmt::format(R"("{}":(\d+))", resource));
    std::vector<int> amounts;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), held); at != std::sregex_iterator(); ++at) {
        amounts.push_back(std::stoi((*at)[1]));
    }
    return amounts;
}

/// What the last tree printed in `text` shows of `resource` on the resource bar.
int Shown(const std::string& text, const std::string& resource)
{
    const std::regex bar(fmt::format(R"re(\n *{}[^\n]*\n *"(\d+)")re", resource));
    int shown = -1;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), bar); at != std::sregex_iterator(); ++at) {
        shown = std::stoi((*at)[1]);
    }
    return shown;
}

std::vector<int> GemsRecorded(const std::string& text)
{
    return Recorded(text, "Premium");
}

int GemsShown(const std::string& text)
{
    return Shown(text, "Premium");
}

struct Played {
    std::string Phone, Tablet, TabletErrors, Again;
    /// The tablet's store's ledger once it has quit, before anything starts again.
    std::string TabletsLedger, PhonesLedger;
};

/// The tablet loads the save, and then the phone signs in and plays `phone`. Then the tablet plays `tablet`, and last
/// `again` ("phone" or "tablet") starts anew and prints the account's "Ints".
Played PlayOnBoth(const std::string& phone, const std::string& tablet, const std::string& again)
{
    const std::string drive = std::filesystem::read_symlink("/proc/self/exe").replace_filename("qel-drive");
    const Files::TemporaryFolder folder;
    const std::string script = R"(set -e
D=$PWD/data; Q=")" + drive + R"("
for p in phone tablet; do mkdir -p $D/profiles/$p; done
printf 'wait 3\n' | $Q --data-dir $D --profile phone --from established >/dev/null 2>&1
for p in phone tablet; do echo '{"Games": {"SignedIn": true, "PlayerId": "ada"}}' > $D/profiles/$p/services.json; done
printf 'wait 3\n' | $Q --data-dir $D --profile phone >/dev/null 2>&1
mkfifo tablet.fifo
$Q --data-dir $D --profile tablet < tablet.fifo > tablet.out 2> tablet.err &
tablet=$!
exec 7>tablet.fifo
echo 'wait 2' >&7; sleep 3
printf ')" + phone + R"(' | $Q --data-dir $D --profile phone > phone.out
printf ')" + tablet + R"(' >&7
exec 7>&-
wait $tablet || echo "the tablet stopped with $?" >> tablet.err
for p in phone tablet; do cp $D/profiles/$p/purchases.json $p-ledger.json 2>/dev/null || touch $p-ledger.json; done
printf 'wait 3\nrecord Ints\n' | $Q --data-dir $D --profile )" +
                               again + R"( > again.out
)";
    Files::WriteAtomically(folder.GetPath() / "play.sh", script);
    const int status = std::system(fmt::format("cd '{}' && bash play.sh", folder.GetPath().string()).c_str());
    const auto read = [&](const char* name) { return Files::Read(folder.GetPath() / name); };
    EXPECT_EQ(status, 0) << read("tablet.err");
    return {read("phone.out"), read("tablet.out"),         read("tablet.err"),
            read("again.out"), read("tablet-ledger.json"), read("phone-ledger.json")};
}

const std::string Told = "This account is now played on another device. Retry to play here with what was saved there";
constexpr std::string_view NothingPending = R"("Pending":{})";

// The tablet loads the save, and then the phone signs in, claims a mail and buys gems. The tablet's next upload, which
// would put the gems back, is refused, and the tablet says so; its Retry plays on with what the phone saved.
TEST(TwoDevices, TheGameSignedInLastPlaysTheAccountAndTheOlderOneIsToldAndOverwritesNothing)
{
    const Played played = PlayOnBoth(
        R"(wait 2\nrecord Ints\nclaim mail\nclaim purchase\nwait 3\nrecord Ints\n)",
        R"(pause\nresume\nwait 2\ntree\nrecord Ints\ntap Button0\nwait 5\npause\nresume\nwait 2\ntree\nrecord Ints\n)",
        "phone");
    const std::vector<int> phone = GemsRecorded(played.Phone);
    ASSERT_EQ(phone.size(), 2u);
    ASSERT_EQ(phone[1], phone[0] + 150) << "the mail's 50 gems and the purchase's 100";

    const std::vector<int> tabletsUploads = GemsRecorded(played.Tablet);
    ASSERT_FALSE(tabletsUploads.empty());
    EXPECT_EQ(tabletsUploads[0], phone[1]) << "the tablet's upload put the phone's gems back";
    EXPECT_EQ(GemsRecorded(played.Again), std::vector<int>{phone[1]}) << "the phone's next start";
    EXPECT_THAT(played.PhonesLedger, HasSubstr(NothingPending));

    const std::size_t toldAt = played.Tablet.find(Told);
    ASSERT_NE(toldAt, std::string::npos) << "the tablet was not told:\n" << played.TabletErrors;
    EXPECT_EQ(played.Tablet.find(Told, toldAt + 1), std::string::npos) << "told once, and not again once it plays on";
    EXPECT_EQ(tabletsUploads, std::vector<int>(2, phone[1])) << "the backend after each of the tablet's uploads";
    EXPECT_EQ(GemsShown(played.Tablet), phone[1]) << "the tablet plays on with what the phone saved";
    EXPECT_EQ(played.TabletErrors, "");
}

// Gems bought on the older device, before its upload is refused or while it says so: they are paid for, so the game
// that Retry loads grants them, and they stay with the account. The store hears that they were granted only from a
// save that holds them, which here is the save after Retry.
TEST(TwoDevices, GemsBoughtOnTheOlderDeviceAreGrantedAfterRetryAndConfirmedOnlyOnceSaved)
{
    struct Case {
        const char* Name;
        std::string Tablet;
    };
    const Case cases[] = {
        {"paid before the refusal", R"(sheet\npay\nwait 3\n)"},
        {"paid while told", R"(sheet\npause\nresume\nwait 2\npay\nwait 3\n)"},
    };
    for (const Case& each : cases) {
        const Played played = PlayOnBoth(
            R"(wait 2\nrecord Ints\n)",
            each.Tablet + R"(tree\ntap Button0\nwait 6\npause\nresume\nwait 3\ntree\nrecord Ints\n)", "tablet");
        const std::vector<int> phone = GemsRecorded(played.Phone);
        ASSERT_EQ(phone.size(), 1u) << each.Name;
        const int bought = phone[0] + 100;
        EXPECT_NE(played.Tablet.find(Told), std::string::npos) << each.Name << ": the tablet was not told";
        EXPECT_EQ(GemsShown(played.Tablet), bought) << each.Name << ": the tablet's bar after Retry";
        const std::vector<int> saved = GemsRecorded(played.Tablet);
        ASSERT_EQ(saved.size(), 1u) << each.Name;
        const bool confirmed = played.TabletsLedger.find(NothingPending) != std::string::npos;
        EXPECT_TRUE(!confirmed || saved[0] == bought)
            << each.Name << ": the store was told of the grant, but the account holds " << saved[0];
        EXPECT_EQ(saved[0], bought) << each.Name << ": the account after Retry";
        EXPECT_TRUE(confirmed) << each.Name << ": the store's ledger after Retry: " << played.TabletsLedger;
        EXPECT_EQ(GemsRecorded(played.Again), std::vector<int>{bought}) << each.Name << ": the tablet's next start";
        EXPECT_EQ(played.TabletErrors, "") << each.Name;
    }
}

// The older device's word cannot be sent away with the back key: the game must not play on with nothing saved. Half
// a minute later the word stands, a harvest cannot be reached under it, and the next start has what the bar showed.
TEST(TwoDevices, TheOlderDevicesWordStandsUntilAnsweredSoNothingItMakesIsLost)
{
    const Played played =
        PlayOnBoth(R"(wait 2\n)",
                   R"(pause\nresume\nwait 2\nback\nwait 35\ntree\ntap meadow_1_1/MaterialProduction\n)"
                   R"(wait 2\npause\nresume\nwait 3\ntree\n)",
                   "tablet");
    EXPECT_NE(played.Tablet.find(Told), std::string::npos) << "after the back key and half a minute";
    EXPECT_THAT(played.TabletErrors, HasSubstr("Cannot reach meadow_1_1/MaterialProduction"));
    const int made = Shown(played.Tablet, "Materials");
    ASSERT_GT(made, 0) << played.Tablet;
    EXPECT_EQ(Recorded(played.Again, "Materials"), std::vector<int>{made}) << "the tablet's next start";
}

} // namespace
} // namespace Qel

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

/// The gems that each record of "Ints" printed in `text` holds, in turn.
std::vector<int> GemsRecorded(const std::string& text)
{
    static const std::regex premium(R"("Premium":(\d+))");
    std::vector<int> gems;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), premium); at != std::sregex_iterator(); ++at) {
        gems.push_back(std::stoi((*at)[1]));
    }
    return gems;
}

/// The gems that the last tree printed in `text` shows on the resource bar.
int GemsShown(const std::string& text)
{
    static const std::regex premium(R"re(\n *Premium[^\n]*\n *"(\d+)")re");
    int shown = -1;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), premium); at != std::sregex_iterator(); ++at) {
        shown = std::stoi((*at)[1]);
    }
    return shown;
}

// The tablet loads the save, and then the phone signs in, claims a mail and buys gems. The tablet's next upload, which
// would put the gems back, is refused, and the tablet says so; its Retry plays on with what the phone saved.
TEST(TwoDevices, TheGameSignedInLastPlaysTheAccountAndTheOlderOneIsToldAndOverwritesNothing)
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
printf 'wait 2\nrecord Ints\nclaim mail\nclaim purchase\nwait 3\nrecord Ints\n' | $Q --data-dir $D --profile phone > phone.out
printf 'pause\nresume\nwait 2\ntree\nrecord Ints\ntap Button0\nwait 5\npause\nresume\nwait 2\ntree\nrecord Ints\n' >&7
exec 7>&-
wait $tablet || echo "the tablet stopped with $?" >> tablet.err
printf 'wait 3\nrecord Ints\n' | $Q --data-dir $D --profile phone > again.out
)";
    Files::WriteAtomically(folder.GetPath() / "play.sh", script);
    const int status = std::system(fmt::format("cd '{}' && bash play.sh", folder.GetPath().string()).c_str());
    ASSERT_EQ(status, 0) << Files::Read(folder.GetPath() / "tablet.err");

    const std::vector<int> phone = GemsRecorded(Files::Read(folder.GetPath() / "phone.out"));
    ASSERT_EQ(phone.size(), 2u);
    ASSERT_EQ(phone[1], phone[0] + 150) << "the mail's 50 gems and the purchase's 100";

    const std::string tablet = Files::Read(folder.GetPath() / "tablet.out");
    const std::vector<int> tabletsUploads = GemsRecorded(tablet);
    ASSERT_FALSE(tabletsUploads.empty());
    EXPECT_EQ(tabletsUploads[0], phone[1]) << "the tablet's upload put the phone's gems back";
    EXPECT_EQ(GemsRecorded(Files::Read(folder.GetPath() / "again.out")), std::vector<int>{phone[1]})
        << "the phone's next start";
    EXPECT_THAT(Files::Read(folder.GetPath() / "data/profiles/phone/purchases.json"), HasSubstr(R"("Pending":{})"));

    const std::string told =
        "This account is now played on another device. Retry to play here with what was saved there";
    const std::size_t toldAt = tablet.find(told);
    ASSERT_NE(toldAt, std::string::npos) << "the tablet was not told:\n"
                                         << Files::Read(folder.GetPath() / "tablet.err");
    EXPECT_EQ(tablet.find(told, toldAt + 1), std::string::npos) << "told once, and not again once it plays on";
    EXPECT_EQ(tabletsUploads, std::vector<int>(2, phone[1])) << "the backend after each of the tablet's uploads";
    EXPECT_EQ(GemsShown(tablet), phone[1]) << "the tablet plays on with what the phone saved";
    EXPECT_EQ(Files::Read(folder.GetPath() / "tablet.err"), "");
}

} // namespace
} // namespace Qel

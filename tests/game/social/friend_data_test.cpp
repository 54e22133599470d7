/*
 * Looks entries up in a friend list, once by part of their id or name and once by the whole id.
 * The entries are built in memory, with or without a profile, and a lookup that finds nothing
 * counts as an empty id.
 */
#include "game/social/friends/friend_data.h"
#include "support/rules_test.h"

namespace Qel::Testing {
namespace {

using Social::FriendData;
using Social::FriendDataList;

class FriendDataTest : public RulesTest {
protected:
    static std::shared_ptr<FriendData> Entry(std::string id, std::optional<std::string> name)
    {
        std::optional<Services::PlayerProfileModel> profile;
        if (name) {
            profile = Services::PlayerProfileModel{*name, ""};
        }
        return std::make_shared<FriendData>(Services::FriendInfo{std::move(id), {"confirmed"}, profile});
    }
};

TEST_F(FriendDataTest, ASearchMatchesPartOfAnIdExactlyOrPartOfANameInAnyCase)
{
    FriendDataList list;
    list.push_back(Entry("AB12", std::nullopt));
    list.push_back(Entry("CD34", "xAbCx"));
    list.push_back(Entry("EF56", "   "));
    struct Case {
        std::string Query;
        bool CheckDisplayName;
        std::string Expected;
    };
    // An empty query is part of any id, so the first entry comes back. The padded "  abc " still
    // finds xAbCx, while AB12 has no profile and so cannot be found by name.
    const Case cases[] = {
        {"B1", false, "AB12"}, {"  abc ", true, "CD34"}, {"abc", false, ""}, {"b1", true, ""},
        {"", false, "AB12"},   {"EF56", false, "EF56"},  {"zzz", true, ""},
    };
    for (const Case& test : cases) {
        const auto found = list.TryGetFriend(test.Query, test.CheckDisplayName);
        EXPECT_EQ(found ? found->GetId() : "", test.Expected) << '"' << test.Query << '"';
    }
    EXPECT_TRUE(list.HasFriend("CD34"));
    EXPECT_FALSE(list.HasFriend("CD3"));
}

} // namespace
} // namespace Qel::Testing

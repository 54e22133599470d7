/*
 * Decides whether a gift that a player sends is one of the two configured sets, and which.
 * CheckGift parses the sent rows into a GiftSet, builds the configured sets in the same form from
 * the content tables, and compares them field by field. The rewards it returns are written from
 * the parsed rows, not copied from the request.
 */
#include "services/backend/gift_sets.h"

#include "foundation/json_convert.h"
#include "services/backend/request.h"
#include "services/backend/title_content.h"

namespace Qel::Services::Server {
namespace {

// The tables may spell these by name; a gift carries their numbers.
QEL_ENUM(GiftRarity, Common, Rare, Epic, Legendary, None = 99);
QEL_ENUM(GiftKind, Item, Hero, Resources, Lootbox, Experience, EventHero);

struct GiftRow {
    std::string Id;
    std::string RewardId;
    GiftRarity RewardRarity = GiftRarity::Common;
    GiftKind Type = GiftKind::Item;
    int Count = 0;
    int Level = 0;
    bool IsLevelFixed = false;

    bool operator==(const GiftRow&) const = default;
    QEL_JSON(Id, RewardId, RewardRarity, Type, Count, Level, IsLevelFixed)
};

struct GiftSet {
    OrderedMap<std::string, GiftRow> Data;

    QEL_JSON(Data)
};

/// As the game builds it: empty rows are dropped and rows of one reward add up.
GiftSet ReadConfiguredSet(TitleContent& content, std::string_view configurationKey)
{
    const std::string id = content.Table("configuration").At(configurationKey).AsString();
    GiftSet set;
    for (const GiftRow& row : FromJson<std::vector<GiftRow>>(content.Table("gift_rewards"))) {
        if (row.Id != id || row.Count <= 0) {
            continue;
        }
        // Only the count is added; the other fields stay those of the reward's first row. Rows of
        // 2 and 3 for one RewardId become one row of 5.
        if (GiftRow* earlier = set.Data.Find(row.RewardId)) {
            earlier->Count += row.Count;
        } else {
            set.Data.Add(row.RewardId, row);
        }
    }
    return set;
}

GiftSet ReadSentSet(const Json& gift)
{
    try {
        return FromJson<GiftSet>(gift.At("R"));
    } catch (const JsonError& error) {
        throw Refusal(BackendErrorCode::InvalidParams, std::string("The gift is malformed: ") + error.what());
    }
}

} // namespace

CheckedGift CheckGift(TitleContent& content, const Json& gift)
{
    const GiftSet sent = ReadSentSet(gift);
    const bool isFree = sent.Data == ReadConfiguredSet(content, "FriendGiftFreeId").Data;
    // The premium set is built only when the free one did not match, so a gift equal to both
    // counts as free.
    Require(isFree || sent.Data == ReadConfiguredSet(content, "FriendGiftPaidId").Data,
            "The gift is neither of the two that can be sent");
    return {ToJson(sent), isFree};
}

} // namespace Qel::Services::Server

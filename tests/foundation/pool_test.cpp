/*
 * Follows three handles through a pool and compares the recorded callbacks, which tell renting,
 * returning and making apart.
 */
#include "foundation/pool.h"

#include <gmock/gmock.h>

#include <memory>

namespace Qel {
namespace {

/// Tests false once its item has gone, as a reference to a destroyed object does.
struct Handle {
    int Id = 0;
    std::shared_ptr<bool> Alive;

    explicit operator bool() const { return Alive && *Alive; }
    // Only Id counts, so a handle can be compared whether or not its item is alive.
    bool operator==(const Handle& other) const { return Id == other.Id; }
};

TEST(Pool, RentsWhatRestedLongestAndPassesOverWhatHasGone)
{
    int made = 0;
    std::vector<int> rented;
    std::vector<int> returned;
    Pool<Handle> pool;
    pool.Create = [&] { return Handle{++made, std::make_shared<bool>(true)}; };
    pool.OnRent = [&](const Handle& item) { rented.push_back(item.Id); };
    pool.OnReturn = [&](const Handle& item) { returned.push_back(item.Id); };

    // Preloading reports items 1 and 2 as returned, which is why that list starts with them.
    pool.Preload(2);
    const Handle first = pool.Rent();
    const Handle second = pool.Rent();
    const Handle third = pool.Rent();
    pool.Return(third);
    // The second return of the same item and the empty handle below are ignored, so the idle queue
    // is 3, 2, 1.
    pool.Return(third);
    pool.Return(second);
    pool.Return(first);
    pool.Return({});
    EXPECT_EQ(pool.IdleCount(), 3);

    *second.Alive = false;
    EXPECT_EQ(pool.Rent(), third);
    EXPECT_EQ(pool.Rent(), first);
    // Item 2 was passed over as gone and the queue is empty, so a fourth is made.
    EXPECT_EQ(pool.Rent().Id, 4);
    EXPECT_THAT(rented, testing::ElementsAre(1, 2, 3, 3, 1, 4));
    EXPECT_THAT(returned, testing::ElementsAre(1, 2, 3, 2, 1));
}

} // namespace
} // namespace Qel

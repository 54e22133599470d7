/*
 * Checks the teardown order of singletons and the refusal of one that needs itself.
 */
#include "foundation/singleton.h"

#include <gtest/gtest.h>

namespace Qel {
namespace {

struct Ledger {
    int Gold = 0;
};

struct Bank {
    Ledger& Books = Singleton<Ledger>();
    // Bank's constructor makes the Ledger, so the Ledger must still be found while Bank is being
    // destroyed.
    ~Bank() { EXPECT_EQ(FindSingleton<Ledger>(), &Books); }
};

struct Ouroboros {
    Ouroboros() { Singleton<Ouroboros>(); }
};

TEST(Singleton, TearDownKeepsDependenciesToTheLastAndStartsAfresh)
{
    Singleton<Bank>().Books.Gold = 9;
    TearDownSingletons();
    EXPECT_EQ(FindSingleton<Bank>(), nullptr);
    EXPECT_EQ(Singleton<Ledger>().Gold, 0);
}

TEST(Singleton, OneThatNeedsItselfThrows)
{
    EXPECT_THROW(Singleton<Ouroboros>(), std::logic_error);
}

} // namespace
} // namespace Qel

/*
 * Runs a check on the content as it stands, then once for each listed mistake, in a fresh World
 * with that one value replaced, to prove that the check reports it.
 */
#include "content/check.h"

#include <gmock/gmock.h>

#include <set>

namespace Qel::ContentCheck {

void Verify(void (*check)(World&), std::initializer_list<Mistake> mistakes)
{
    World world;
    check(world);
    for (const std::string& fault : std::set(world.GetFaults().begin(), world.GetFaults().end())) {
        ADD_FAILURE() << "content/" << fault;
    }
    // Faults already present could match a mistake's text and hide a miss.
    if (!world.GetFaults().empty()) {
        return;
    }
    for (const Mistake& mistake : mistakes) {
        World spoilt;
        spoilt.Edit(mistake.File, mistake.Path, mistake.Value);
        check(spoilt);
        EXPECT_THAT(spoilt.GetFaults(), testing::Contains(testing::HasSubstr(mistake.Fault)))
            << "The check misses a mistake at " << mistake.File << ": " << mistake.Path;
    }
}

} // namespace Qel::ContentCheck

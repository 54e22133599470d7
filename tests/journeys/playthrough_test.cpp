// A whole game played from a fresh save by taps and time alone, with no purchase.
#include "journeys/playthrough.h"

#include <fmt/format.h>

namespace Qel {
namespace {

class PlaythroughJourney : public Testing::Playthrough {};

TEST_F(PlaythroughJourney, ANewPlayerFinishesTheTutorialAndTheFirstChapter)
{
    Begin();
    WinUpTo("01_08");
    fmt::print("{} fights, {} lost, {:.1f} days\n", Tally.Fights, Tally.Defeats, Tally.Played().TotalDays());
}

} // namespace
} // namespace Qel

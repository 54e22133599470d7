#include "game/missions/screens/win_screen_ui.h"

#include <gtest/gtest.h>

namespace Qel::UI {
namespace {

TEST(WinScreenStars, TheBarStopsBetweenTheStarsThatThePartysHealthLiesBetween)
{
    const std::vector<float> thresholds{0, 0.3f, 0.7f};
    const std::vector<float> positions{0.1f, 0.55f, 1};
    struct Case {
        float Progress;
        int Star;
        float Width;
    };
    const Case cases[] = {
        {0, 0, 0.1f},
        {0.15f, 0, 0.1f + 0.45f * 0.5f},
        {0.55f, 1, 0.55f + 0.45f * (0.55f - 0.3f) / 0.4f},
        {0.7f, 2, 1},
        {1, 2, 1},
        // An auto-win's ratio can fall below every threshold of its own.
        {-0.5f, 0, 0.1f},
    };
    for (const Case& test : cases) {
        const WinScreenAnimation::StarLevel level =
            WinScreenAnimation::FindStarLevel(test.Progress, thresholds, positions);
        EXPECT_EQ(level.Index, test.Star) << test.Progress;
        EXPECT_NEAR(level.Width, test.Width, 1e-5f) << test.Progress;
    }
}

} // namespace
} // namespace Qel::UI

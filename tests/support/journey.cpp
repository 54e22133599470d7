#include "support/journey.h"

#include "drive/inspection.h"
#include "engine/render/png.h"
#include "support/engine_test.h"

#include <fmt/format.h>

namespace Qel::Testing {

Bitmap Journey::Shot(std::string_view name)
{
    return SavePicture(PicturePath(name));
}

void Journey::AtEveryScreenShape(std::string_view save, std::string_view changes, const std::function<void()>& play)
{
    for (const Vec2 size : {Vec2(1280, 720), Vec2(1024, 768), Vec2(2520, 1080)}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Launch.Size = size;
        StartFrom(save, changes);
        play();
        Quit();
    }
}

void Journey::TearDown()
{
    if (HasFailure()) {
        const auto file =
            PicturePath(fmt::format("failed/{}", testing::UnitTest::GetInstance()->current_test_info()->name()));
        WritePng(Picture(), file);
        fmt::print("The last screen, pictured in {}:\n{}", file.string(), Drive::DescribeScreen());
    }
    Quit();
}

} // namespace Qel::Testing

#include "support/journey.h"

#include "drive/inspection.h"
#include "engine/render/png.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"

#include <fmt/format.h>

namespace Qel::Testing {

Bitmap Journey::Shot(std::string_view name)
{
    return SavePicture(PicturePath(name));
}

void Journey::ExpectReadable(const SceneObject& object, const SceneObject& screen)
{
    constexpr float CaptionSize = 24;
    float scale = 1;
    for (const SceneObject* step = &object; step && step != &screen; step = step->GetParent()) {
        scale *= step->GetLocalScale().x;
    }
    for (Text* text : object.GetComponentsInChildren<Text>()) {
        EXPECT_GE(text->GetShownFontSize() * scale, CaptionSize) << text->GetText() << " is too small to read";
    }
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

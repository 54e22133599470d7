#include "support/engine_test.h"

#include "engine/render/png.h"
#include "engine/scene/scenes.h"

namespace Qel::Testing {

std::filesystem::path PicturePath(std::string_view name)
{
    const auto buildFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    return buildFolder / "pictures" / (std::string(name) + ".png");
}

Bitmap EngineTest::Shot(std::string_view name)
{
    Bitmap picture = Picture();
    WritePng(picture, PicturePath(name));
    return picture;
}

void EngineTest::TearDown()
{
    Scenes::Instance().DestroyAll();
}

} // namespace Qel::Testing

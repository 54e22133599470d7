/*
 * Saves test pictures by name and clears all scenes after each test.
 */
#include "support/engine_test.h"

#include "engine/scene/scenes.h"

namespace Qel::Testing {

std::filesystem::path PicturePath(std::string_view name)
{
    // Two parents up from the running binary: build/tests/run gives build, whatever the working
    // directory.
    const auto buildFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    return buildFolder / "pictures" / (std::string(name) + ".png");
}

Bitmap EngineTest::Shot(std::string_view name)
{
    return SavePicture(PicturePath(name));
}

void EngineTest::TearDown()
{
    Scenes::Instance().DestroyAll();
}

} // namespace Qel::Testing

#include "support/screen_test.h"

#include "app/scenes.h"
#include "engine/assets/catalogue.h"
#include "engine/render/display.h"
#include "engine/scene/scenes.h"
#include "engine/ui/nodes.h"
#include "support/engine_test.h"
#include "support/game_tables.h"

namespace Qel::Testing {

ScreenTest::ScreenTest()
{
    Display::Instance().SetSize({1280, 720});
    LoadGameTables();
    // The templates that content names by address, as the game has them.
    AddScenes(Catalogue::Instance());
    Popups = Template<UI::PopupRoot>::Own().Instantiate();
}

void ScreenTest::TearDown()
{
    Scenes::Instance().DestroyAll();
}

SceneObject& ScreenTest::Show(const Node& widget)
{
    ScreenCanvas("TestCanvas").Child(widget).Spawn();
    Step(2);
    return widget.GetObject();
}

Bitmap ScreenTest::Shot(std::string_view name)
{
    constexpr float SettleSeconds = 0.5f;
    Wait(SettleSeconds);
    return SavePicture(PicturePath(name));
}

} // namespace Qel::Testing

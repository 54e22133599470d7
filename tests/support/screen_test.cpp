#include "support/screen_test.h"

#include "app/scenes.h"
#include "engine/assets/catalogue.h"
#include "engine/render/display.h"
#include "engine/scene/scenes.h"
#include "engine/ui/nodes.h"
#include "engine/ui/rect_transform.h"
#include "foundation/clock.h"
#include "game/core/backend/playfab_manager.h"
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
    // The game shows no screen before the backend has told it the time, and the backend's is the stage's.
    PlayfabManager::Instance().ServerTime = Clock::UtcNow();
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

void ScreenTest::ExpectInGalleryCells(const UI::GalleryGrid& gallery, bool detailed, const SceneObject& first,
                                      const SceneObject& second)
{
    const Vec2 cell = detailed ? gallery.DetailedCellSize : gallery.DefaultCellSize;
    const Vec2 spacing = detailed ? gallery.DetailedCellSpacing : gallery.DefaultCellSpacing;
    const Margins padding = detailed ? gallery.DetailedPadding : gallery.DefaultPadding;
    const auto rectOf = [](const SceneObject& object) -> const RectTransform& {
        return object.RequireComponent<RectTransform>();
    };
    const RectTransform& grid = rectOf(gallery.Grid->GetObject());
    // The room may shrink the grid to fit the screen: measure in the grid's own units.
    const float scale = grid.GetScreenRect().Width / grid.GetSize().x;
    const Rect firstRect = rectOf(first).GetScreenRect();
    EXPECT_EQ(rectOf(first).GetSize(), cell) << "the card fills its cell";
    EXPECT_NEAR((rectOf(second).GetScreenRect().X - firstRect.X) / scale, cell.x + spacing.x, 0.01f)
        << "one cell and the spacing from one card to the next";
    EXPECT_NEAR((grid.GetScreenRect().Max().y - firstRect.Max().y) / scale, padding.Top, 0.01f)
        << "the padding above the first card (screen rectangles run upwards)";
}

} // namespace Qel::Testing

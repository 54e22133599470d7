/*
 * Measures a gallery of five hundred items in two ways: the worst frame while it opens, and the
 * usual frame while it is scrolled. Both load the tables, fill the save with made-up items and
 * then put up the popup root that the gallery opens in. The opening is timed by the shared helper,
 * which needs manual time; the scrolling is timed by the library, with the gallery opened and
 * settled beforehand.
 */
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/scroll_view.h"
#include "foundation/singleton.h"
#include "frame_timing.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/screens/item_gallery_popup.h"
#include "game/heroes/screens/item_tabs_controller.h"
#include "game/ui/popups/popup_root.h"
#include "shipped_tables.h"

#include <benchmark/benchmark.h>

namespace Qel {
namespace {

// Also decides how many frames the opening is given, so a change here lengthens or shortens both
// benchmarks' runs.
constexpr int ItemCount = 500;
/// The cards are made a batch a frame; all of them stand by then.
constexpr int FramesToOpen = ItemCount / UI::ItemTabsController::CardsPerFrame + 12;

/// Every kind of item, at every rarity and many levels.
void FillTheInventory()
{
    // The kinds come from the loaded tables, which therefore have to be read first; with no kinds
    // the modulo below would divide by zero.
    const std::vector<std::string> kinds = GameData::Tables().ItemData.Data.Keys();
    for (int id = 0; id < ItemCount; ++id) {
        // The id is both the save's key and the item's own. Kind, level and rarity each wrap at
        // their own length: item 47 gets level 17 and rarity 3.
        SaveData::Instance().WriteData(
            id, Item::ItemManager::Instance().CreateItem(kinds[static_cast<std::size_t>(id) % kinds.size()], id % 30,
                                                         static_cast<GameData::RarityType>(id % 4), id));
    }
}

void LongestFrameOfOpeningAGalleryOf500Items(benchmark::State& state)
{
    Bench::LoadShippedTables();
    FillTheInventory();
    const Ref<UI::PopupRoot> popups = Template<UI::PopupRoot>::Own().Instantiate();
    Bench::LongestFrameOfOpening(
        state, [] { UI::ItemGalleryPopup::OpenAsGallery(); }, [&] { popups->Clear(); }, FramesToOpen);
    state.counters["items"] = static_cast<double>(SaveData::Instance().DataItem.size());
    TearDownSingletons();
}
BENCHMARK(LongestFrameOfOpeningAGalleryOf500Items)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A frame of the open gallery, short of the graphics device, while a finger drags its 500 cards up and down.
void FrameOfScrollingAGalleryOf500Items(benchmark::State& state)
{
    Bench::LoadShippedTables();
    FillTheInventory();
    const Ref<UI::PopupRoot> popups = Template<UI::PopupRoot>::Own().Instantiate();
    UI::ItemGalleryPopup::OpenAsGallery();
    // Twice the opening's frames pass untimed, so that no cards are still being made while the
    // scrolling is measured.
    for (int frame = 0; frame < FramesToOpen * 2; ++frame) {
        FrameLoop::Instance().Step(Bench::FrameSeconds);
    }
    // The grid is looked up by name and used at once, so it must be in the popup by now.
    SceneObject* grid = popups->GetObject().Find("ItemGrid");
    ScrollView& scroll = grid->RequireComponent<ScrollView>();
    const Vec2 middle = Display::Instance().GetSize() / 2.0f;
    PointerEvent drag{middle, middle, {0, 0}};
    scroll.OnBeginDrag(drag);
    int frame = 0;
    DrawList list;
    DrawList previous;
    for (auto _ : state) {
        // Two seconds one way, and two back.
        const float step = (frame++ / 120) % 2 == 0 ? 24 : -24;
        // Moves straight up or down. Frames 0 to 119 add 24 each, 2880 in all, and the next 120
        // take it back, so the drag does not wander off over a long run.
        drag.Delta = {0, step};
        drag.Position += drag.Delta;
        scroll.OnDrag(drag);
        FrameLoop::Instance().Step(Bench::FrameSeconds);
        // Swapping keeps the last frame for the comparison and reuses the other list for the new
        // one.
        std::swap(list, previous);
        Display::Instance().Paint(list);
        benchmark::DoNotOptimize(list == previous);
    }
    // Taken from the last painted frame alone, not summed over the run.
    state.counters["vertices"] = static_cast<double>(list.GetVertices().size());
    TearDownSingletons();
}
BENCHMARK(FrameOfScrollingAGalleryOf500Items)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Qel

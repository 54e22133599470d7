/*
 * Times one frame of a crowded base map while it is being dragged. FillTheBase writes cleared
 * districts and their buildings to the save; the benchmark then builds and spawns a map, lets it
 * settle, and feeds drag events to the camera between frames. Each timed pass covers the drag, the
 * update, the painting and a comparison with the frame before. The tables and templates have to be
 * loaded before the save is filled, since the filling reads both.
 */
#include "engine/assets/catalogue.h"
#include "engine/assets/content.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/world/ground_camera.h"
#include "foundation/singleton.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/base_map.h"
#include "game/base/map/building_view.h"
#include "game/base/map/camera_control.h"
#include "game/base/map/district.h"
#include "game/base/map/district_building_slots.h"
#include "game/base/map/district_manager.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/floating_ui_root.h"
#include "services/backend/title_content.h"

#include "shipped_tables.h"

#include <benchmark/benchmark.h>

namespace Qel {
namespace {

// The game time that a step advances by, however long the step really takes.
constexpr float FrameSeconds = 1.0f / 60;

/// Every district cleared, and a building on each of its slots: the big ones on the first two big slots, small ones
/// on the small slots of the others.
void FillTheBase()
{
    std::vector<std::shared_ptr<GameData::BuildingData>> small;
    std::vector<std::shared_ptr<GameData::BuildingData>> big;
    for (const auto& row : GameData::Tables().BuildingData.Data.Values()) {
        (row->SlotType == Base::BuildingSlotType::Big ? big : small).push_back(row);
    }
    // This map is never spawned: it is built to read the districts' save ids and slots from.
    const Node probe = Base::BuildBaseMap();
    std::size_t next = 0;
    for (const auto& child : probe.Part("Districts").GetObject().GetChildren()) {
        const Base::District& district = child->RequireComponent<Base::District>();
        SaveData::Instance().WriteData(district.SaveId, 1);
        const auto& slots = district.BuildingSlots->BuildingSlots;
        const int bigCount = district.BuildingSlots->BigSlotCount;
        for (int i = 0; i < bigCount; ++i) {
            // Even big slots get a big building; for odd ones the small slots that belong to them
            // are filled instead. With four big slots, 0 and 2 take big buildings, while 1 and 3
            // are split.
            if (i % 2 == 0) {
                // One running number picks from both lists and wraps at the end of each, so kinds
                // repeat once they run out. The modulo needs at least one row of each size.
                BuildingManager::Instance().CreateAndWriteToSaveData(slots[i]->SaveId, big[next++ % big.size()]->Id);
                continue;
            }
            for (int j = 0; j < Base::DistrictBuildingSlots::SmallSlotsPerBig; ++j) {
                // The small slots follow all the big ones in the list, in groups of
                // SmallSlotsPerBig. With 4 big slots and, say, 4 small ones to each, i = 1 and j =
                // 2 give 4 + 4 + 2 = 10.
                const int index = bigCount + Base::DistrictBuildingSlots::SmallSlotsPerBig * i + j;
                BuildingManager::Instance().CreateAndWriteToSaveData(slots[index]->SaveId,
                                                                     small[next++ % small.size()]->Id);
            }
        }
    }
}

/// A frame of the whole base, short of the graphics device, while a finger drags the map to and fro.
void FrameOfAFullBaseWhilePanning(benchmark::State& state)
{
    Bench::LoadShippedTables();
    Base::AddBaseMapTemplates(Catalogue::Instance());
    // Has to come before the map is built and spawned, so that the map on show starts from the
    // filled save.
    FillTheBase();
    Template<UI::PopupRoot>::Own().Instantiate();
    const Node map = Base::BuildBaseMap();
    const Ref<Base::CameraControl> camera = map.Get<Base::CameraControl>();
    map.Spawn();
    Template<UI::FloatingUIRoot>::Own().Instantiate();
    // The views and their bubbles load over the next frames.
    for (int i = 0; i < 10; ++i) {
        FrameLoop::Instance().Step(FrameSeconds);
    }
    const Vec2 middle = Display::Instance().GetSize() / 2.0f;
    PointerEvent drag{middle, middle, {0, 0}};
    camera->OnBeginDrag(drag);
    int frame = 0;
    DrawList list;
    DrawList previous;
    for (auto _ : state) {
        // Three seconds one way, and three back.
        const float step = (frame++ / 180) % 2 == 0 ? 6 : -6;
        drag.Delta = {step, step / 2};
        drag.Position += drag.Delta;
        camera->OnDrag(drag);
        FrameLoop::Instance().Step(FrameSeconds);
        // Keeps the last frame's list for the comparison and lets Paint reuse the older one's
        // storage.
        std::swap(list, previous);
        Display::Instance().Paint(list);
        benchmark::DoNotOptimize(list == previous);
    }
    state.counters["buildings"] = static_cast<double>(SaveData::Instance().DataBuilding.size());
    state.counters["vertices"] = static_cast<double>(list.GetVertices().size());
    TearDownSingletons();
}
BENCHMARK(FrameOfAFullBaseWhilePanning)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Qel

#include "engine/assets/catalogue.h"
#include "engine/scene/frame_loop.h"
#include "foundation/singleton.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/base_map.h"
#include "game/base/map/building_slot.h"
#include "game/base/ui/building_ui.h"
#include "game/base/ui/selected_building_ui.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/ui/popups/popup_root.h"
#include "shipped_tables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace Qel {
namespace {

constexpr float FrameSeconds = 1.0f / 60;
/// Opening is over by then, however the loads fall.
constexpr int FramesToOpen = 8;

/// The longest of the frames from the tap to the panel at rest, as the iteration's time: a frame of more than 33 ms
/// would be a visible stutter.
template <class Open, class Close>
void LongestFrameOfOpening(benchmark::State& state, Open open, Close close)
{
    for (auto _ : state) {
        double longest = 0;
        for (int frame = 0; frame < FramesToOpen; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            // The tap is handled within the first frame, so opening counts towards it.
            if (frame == 0) {
                open();
            }
            FrameLoop::Instance().Step(FrameSeconds);
            longest =
                std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.SetIterationTime(longest);
        close();
        FrameLoop::Instance().Step(FrameSeconds);
    }
    // Lets the last loads land before the singletons go.
    for (int frame = 0; frame < FramesToOpen; ++frame) {
        FrameLoop::Instance().Step(FrameSeconds);
    }
}

void LongestFrameOfOpeningTheBuildList(benchmark::State& state)
{
    Bench::LoadShippedTables();
    const Ref<UI::PopupRoot> popups = Template<UI::PopupRoot>::Own().Instantiate();
    LongestFrameOfOpening(state, [&] { popups->Open<UI::BuildingUI>(); }, [&] { popups->Clear(); });
    TearDownSingletons();
}
BENCHMARK(LongestFrameOfOpeningTheBuildList)->UseManualTime()->Unit(benchmark::kMillisecond);

void LongestFrameOfOpeningTheCouncilsPanel(benchmark::State& state)
{
    Bench::LoadShippedTables();
    // The panel shows the building's own picture.
    Base::AddBaseMapTemplates(Catalogue::Instance());
    Template<UI::PopupRoot>::Own().Instantiate();
    const Ref<Base::BuildingSlot> slot =
        Node("Slot").With<Base::BuildingSlot>().Spawn().RequireComponent<Base::BuildingSlot>();
    slot->SaveId = "meadow_0";
    slot->PlaceBuilding(
        BuildingManager::CreateNewBuilding(GameData::Tables().BuildingData.Data.at("council_lvl_2"), true));
    const Ref<UI::SelectedBuildingUI> panel = Template<UI::SelectedBuildingUI>::Own().Instantiate();
    static_cast<UI::BaseUI&>(*panel).Init();
    LongestFrameOfOpening(
        state,
        [&] {
            panel->Show();
            panel->Setup(slot);
        },
        [&] { panel->Hide(true); });
    TearDownSingletons();
}
BENCHMARK(LongestFrameOfOpeningTheCouncilsPanel)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Qel

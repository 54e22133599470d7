/*
 * Opens two screens of the base and reports the worst frame of each opening, not an average. Each
 * benchmark loads the tables, builds its screen once untimed, and hands LongestFrameOfOpening one
 * lambda that opens it and one that closes it, to be run for every iteration. That helper sets the
 * iteration's time itself, which is why both registrations use manual time. The singletons are
 * torn down last, so that the next benchmark starts afresh.
 */
#include "engine/assets/catalogue.h"
#include "foundation/singleton.h"
#include "frame_timing.h"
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

namespace Qel {
namespace {

/// Opening is over by then, however the loads fall.
constexpr int FramesToOpen = 8;

using Bench::LongestFrameOfOpening;

void LongestFrameOfOpeningTheBuildList(benchmark::State& state)
{
    Bench::LoadShippedTables();
    const Ref<UI::PopupRoot> popups = Template<UI::PopupRoot>::Own().Instantiate();
    LongestFrameOfOpening(state, [&] { popups->Open<UI::BuildingUI>(); }, [&] { popups->Clear(); }, FramesToOpen);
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
    // The slot is filled before the panel exists, because Setup is handed this slot in the first
    // timed frame.
    slot->PlaceBuilding(
        BuildingManager::CreateNewBuilding(GameData::Tables().BuildingData.Data.at("council_lvl_2"), true));
    const Ref<UI::SelectedBuildingUI> panel = Template<UI::SelectedBuildingUI>::Own().Instantiate();
    static_cast<UI::BaseUI&>(*panel).Init();
    LongestFrameOfOpening(
        state,
        [&] {
            // Show and Setup both run inside the first measured frame, while making the panel and
            // its Init stay outside the timing.
            panel->Show();
            panel->Setup(slot);
        },
        [&] { panel->Hide(true); }, FramesToOpen);
    TearDownSingletons();
}
BENCHMARK(LongestFrameOfOpeningTheCouncilsPanel)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Qel

/*
 * Measures the UI under a load of 250 cards: one benchmark runs whole frames, the other only looks
 * up what lies under a point. Both spawn the same canvas and advance FrameLoop by hand with a
 * fixed step, then tear the singletons down so that the next starts with an empty screen.
 */
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui.h"
#include "foundation/singleton.h"
#include "game/ui/kit/kit.h"

#include <benchmark/benchmark.h>

namespace Qel {
namespace {

using namespace Kit;

constexpr float FrameSeconds = 1.0f / 60;

/// 250 cards of eight objects, three of them outlined texts, all on the screen at once. Returns one of the texts.
Ref<Text> SpawnTwoThousandObjects()
{
    Ref<Text> changing;
    Node grid = Grid().Gap(2).CellSize(90, 80).Fill();
    for (int i = 0; i < 250; ++i) {
        // With the column, this row, three icons and three numbers, a card comes to eight objects,
        // and 250 cards to 2000.
        const Node power = Row(Icon("icons/power", 16), Number("9,840", Type::Figures(16)).As(changing)).Gap(0);
        grid.Child(Tappable(Column(Icon("icons/menu_heroes", 24), Number("Isaude", Type::Display(16)), power,
                                   Number("32", Type::Figures(16)).Anchor(Align::TopLeft),
                                   Icon("icons/star", 16).Anchor(Align::TopRight))
                                .Gap(0)
                                .Background("ui/panel_dark")));
    }
    ScreenCanvas("Bench").Child(grid).Spawn();
    return changing;
}

/// A whole frame short of the graphics device: update, layout, batching and the comparison with the frame before.
void FrameOfTwoThousandUiObjects(benchmark::State& state)
{
    const Ref<Text> changing = SpawnTwoThousandObjects();
    DrawList list;
    DrawList previous;
    int frame = 0;
    for (auto _ : state) {
        // One text differs in every frame, so no frame merely repeats the one before; the count
        // wraps to 0 at frame 1000.
        changing->SetText(std::to_string(++frame % 1000));
        FrameLoop::Instance().Step(FrameSeconds);
        // Keeps the last frame's list for the comparison without copying it. The first pass
        // compares with an empty list.
        std::swap(list, previous);
        Display::Instance().Paint(list);
        benchmark::DoNotOptimize(list == previous);
    }
    // Read before the teardown, while the elements still exist.
    state.counters["objects"] = static_cast<double>(Ui::GetElements().size());
    state.counters["vertices"] = static_cast<double>(list.GetVertices().size());
    TearDownSingletons();
}
BENCHMARK(FrameOfTwoThousandUiObjects)->Unit(benchmark::kMicrosecond);

void HitTestAmongTwoThousandUiObjects(benchmark::State& state)
{
    SpawnTwoThousandObjects();
    // Run outside the timed loop, so that the first frame after spawning is not counted.
    FrameLoop::Instance().Step(FrameSeconds);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PointerRouter::Instance().FindClickTargetAt({100, 1040}));
    }
    TearDownSingletons();
}
BENCHMARK(HitTestAmongTwoThousandUiObjects)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Qel

/*
 * Drives tab and filter controls through a small popup whose cells carry the numbers 1 to 3.
 * Tapping a sort tab leads to SortItems, which just logs the call. Applying the filter panel leads
 * to FilterPanel::ApplyFilters, which turns the chosen entries into filters and hands them to
 * SortTabs, whose IsApplicableToFilter says which cells pass. The tests then read the log or the
 * visible numbers. A filter choice outlives the closed popup, so the order of openings within a
 * test matters. CategoryTabs, shown without a popup, covers tabs that filter by themselves.
 */
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/filters.h"
#include "game/ui/widgets/gallery_tabs.h"
#include "game/ui/widgets/star_widget.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using namespace Kit;

// Missing gets no tab in either layout, so it stands for an unknown key. First and Second appear
// as the digits 0 and 1 in the sort log.
enum class Key { First, Second, Missing };

struct Cell : Component {
    int Value = 0;
};

struct Equals : ISelectionFilter<int> {
    explicit Equals(int value) : Value(value) {}
    bool IsApplicable(const int& target) const override { return target == Value; }
    int Value;
};

struct SortTabs : GalleryTabsController<Key, int, Cell> {
    std::vector<Ref<Cell>> ItemsToFilter() const override { return Cells; }
    bool IsApplicableToFilter(const Cell& cell, const Filters& filters) const override
    {
        // Filters are joined by "or": with Equals(1) and Equals(3), cells 1 and 3 pass and 2 does
        // not. The empty list needs its own test, because any_of over nothing is false and would
        // hide the cells.
        return filters.empty() ||
               std::ranges::any_of(filters, [&](const auto& filter) { return filter->IsApplicable(cell.Value); });
    }
    void SortItems(Key key, bool reversed) override
    {
        // Nothing is reordered, so a sort never changes what ShownCells returns. A reversed sort
        // by Second adds "1v", a forward one "1^".
        Sorts += fmt::format("{}{}", static_cast<int>(key), reversed ? "v" : "^");
    }

    std::vector<Ref<Cell>> Cells;
    std::string Sorts;
};

struct Entry : FiltersEntryUIBase {
    // An entry whose Value has not been set yet also answers true, since the default is 0.
    bool IsAllFilter() const override { return Value == 0; }
    int Value = 0;
};

struct FilterPanel : FiltersSelectionUIBase {
    void SpawnFilters(Callback<> onSpawnFinished) override
    {
        for (const int value : {0, 1, 2, 3}) {
            const Ref<Entry> entry = Template<Entry>::Own().Instantiate(FiltersParent);
            entry->Value = value;
            entry->GetObject().SetName(fmt::format("Filter{}", value));
            // The name has to be set by now, as it is read back for this call. Zero then lands in
            // AllFilter, while 1, 2 and 3 are appended to Filters.
            entry->Setup("common.yes", *this, entry->GetObject().GetName(), value == 0);
            (value == 0 ? AllFilter : Filters.emplace_back()) = entry;
        }
        // The entries are made in one go, so the callback runs before SpawnFilters returns, with
        // AllFilter and Filters already filled.
        onSpawnFinished();
    }

    void ApplyFilters() override
    {
        Apply([this](const Entries& chosen) {
            SortTabs::Filters filters;
            for (const auto& entry : chosen) {
                // The cast relies on SpawnFilters creating nothing but Entry objects. Equals(0)
                // would match none of the cells, so showing them all needs an empty list rather
                // than the entry for 0.
                filters.push_back(std::make_shared<Equals>(entry.As<Entry>()->Value));
            }
            Tabs->ApplyFilters(filters);
        });
    }

    Ref<SortTabs> Tabs;
};

struct Gallery : BasePopupUI {
    static constexpr std::string_view Address = "Test/Gallery";

    void Init() override { Tabs->Initialize(); }

    Ref<SortTabs> Tabs;
    Ref<FilterPanel> Filters;
};

Node BuildTemplate(Gallery& gallery)
{
    // The tabs come first: this fills gallery.Tabs, which the filter panel copies and through
    // which the cells are collected below.
    const Node tabs = Embed<SortTabs>([](SortTabs& controller) {
                          return Row(SortTabFor(controller, Key::First, Tab("First", "settings.music")),
                                     SortTabFor(controller, Key::Second, Tab("Second", "settings.language")));
                      }).As(gallery.Tabs);
    const Node filters = Embed<FilterPanel>().As(gallery.Filters);
    filters.Get<FilterPanel>().Tabs = gallery.Tabs;
    std::vector<Node> cells;
    for (const int value : {1, 2, 3}) {
        cells.push_back(Column(Portrait(256, 300, "portraits/wren"), Stars()).With<Cell>().As(gallery.Tabs->Cells));
        cells.back().Get<Cell>().Value = value;
        cells.back().Part("Stars").Get<StarWidget>().SetStarCount(value);
    }
    return Screen(gallery, "settings.title", Column(Row(tabs, Spacer(), filters), ScrollGrid(cells)));
}

class Galleries : public Testing::ScreenTest {
protected:
    std::string ShownCells()
    {
        Step(2);
        std::string values;
        // Nothing here tests whether a cell is active, so the search itself must leave out hidden
        // ones: with cell 2 filtered away the result is "13".
        for (const Cell* cell : Popups->GetObject().GetComponentsInChildren<Cell>()) {
            values += std::to_string(cell->Value);
        }
        return values;
    }
};

TEST_F(Galleries, ATabSortsAndASecondTapFlipsTheDirection)
{
    const Ref<SortTabs> tabs = Open<Gallery>()->Tabs;
    EXPECT_EQ(Find("First/Arrow").GetLocalScale().y, -1);
    // The first tap on a tab sorts reversed and the next one flips it, so four taps on Second log
    // 1v1^1v1^ and two on First log 0v0^. Opening the gallery and selecting Missing must add
    // nothing.
    for (const char* tab : {"Second", "Second", "Second", "Second", "First", "First"}) {
        Tap(tab);
    }
    tabs->SelectTab(Key::Missing);
    EXPECT_EQ(tabs->Sorts, "1v1^1v1^0v0^");
    EXPECT_EQ(Find("First/Arrow").GetLocalScale().y, 1);
    EXPECT_FALSE(IsShown("Second/Selected"));
}

TEST_F(Galleries, FiltersCountOnceAppliedAndAreRemembered)
{
    Open<Gallery>();
    EXPECT_EQ(ShownCells(), "123");
    for (const char* control : {"Filters", "Filter1", "Filter3"}) {
        Tap(control);
    }
    Shot("gallery_filters");
    EXPECT_EQ(ShownCells(), "123");
    Tap("ApplyFilters");
    EXPECT_EQ(ShownCells(), "13");
    EXPECT_EQ(TextOf("Filters"), "Filters (2)");
    Shot("gallery");

    // Filter0 is chosen but the panel is left by a tap in the corner instead of ApplyFilters, so
    // the next opening must still show 1 and 3.
    Tap("Filters");
    Tap("Filter0");
    TapAt({5, 5});
    Tap("BackButton");
    Open<Gallery>();
    EXPECT_EQ(ShownCells(), "13");

    Tap("ClearFilters");
    EXPECT_EQ(ShownCells(), "123");
    // The second tap on Filter2 takes back the first, and Filter0 sets no limit, so nothing
    // remains for ClearFilters to clear.
    for (const char* control : {"Filters", "Filter2", "Filter2", "Filter0", "ApplyFilters"}) {
        Tap(control);
    }
    EXPECT_FALSE(IsShown("ClearFilters"));
}

// The guide, lighting a cell, sets the player's choice aside: every cell shows while the gallery is open, and the
// choice comes back with the next opening; one that the player changes then is kept as the panel shows it.
TEST_F(Galleries, AChoiceSetAsideShowsEveryCellAndComesBackWithTheNextOpening)
{
    Open<Gallery>();
    for (const char* control : {"Filters", "Filter1", "ApplyFilters"}) {
        Tap(control);
    }
    Tap("BackButton");
    Open<Gallery>()->Filters->SetChoiceAside();
    EXPECT_EQ(ShownCells(), "123");
    EXPECT_EQ(TextOf("Filters"), "Filters");
    EXPECT_FALSE(IsShown("ClearFilters"));
    // Looked at and left unapplied.
    Tap("Filters");
    TapAt({5, 5});
    EXPECT_EQ(ShownCells(), "123");
    Tap("BackButton");
    // The comma operator makes sure the gallery is open before its cells are read.
    EXPECT_EQ((Open<Gallery>(), ShownCells()), "1");

    Tap("BackButton");
    Open<Gallery>()->Filters->SetChoiceAside();
    // The choice set aside is not added to: applying 2 gives "2" and not "12", and from then on 2
    // is what is remembered.
    for (const char* control : {"Filters", "Filter2", "ApplyFilters"}) {
        Tap(control);
    }
    EXPECT_EQ(ShownCells(), "2");
    Tap("BackButton");
    EXPECT_EQ((Open<Gallery>(), ShownCells()), "2");
}

struct CategoryTabs : FilteringTabsController<Key, Cell> {
    std::vector<Ref<Cell>> ItemsToFilter() const override { return Cells; }
    // The cell is ignored: under Second it passes, under First it does not, so whether it is
    // active tells which tab was last filtered by.
    bool IsApplicableToTab(const Cell&, const Tab& tab) const override { return tab.TabType == Key::Second; }

    std::vector<Ref<Cell>> Cells;
};

TEST_F(Galleries, ACategoryTabActsOnlyOnAChangeOrWhenForced)
{
    auto& tabs = Show(Embed<CategoryTabs>([](CategoryTabs& controller) {
                     return Row(TabFor(controller, Key::First, Tab("First", "common.yes")),
                                TabFor(controller, Key::Second, Tab("Second", "common.no")),
                                Box().With<Cell>().As(controller.Cells));
                 })).RequireComponent<CategoryTabs>();
    const Cell& cell = *tabs.Cells[0];
    Tap("Second");
    // The cell was shown by Second and must stay shown after the tap on First. That holds if
    // Initialize makes First current without filtering, so that the tap is no change; the forced
    // SelectTab then filters and hides it.
    tabs.Initialize();
    Tap("First");
    EXPECT_TRUE(cell.IsActive());
    tabs.SelectTab(Key::First, true);
    EXPECT_FALSE(cell.IsActive());

    tabs.SetTabDisabled(Key::Second, true);
    tabs.SetTabDisabled(Key::Missing, true);
    // A disabled tab shows neither of its looks, yet code can still select it, which brings the
    // cell back. Disabling the unknown key just before must do nothing.
    tabs.SelectTab(Key::Second);
    EXPECT_TRUE(cell.IsActive());
    EXPECT_FALSE(IsShown("Second/Selected") || IsShown("Second/Idle"));
    tabs.SetTabDisabled(Key::Second, false);
    EXPECT_TRUE(IsShown("Second/Idle")) << "a tab comes back unselected";
}

} // namespace
} // namespace Qel::UI

/*
 * Builds the widget trees for choosing filters: the panel, with its clear button, open button and
 * drop-down list, and a single entry of that list. Each builder stores references to the parts it
 * makes in the fields of the component it is given, and wires taps to that component's methods.
 * The list and the clear button start inactive.
 */
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/filters.h"

namespace Qel::UI {

using namespace Kit;

namespace {

using Panel = FiltersSelectionUIBase;

constexpr Vec2 EntrySize{340, 84};
constexpr float CheckBoxSize = 48;

// Both the sheet behind the list and the popup layer's Close lead to CloseClicked, so the two ways
// of dismissing the list end alike.
Node DropDown(Panel& panel)
{
    // Large enough to cover any screen, wherever the button lies on it.
    constexpr float Reach = 4000;
    const Node outside = ColorBox(Palette::Dim).Name("CloseFilters").Fill(-Reach).OnClick(panel, &Panel::CloseClicked);
    const Node list = Column(Grid().Columns(2).Gap(Space::Tight).Name("Entries").As(panel.FiltersParent),
                             Button("ApplyFilters").Label("filters.apply").OnClick(panel, &Panel::ApplyFilters));
    // The list's top right corner hangs Space::Tight below its parent's bottom right corner, so it
    // grows down and to the left.
    return Stack(outside, Kit::Panel(list))
        .Name("FilterList")
        .Anchor(Align::BottomRight, Vec2(0, -Space::Tight))
        .Pivot(Align::TopRight)
        .SortingOrder(Layer::Tooltips)
        .With<PopupLayer>([&](PopupLayer& layer) { layer.Close = {panel, &Panel::CloseClicked}; })
        .As(panel.FiltersSelectScreen)
        .Inactive();
}

} // namespace

Node BuildTemplate(FiltersEntryUIBase& entry)
{
    entry.SelectedColor = Palette::Gold.Base;
    entry.NormalColor = Color::White();
    // The check mark is larger than its box by Space::Tight, so it sticks out past the edges.
    const Node box = Plate(Palette::Ink)
                         .Size(CheckBoxSize)
                         .AlignSelf(Align::Center)
                         .Child(Icon("icons/check"_picture, CheckBoxSize + Space::Tight).As(entry.SelectedBulletPoint));
    // One label fills two fields: Title and TitleLocText refer to components of the same node.
    const Node title = NameLabel().As(entry.Title).As(entry.TitleLocText).Align(Align::Left).Grow();
    return Tappable(Row(Plate(Palette::Night.Light).Fill(), box, title))
        .Padding(Space::Normal, 0)
        .Size(EntrySize.x, EntrySize.y)
        .OnClick(entry, &FiltersEntryUIBase::Select);
}

Node BuildTemplate(FiltersSelectionUIBase& panel)
{
    panel.FiltersInactiveLocKey = "filters.none";
    panel.FiltersActiveLocKey = "filters.some";
    panel.FiltersActiveColor = Palette::Gold.Base;
    // The first label is the same key as FiltersInactiveLocKey, so the button reads right before
    // anything is chosen.
    const Node open = Button("Filters", Style::Dark)
                          .Label("filters.none")
                          .Icon("icons/filter"_picture)
                          .Small()
                          .As("Label", panel.FiltersBtnLocText)
                          .As("Label", panel.FiltersBtnText)
                          .As("Icon", panel.FiltersArrow)
                          .OnClick(panel, &Panel::OpenFilters);
    const Node clear = IconButton("ClearFilters", "icons/close"_picture, Style::Danger, EntrySize.y)
                           .As(panel.ClearFiltersBtn)
                           .OnClick(panel, &Panel::ClearFilters)
                           .Inactive();
    return Row(clear, open, DropDown(panel)).Gap(Space::Tight).AlignSelf(Align::Right);
}

} // namespace Qel::UI

/*
 * Builds the layout of the synergies popup and of one perk entry, tying the nodes to the fields
 * that the popup's code fills later. The popup is a dialog with class tabs, a line for the chosen
 * class and two scrolling rows, each with a note for when it is empty. The rows start without
 * entries: only the templates are stored here, and the popup makes entries from them under the two
 * roots once it has a party.
 */
#include "engine/assets/resource.h"
#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/screens/hero_synergies_popup.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

/// The rows' heights: a hero's card with the badge over its corner, and a perk's inset with its hero's card. No more,
/// so that the sheet's ribbon stands clear of the party's header over it.
constexpr float HeroesHeight = 180;
constexpr float PerksHeight = 230;
// Two entries take 1120 of the content's 1240, so two perks can be seen side by side, and further
// ones are reached by scrolling.
constexpr float EntryWidth = 560;
constexpr float ContentWidth = 1240;

Node ClassTab(HeroSynergiesTabsController& tabs, GameData::ClassType type, std::string_view icon)
{
    return TabFor<HeroSynergiesTabUI>(tabs, type, IconTab(std::string(EnumName(type)), icon));
}

Node Section(const Wording& heading, const Wording& emptyNote, Ref<SceneObject>& root, Ref<SceneObject>& empty,
             std::string name, float height)
{
    // The note is stacked on the row rather than put under it, so the section keeps its height
    // whether or not it has entries. It starts inactive, and ShowEntries turns it on or off each
    // time a class is shown.
    return Column(Label(heading, Type::SmallName), Stack(ScrollRow().Height(height).As("Items", root),
                                                         Caption(emptyNote).Name("Empty").As(empty).Inactive()))
        .Name(std::move(name))
        .Gap(Space::Tight);
}

} // namespace

Node BuildTemplate(HeroSynergyUIItem& item)
{
    // The entry's width is fixed, so the column of words grows into what the hero's card leaves,
    // and a long description wraps there.
    return Inset(Row(Embed<MissionBriefingCharacterDisplay>().Name("Hero").As(item.CharacterCard),
                     Column(Row(Icon({}, 48).Name("Class").As(item.ClassIcon),
                                NameLabel().Name("PerkTitle").As(item.PerkTitle))
                                .Gap(Space::Tight)
                                .Justify(Align::Left),
                            Label({}, Type::Caption).Name("PerkText").Wrap().As(item.PerkDescription))
                         .Gap(Space::Tight)
                         .Grow())
                     .Gap(Space::Normal))
        .Name("Synergy")
        .Width(EntryWidth);
}

Node BuildTemplate(HeroSynergiesPopup& popup)
{
    popup.AllowsCloseOnBackgroundTap = true;
    // Both templates have to be in place before the first category is shown, as ShowEntries
    // instantiates from them. The hero's card is loaded as a resource, while the perk entry uses
    // its class's own template.
    popup.CharacterTemplate = Resource::Load<MissionBriefingCharacterDisplay>();
    popup.SynergyTemplate = Template<HeroSynergyUIItem>::Own();
    const Node tabs = Embed<HeroSynergiesTabsController>([&](HeroSynergiesTabsController& controller) {
                          using enum GameData::ClassType;
                          // This is the class the popup opens on, as its Initialize shows whatever
                          // tab is active. ClassType::None gets no tab, so a hero without a perk,
                          // for whom FavouredClass gives None, is not listed under a perk.
                          controller.ActiveTab = Tank;
                          return Row(ClassTab(controller, Tank, "icons/class_tank"_picture),
                                     ClassTab(controller, Offence, "icons/class_offence"_picture),
                                     ClassTab(controller, Support, "icons/class_support"_picture))
                              .Name("ClassTabs")
                              .Gap(Space::Normal);
                      }).As(popup.TabsController);
    const Node chosen = Row(Icon({}, 64).Name("ClassIcon").As(popup.ClassIcon),
                            Heading("synergies.class").Name("ClassName").As(popup.ClassText))
                            .Gap(Space::Normal);
    return Dialog(popup, "synergies.title",
                  Column(tabs, chosen,
                         Section("synergies.heroes", "synergies.no_heroes", popup.HeroesRoot, popup.EmptyHeroes,
                                 "Heroes", HeroesHeight),
                         Section("synergies.perks", "synergies.no_perks", popup.SynergiesRoot, popup.EmptySynergies,
                                 "Synergies", PerksHeight))
                      .Gap(Space::Tight)
                      .Width(ContentWidth));
}

} // namespace Qel::UI

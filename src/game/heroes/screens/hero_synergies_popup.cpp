/*
 * Fills the popup with what a party offers one hero class at a time: its heroes of that class, and
 * its heroes whose perks favour it. Opening stores the party, links the tab controller back to the
 * popup and shows the active tab; a later tab choice comes back through the controller to the same
 * category method. That method runs one shared routine twice, with a different test and setup for
 * each list. Both lists keep their entries by hero id, so changing class hides and shows entries
 * rather than making them anew.
 */
#include "game/heroes/screens/hero_synergies_popup.h"

#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "game/base/buildings/combat_party.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/perk_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {
namespace {

/// Only the hero's own perk counts, not what its items add to it.
GameData::ClassType FavouredClass(const Hero::BaseHero& hero)
{
    return hero.Perk ? hero.Perk->GetAffectedClass() : GameData::ClassType::None;
}

/// Shows the entries of the heroes for whom `applies`, in the order of the party, and the note when there are none.
template <class Entry, class Setup>
void ShowEntries(const Base::ICombatParty* party, const Template<Entry>& made,
                 OrderedMap<std::string, Ref<Entry>>& spawned, SceneObject& root, SceneObject& empty,
                 bool (*applies)(const Hero::BaseHero&, GameData::ClassType), GameData::ClassType classType,
                 const Setup& setup)
{
    // Hiding everything first drops the heroes of the class shown before, and those who have left
    // the party since their entry was made.
    for (const auto& [id, entry] : spawned) {
        entry->GetObject().SetActive(false);
    }
    bool any = false;
    if (party) {
        for (const auto& hero : party->GetParty()) {
            if (!hero || !applies(*hero, classType)) {
                continue;
            }
            any = true;
            // The first look-up of an id puts an empty reference in the map, which the block below
            // fills. On a later showing the entry is found, and only its setup runs again, so that
            // it takes up the hero's present state.
            Ref<Entry>& entry = spawned[hero->Id];
            if (!entry) {
                entry = made.Instantiate(root);
                entry->GetObject().SetName(hero->Id);
            }
            entry->GetObject().SetActive(true);
            setup(*entry, hero);
        }
    }
    empty.SetActive(!any);
}

void ShowHeroCard(MissionBriefingCharacterDisplay& card, const std::shared_ptr<Hero::BaseHero>& hero)
{
    card.Initialize(hero, 1, false);
    // The card only shows who is meant.
    if (auto* button = card.GetObject().GetComponent<PushButton>()) {
        button->SetInteractable(false);
    }
}

} // namespace

void HeroSynergyUIItem::Initialize(const std::shared_ptr<Hero::BaseHero>& hero)
{
    // The hero must not be null here; ShowEntries passes over empty places in the party before it
    // calls a setup.
    LoadInto(*ClassIcon, GameSettingsHolder::Instance().HeroDefaults.ClassIcons[hero->GetClass()]);
    ShowHeroCard(*CharacterCard, hero);
    if (const auto perk = hero->GetPerk()) {
        PerkTitle->ChangeKey(perk->Title);
        const auto& values = perk->GetDescriptionsValues();
        PerkDescription->ChangeKeyAndValues(perk->Description, Localization::TextValues(values.begin(), values.end()));
    }
}

void HeroSynergiesTabsController::OnTabSelected(HeroSynergiesTabUI& tab)
{
    SynergiesPopup->InitCategory(tab.TabType);
}

void HeroSynergiesPopup::Initialize(std::shared_ptr<Base::ICombatParty> party)
{
    CurrentParty = std::move(party);
    // The link comes before the controller's own set-up, so that a tab selected from then on finds
    // the popup to call.
    TabsController->SynergiesPopup = *this;
    TabsController->Initialize();
    InitCategory(TabsController->ActiveTab);
}

void HeroSynergiesPopup::InitCategory(GameData::ClassType classType)
{
    const Settings::HeroDefaults& defaults = GameSettingsHolder::Instance().HeroDefaults;
    LoadInto(*ClassIcon, defaults.ClassIcons[classType]);
    ClassText->ChangeValues(Localization::LocalizationManager::Instance().GetText(defaults.ClassKeys[classType]));
    // The test is taken as a plain function pointer, to which only a lambda without captures
    // converts, so the class reaches it as an argument.
    ShowEntries(
        CurrentParty.get(), CharacterTemplate, SpawnedHeroes, *HeroesRoot, *EmptyHeroes,
        [](const Hero::BaseHero& hero, GameData::ClassType shown) { return hero.GetClass() == shown; }, classType,
        &ShowHeroCard);
    // A hero can stand in both lists: a Tank whose perk affects Tank has a card above and an entry
    // here.
    ShowEntries(
        CurrentParty.get(), SynergyTemplate, SpawnedSynergies, *SynergiesRoot, *EmptySynergies,
        [](const Hero::BaseHero& hero, GameData::ClassType shown) { return FavouredClass(hero) == shown; }, classType,
        [](HeroSynergyUIItem& item, const std::shared_ptr<Hero::BaseHero>& hero) { item.Initialize(hero); });
}

} // namespace Qel::UI

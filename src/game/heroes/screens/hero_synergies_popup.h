// Explains a party's class synergies: for each class, the party's heroes of that class and those whose perks favour
// it.
#pragma once

#include "engine/scene/template.h"
#include "foundation/ordered_map.h"
#include "game/gamedata/enums/class_type.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/tabs.h"

#include <memory>
#include <string>

namespace Qel::Base {
class ICombatParty;
}
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class Image;
}

namespace Qel::UI {

class HeroSynergiesPopup;
class MissionBriefingCharacterDisplay;

/// A hero whose perk favours the chosen class: the hero, its class and the perk's words.
class HeroSynergyUIItem : public Component {
public:
    static constexpr std::string_view Address = "UI/HeroSynergyUIItem";

    Ref<Image> ClassIcon;
    Ref<Localization::LocalizedText> PerkTitle;
    Ref<Localization::LocalizedText> PerkDescription;
    Ref<MissionBriefingCharacterDisplay> CharacterCard;

    void Initialize(const std::shared_ptr<Hero::BaseHero>& hero);
};

Node BuildTemplate(HeroSynergyUIItem& item);

using HeroSynergiesTabUI = TabUI<GameData::ClassType>;

class HeroSynergiesTabsController : public TabsController<GameData::ClassType> {
public:
    Ref<HeroSynergiesPopup> SynergiesPopup;

protected:
    void OnTabSelected(HeroSynergiesTabUI& tab) override;
};

class HeroSynergiesPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/HeroSynergiesPopup";

    Ref<HeroSynergiesTabsController> TabsController;
    Ref<Image> ClassIcon;
    /// Its one value is the class's name.
    Ref<Localization::LocalizedText> ClassText;
    Ref<SceneObject> EmptyHeroes;
    Ref<SceneObject> EmptySynergies;
    Ref<SceneObject> HeroesRoot;
    Ref<SceneObject> SynergiesRoot;
    /// The entries of the two lists.
    Template<MissionBriefingCharacterDisplay> CharacterTemplate;
    Template<HeroSynergyUIItem> SynergyTemplate;
    std::shared_ptr<Base::ICombatParty> CurrentParty;

    /// For the opener's init function.
    void Initialize(std::shared_ptr<Base::ICombatParty> party);
    void InitCategory(GameData::ClassType classType);
    /// Shows the lists of a class, leaving the tabs as they are.
    void ShowTab(GameData::ClassType classType) { InitCategory(classType); }

private:
    /// Cards are made once and shown again, so that each keeps its place.
    OrderedMap<std::string, Ref<MissionBriefingCharacterDisplay>> SpawnedHeroes;
    OrderedMap<std::string, Ref<HeroSynergyUIItem>> SpawnedSynergies;
};

Node BuildTemplate(HeroSynergiesPopup& popup);

} // namespace Qel::UI

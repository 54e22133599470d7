/*
 * Teaches the catalogue to turn addresses into builders of fighter views, effects and backdrops.
 * Each family receives the whole address, prefix included, and returns an empty template for one
 * it cannot serve. Otherwise it returns a function that builds the object later, when the template
 * is called. The three named backdrops are registered one by one under fixed addresses instead.
 */
#include "game/combat/view/combat_templates.h"

#include "engine/assets/catalogue.h"
#include "engine/assets/content.h"
#include "foundation/enum_names.h"
#include "game/combat/view/combat_background.h"
#include "game/combat/view/combat_character_graphic.h"
#include "game/combat/view/combat_particle_spawner.h"

#include <fmt/format.h>

namespace Qel::Combat {
namespace {

constexpr std::string_view ViewSuffix = "_view";
constexpr std::string_view EffectsPrefix = "Effects/Combat/";
constexpr std::string_view BackdropsPrefix = "backdrops/";

/// The three backdrops that a kind of fight names, and the ones that stand in for them.
constexpr std::pair<std::string_view, std::string_view> NamedBackdrops[] = {
    {CombatBackgroundProvider::ArenaBackground, "arena"},
    {CombatBackgroundProvider::DungeonBackground, "dungeon"},
    {CombatBackgroundProvider::DefaultBackground, "ruins"},
};

} // namespace

void AddCombatTemplates(Catalogue& catalogue)
{
    // The views' settings are read where the first fighter is drawn, and kept with the catalogue: a game started anew
    // reads them anew.
    catalogue.AddFamily(
        "fighters/",
        [views = std::shared_ptr<const FighterViewSettings>()](std::string_view address) mutable -> Template<> {
            if (!address.ends_with(ViewSuffix)) {
                return {};
            }
            if (!views) {
                views = ReadFighterViews();
            }
            // The 9 is the length of "fighters/". For "fighters/wolf_view", 18 characters less 9
            // and less 5 for the suffix leaves 4, so the id is "wolf".
            const std::string id(address.substr(9, address.size() - 9 - ViewSuffix.size()));
            // The template holds its own share of the settings, so they outlive the family if need
            // be.
            return [id, views] { return BuildCombatCharacterView(id, *views); };
        });
    catalogue.AddFamily(std::string(EffectsPrefix), [](std::string_view address) -> Template<> {
        const auto type = TryParseEnum<ParticleType>(address.substr(EffectsPrefix.size()));
        if (!type) {
            return {};
        }
        return [type] { return BuildCombatParticle(*type); };
    });
    catalogue.AddFamily(std::string(BackdropsPrefix), [](std::string_view address) -> Template<> {
        const std::string name(address.substr(BackdropsPrefix.size()));
        // A backdrop exists when its sky layer does: "backdrops/ruins" needs
        // art/backdrops/ruins_0_sky.svg. Names with an underscore are refused before the content
        // is asked.
        if (name.find('_') != std::string::npos || !Content::Exists(fmt::format("art/backdrops/{}_0_sky.svg", name))) {
            return {};
        }
        return [name] { return BuildBackdrop(name); };
    });
    for (const auto& [address, name] : NamedBackdrops) {
        catalogue.Add(address, [name] { return BuildBackdrop(name); });
    }
}

} // namespace Qel::Combat
